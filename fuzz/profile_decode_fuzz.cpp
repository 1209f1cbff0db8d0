// Feeds arbitrary bytes through the whole load path of the stored profile: the text is
// parsed as JSON and decoded with UserProfile::fromJson. Bad input may only fail in the
// two documented ways: a nlohmann::json exception (malformed JSON, a value of the wrong
// kind) or JsonDecodeError (a record rule broken). Anything that does decode must also
// survive being saved and loaded again unchanged, or the next start would lose it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "domain/models/json_read.h"
#include "domain/models/user_profile.h"

namespace {

[[noreturn]] void failRoundTrip(const char *why)
{
    std::fprintf(stderr, "decoded profile does not survive a save and load: %s\n", why);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using Json = nlohmann::ordered_json;
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    tessaro::UserProfile profile;
    try {
        profile = tessaro::UserProfile::fromJson(Json::parse(text));
    } catch (const tessaro::JsonDecodeError &) {
        return 0;
    } catch (const nlohmann::json::exception &) {
        return 0;
    }

    try {
        const std::string saved = profile.toJson().dump();
        if (!(tessaro::UserProfile::fromJson(Json::parse(saved)) == profile)) failRoundTrip("fields differ");
    } catch (const std::exception &e) {
        failRoundTrip(e.what());
    }
    return 0;
}
