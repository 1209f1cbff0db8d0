#pragma once

// Strict readers for the stored JSON: each names the key it failed on.

#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "domain/models/local_date_time.h"

namespace tessaro {

// Thrown for any stored JSON that breaks a record rule; the message names the key.
class JsonDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json_read {

using Json = nlohmann::ordered_json;

[[noreturn]] inline void fail(const std::string &key, const char *what)
{
    throw JsonDecodeError("\"" + key + "\": " + what);
}

inline const Json &required(const Json &object, const std::string &key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) fail(key, "is required");
    return *it;
}

// A JSON integer that fits T; a real number, even 5.0, is the wrong type.
template <typename T>
T integer(const Json &value, const std::string &key)
{
    static_assert(std::is_integral_v<T>);
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) fail(key, "is out of range");
        return static_cast<T>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            fail(key, "is out of range");
        return static_cast<T>(v);
    }
    fail(key, "must be an integer");
}

inline double real(const Json &value, const std::string &key)
{
    if (!value.is_number()) fail(key, "must be a number");
    return value.get<double>();
}

inline bool boolean(const Json &value, const std::string &key)
{
    if (!value.is_boolean()) fail(key, "must be a boolean");
    return value.get<bool>();
}

inline std::string text(const Json &value, const std::string &key)
{
    if (!value.is_string()) fail(key, "must be a text");
    return value.get<std::string>();
}

inline LocalDateTime date(const Json &value, const std::string &key)
{
    if (!value.is_string()) fail(key, "must be an ISO-8601 text");
    auto parsed = LocalDateTime::parseIso(value.get_ref<const std::string &>());
    if (!parsed) fail(key, "is not an ISO-8601 date");
    return *parsed;
}

inline void requireObject(const Json &value, const std::string &what)
{
    if (!value.is_object()) fail(what, "must be an object");
}

}  // namespace json_read
}  // namespace tessaro
