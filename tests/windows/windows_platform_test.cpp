// The host's Windows layer, run under Wine on the build machine and natively on Windows.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include "windows_platform.h"

namespace {

using namespace tessaro::host;

std::wstring folderOfThisProgram()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    // The last separator is kept so that a file name can be appended directly. With no separator,
    // npos + 1 wraps to 0 and the folder is empty, which leaves a relative path.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::wstring probePath() { return folderOfThisProgram() + TESSARO_PROBE_NAME; }

// Runs `commandLine` (the program is the first element) and returns its exit code.
DWORD run(const std::wstring &program, std::wstring commandLine)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, which is why it is taken by value and passed
    // through data(). An empty `program` becomes null, so the system takes the first word of the
    // command line and searches for it, as the bare name reg.exe needs.
    if (!CreateProcessW(program.empty() ? nullptr : program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &process))
        return 0xFFFFFFFF;
    // The wait ends after 60 seconds at the latest. A process still running then yields
    // STILL_ACTIVE (259), which matches neither the 42 expected of the probe nor the 0 expected of
    // reg.exe.
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 0xFFFFFFFF;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// A file that cannot be opened reads as empty, so callers notice it through missing content or a
// size check. At the end of the file ReadFile succeeds with zero bytes, and that ends the loop.
std::string readFile(const std::wstring &path)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string content;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) content.append(buffer, read);
    CloseHandle(file);
    return content;
}

// Reverses the probe's hex(): "d984" gives the two bytes D9 84. A single digit left over at the
// end is ignored, and a pair such as "zz" makes std::stoi throw.
std::string unhex(const std::string &text)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2) bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return bytes;
}

// What the probe behind the real entry point reported.
struct ProbeReport {
    DWORD exitCode = 0;
    // Values stay as the probe wrote them, so "program" is still in hex. Arguments are kept apart
    // because their key repeats and their order matters, while a map would hold just the last one.
    std::map<std::string, std::string> values;
    std::vector<std::string> arguments;
};

ProbeReport runProbe(const std::wstring &argumentsText)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring output = std::wstring(temp) + L"tessaro_probe_report.txt";
    // The report has a fixed name, so the one from an earlier run must go first; otherwise a probe
    // that failed to write would seem to have reported.
    DeleteFileW(output.c_str());
    // Set in the test's own environment, which the probe inherits because run() passes a null
    // environment block.
    SetEnvironmentVariableW(L"TESSARO_PROBE_OUTPUT", output.c_str());

    ProbeReport report;
    // The quotes keep a program path with spaces in one piece. `argumentsText` is appended
    // untouched, so its quotes and backslashes reach the entry point exactly as the test case
    // spells them.
    report.exitCode = run(probePath(), L"\"" + probePath() + L"\" " + argumentsText);
    const std::string content = readFile(output);
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        const std::string line = content.substr(start, end - start);
        // Splits at the first equals sign: "acp=65001" gives the key "acp" and the value "65001".
        // Lines without one are skipped.
        const size_t equals = line.find('=');
        if (equals != std::string::npos) {
            const std::string key = line.substr(0, equals);
            const std::string value = line.substr(equals + 1);
            if (key == "arg")
                report.arguments.push_back(unhex(value));
            else
                report.values[key] = value;
        }
        start = end + 1;
    }
    return report;
}

TEST(WideToUtf8Test, ConvertsValidTextAndRejectsInvalidUtf16)
{
    // Universal character names cannot spell a surrogate, so these strings are built from code
    // units and need their own terminating zero.
    const wchar_t unpairedHigh[] = {L'a', 0xD800, L'b', 0};
    const wchar_t unpairedLow[] = {0xDC00, 0};
    const wchar_t swappedPair[] = {0xDE00, 0xD83D, 0};
    // The pair D83D DE00 is U+1F600: 0x10000 + (0x3D << 10) + 0x200. In UTF-8 that takes the four
    // bytes F0 9F 98 80.
    const wchar_t emoji[] = {0xD83D, 0xDE00, 0};
    struct Case {
        const char *name;
        const wchar_t *text;
        std::string expected;
    };
    const Case cases[] = {
        {"absent", nullptr, ""},
        {"empty", L"", ""},
        {"ASCII", L"TESSARO 42", "TESSARO 42"},
        {"Arabic", L"\u0644\u064A\u0646\u0627", "\xD9\x84\xD9\x8A\xD9\x86\xD8\xA7"},
        {"outside the basic plane", emoji, "\xF0\x9F\x98\x80"},
        {"unpaired high surrogate", unpairedHigh, ""},
        {"unpaired low surrogate", unpairedLow, ""},
        {"surrogates in the wrong order", swappedPair, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One bad unit empties the whole result: "a", a lone high surrogate and "b" must give "",
        // not "a" or text with a replacement character.
        EXPECT_EQ(WideToUtf8(c.text), c.expected);
    }
}

TEST(CommandLineTest, SplitsBySystemRulesAndDropsTheProgramPath)
{
    struct Case {
        const char *name;
        const wchar_t *line;
        std::vector<std::string> expected;
    };
    // Two backslashes before a quote stand for one backslash, and the quote then opens a quoted
    // part, so a\\"b c" becomes the single argument a\b c. Backslashes not followed by a quote are
    // kept as they are, as in x\\y.
    const Case cases[] = {
        {"absent", nullptr, {}},
        {"no arguments", L"C:\\tessaro_lumora.exe", {}},
        {"program path with spaces", L"\"C:\\Program Files\\TESSARO\\tessaro_lumora.exe\" a b", {"a", "b"}},
        {"quotes join words", L"p \"two words\" plain", {"two words", "plain"}},
        {"empty quoted argument", L"p \"\" x", {"", "x"}},
        {"backslashes before a quote halve", L"p a\\\\\"b c\"", {"a\\b c"}},
        {"escaped quote", L"p \\\"quoted\\\"", {"\"quoted\""}},
        {"backslashes elsewhere stay", L"p C:\\dir\\ x\\\\y", {"C:\\dir\\", "x\\\\y"}},
        {"Arabic", L"p \u0644\u064A\u0646\u0627", {"\xD9\x84\xD9\x8A\xD9\x86\xD8\xA7"}},
        {"Qt's own options are plain arguments", L"p -reverse -style fusion", {"-reverse", "-style", "fusion"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArgumentsOfCommandLine(c.line), c.expected);
    }
}

TEST(EntryPointTest, HandsTheSystemCommandLineToTheHostInUtf8)
{
    // The text after the lone surrogate shows that the argument is emptied as a whole, while "ok"
    // before it still arrives and the argument count stays at two.
    const wchar_t loneSurrogate[] = {L'x', 0xD800, L'y', 0};
    struct Case {
        const char *name;
        std::wstring arguments;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"none", L"", {}},
        {"a and b in order", L"a b", {"a", "b"}},
        {"quotes and backslashes", L"\"two words\" a\\\\\"b c\"", {"two words", "a\\b c"}},
        {"Arabic", L"\u0644\u064A\u0646\u0627 \"\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645\"",
         {"\xD9\x84\xD9\x8A\xD9\x86\xD8\xA7",
          "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xD8\xB9\xD9\x84\xD9\x8A\xD9\x83\xD9\x85"}},
        {"Qt's own options", L"-reverse -platform minimal", {"-reverse", "-platform", "minimal"}},
        {"invalid UTF-16 arrives empty", std::wstring(L"ok ") + loneSurrogate, {"ok", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProbeReport report = runProbe(c.arguments);
        // Any other exit code means that the report may be missing or incomplete, so the test
        // stops here instead of comparing against it.
        ASSERT_EQ(report.exitCode, 42u) << "the entry point returns what the host returns";
        EXPECT_EQ(report.arguments, c.expected);
        // at() throws on a missing key, so an absent program line is turned into an empty string
        // that fails the next check with a readable message.
        const std::string program = unhex(report.values.count("program") ? report.values.at("program") : "");
        EXPECT_TRUE(program.ends_with("host_entry_probe.exe")) << program;
    }
}

bool hasConsole()
{
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return false;
    CloseHandle(console);
    return true;
}

TEST(EntryPointTest, ProcessRunsInAComApartmentWithTheManifestsSettings)
{
    const ProbeReport report = runProbe(L"");
    ASSERT_EQ(report.exitCode, 42u);
    EXPECT_EQ(report.values.at("apartment"), "sta");
    // Read by the probe after finishProcess(), so it shows that the apartment is left again before
    // the host returns.
    EXPECT_EQ(report.values.at("apartment-after"), "none");
    // From the manifest: UTF-8 as the active code page, per-monitor DPI awareness.
    EXPECT_EQ(report.values.at("acp"), "65001");
    // This value is the same for both per-monitor versions, so it cannot prove V2; the manifest
    // test looks for PerMonitorV2 by name.
    EXPECT_EQ(report.values.at("dpi-awareness"), std::to_string(DPI_AWARENESS_PER_MONITOR_AWARE));
}

TEST(EntryPointTest, UsesTheConsoleOfThePlaceItWasStartedFromAndOpensNoneOfItsOwn)
{
    // The cases attach and detach the console of the test process itself, because that process is
    // the probe's parent. Its first state is noted for the end of the test.
    const bool hadConsole = hasConsole();
    struct Case {
        const char *name;
        bool parentHasConsole;
        // "0" or "1", as std::to_string writes the probe's bool.
        const char *console;
    };
    const Case cases[] = {
        {"started normally", false, "0"},
        {"started from a console", true, "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.parentHasConsole) {
            // The case before this one has detached any console the test started with, so a new
            // one is normally needed here; AllocConsole() fails if one is still attached.
            if (!hasConsole()) {
                ASSERT_TRUE(AllocConsole());
            }
        } else {
            FreeConsole();
        }
        const ProbeReport report = runProbe(L"");
        ASSERT_EQ(report.exitCode, 42u);
        // A GUI-subsystem program has no console of its own. (Wine, unlike Windows, hands
        // the parent's console to a GUI child before it asks, so that case says nothing.)
        if (!c.parentHasConsole) {
            EXPECT_EQ(report.values.at("console-before"), "0");
        }
        EXPECT_EQ(report.values.at("console"), c.console);
    }
    // The last case leaves a console attached, so it is dropped only when the test began without
    // one.
    if (!hadConsole) FreeConsole();
}

std::wstring versionString(const std::vector<BYTE> &block, const std::wstring &name)
{
    void *value = nullptr;
    UINT length = 0;
    // Strings are filed under language and code page in hex: 0409 is US English and 04b0 is 1200,
    // UTF-16. Values stored under another pair are not found.
    const std::wstring query = L"\\StringFileInfo\\040904b0\\" + name;
    // A missing or empty value becomes visible text, so the comparison fails with a clear message
    // and no null pointer is read.
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || length == 0) return L"<missing>";
    return std::wstring(static_cast<const wchar_t *>(value));
}

TEST(ResourcesTest, VersionBlockCarriesTheProgramsValues)
{
    const std::wstring path = probePath();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    // VerQueryValueW hands out pointers into this buffer, so it has to outlive `fixed` and the
    // lookups below.
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

    const std::pair<const wchar_t *, const wchar_t *> expected[] = {
        {L"CompanyName", L"TESSARO"},
        {L"ProductName", L"TESSARO Lumora"},
        {L"FileDescription", L"TESSARO Lumora"},
        {L"FileVersion", L"1.0.0+1"},
        {L"ProductVersion", L"1.0.0+1"},
        {L"InternalName", L"tessaro_lumora"},
        {L"OriginalFilename", L"tessaro_lumora.exe"},
    };
    for (const auto &[name, value] : expected) {
        SCOPED_TRACE(WideToUtf8(name));
        EXPECT_EQ(versionString(block, name), value);
    }

    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(1, 0));
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(1, 0));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

#pragma pack(push, 2)
// These two structs are laid over raw resource bytes, so their packing must match the stored
// format: 6 bytes for the header and 14 for an entry. Default alignment would pad the entry to 16
// and misplace the ones after the first.
struct IconGroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// Maps a program for reading its resources without running its code, and unloads it at the end of
// the scope. After a failed load `module` is null, and FindResourceW would then search the test
// program itself, so tests assert on it before calling resource().
struct LoadedImage {
    HMODULE module = nullptr;
    explicit LoadedImage(const std::wstring &path)
        : module(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {
    }
    ~LoadedImage()
    {
        if (module) FreeLibrary(module);
    }
    // Returns a copy of the bytes, so the result stays valid after the module is unloaded. No
    // value means that the resource was not found or could not be locked.
    std::optional<std::string> resource(LPCWSTR type, LPCWSTR name) const
    {
        const HRSRC found = FindResourceW(module, name, type);
        if (!found) return std::nullopt;
        const HGLOBAL loaded = LoadResource(module, found);
        const auto *data = static_cast<const char *>(LockResource(loaded));
        if (!data) return std::nullopt;
        // The size is passed explicitly because icon data contains zero bytes that would cut a C
        // string short.
        return std::string(data, SizeofResource(module, found));
    }
};

TEST(ResourcesTest, IconGroup101HoldsTheLogoFrom16To256Pixels)
{
    const LoadedImage image(probePath());
    ASSERT_NE(image.module, nullptr);
    const auto group = image.resource(RT_GROUP_ICON, MAKEINTRESOURCEW(101));
    ASSERT_TRUE(group.has_value());
    ASSERT_GE(group->size(), sizeof(IconGroupHeader));
    const auto *header = reinterpret_cast<const IconGroupHeader *>(group->data());
    ASSERT_EQ(header->type, 1);
    // The size must match exactly before entries are read through the pointer below: seven images,
    // for example, need 6 + 7 * 14 = 104 bytes.
    ASSERT_EQ(group->size(), sizeof(IconGroupHeader) + header->count * sizeof(IconGroupEntry));
    const auto *entries = reinterpret_cast<const IconGroupEntry *>(group->data() + sizeof(IconGroupHeader));

    std::set<int> sizes;
    for (WORD i = 0; i < header->count; ++i) {
        // The width is a single byte, so the format stores 256 as 0.
        const int side = entries[i].width == 0 ? 256 : entries[i].width;
        // A set, because a group may hold the same size more than once at different colour depths.
        sizes.insert(side);
        // Every image of the group is there and makes an icon of its size.
        auto bits = image.resource(RT_ICON, MAKEINTRESOURCEW(entries[i].id));
        ASSERT_TRUE(bits.has_value()) << side;
        // The call takes a pointer to non-const bytes, which is why `bits` is not const. The
        // requested size is the one the group names for this image.
        const HICON icon = CreateIconFromResourceEx(reinterpret_cast<PBYTE>(bits->data()),
                                                    static_cast<DWORD>(bits->size()), TRUE, 0x00030000, side, side,
                                                    LR_DEFAULTCOLOR);
        EXPECT_NE(icon, nullptr) << side;
        if (icon) DestroyIcon(icon);
    }
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) EXPECT_TRUE(sizes.count(side)) << side << " px missing";
}

// Gives 0 when there is no icon or it cannot be read, so a missing icon fails the size comparison
// instead of crashing the test.
int iconWidth(HICON icon)
{
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    // A black-and-white icon has no colour bitmap; its mask then has double height but the right
    // width.
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    // GetIconInfo creates both bitmaps for the caller, who has to delete them; the icon itself is
    // left alone.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

TEST(ResourcesTest, WindowTakesTheProgramIconInBothSizes)
{
    const LoadedImage program(probePath());
    ASSERT_NE(program.module, nullptr);
    struct Case {
        const char *name;
        HMODULE module;
        bool applied;
    };
    // The second module is the test program itself, which serves as one without icon 101.
    const Case cases[] = {
        {"the program with icon 101", program.module, true},
        {"a module without it", GetModuleHandleW(nullptr), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A message-only window is never shown but still accepts icon messages. Each case gets a
        // new one, so icons from the first cannot pass for icons of the second.
        const HWND window = CreateWindowExW(0, L"STATIC", L"TESSARO Lumora", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                                            nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(ApplyProgramIcon(window, c.module), c.applied);
        const auto bigIcon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
        const auto smallIcon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
        if (c.applied) {
            // The widths are compared with the system's current metrics, not fixed numbers, since
            // these vary with display scaling.
            EXPECT_EQ(iconWidth(bigIcon), GetSystemMetrics(SM_CXICON));
            EXPECT_EQ(iconWidth(smallIcon), GetSystemMetrics(SM_CXSMICON));
        } else {
            EXPECT_EQ(bigIcon, nullptr);
            EXPECT_EQ(smallIcon, nullptr);
        }
        DestroyWindow(window);
    }
}

TEST(ResourcesTest, ProgramIsAGuiProgramWithItsManifest)
{
    // The headers are read from the file's raw bytes, so the offset in e_lfanew applies directly.
    const std::string file = readFile(probePath());
    ASSERT_GT(file.size(), sizeof(IMAGE_DOS_HEADER));
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(file.data());
    // Checked before the cast below, so that the complete NT headers lie inside the bytes read.
    ASSERT_LT(static_cast<size_t>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS64), file.size());
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS64 *>(file.data() + dos->e_lfanew);
    EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
    EXPECT_EQ(nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);

    const LoadedImage image(probePath());
    // ID 1 is where Windows looks for the manifest of an executable.
    const auto manifest = image.resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
    ASSERT_TRUE(manifest.has_value());
    // The parts are found by plain text search, so quotes, letter case and the absence of a
    // namespace prefix have to match the embedded manifest exactly.
    for (const char *part : {"level=\"asInvoker\"", ">PerMonitorV2<", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
                             ">UTF-8</activeCodePage>"})
        EXPECT_NE(manifest->find(part), std::string::npos) << part;
}

// Sets the user's theme value with the system's reg tool, as a user's switch would, and
// puts the earlier value back at the end.
class AppThemeValue {
public:
    static constexpr const wchar_t *kKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

    AppThemeValue()
    {
        DWORD type = 0;
        DWORD size = 0;
        // The first call passes no buffer and only learns the type and size; the second one fills
        // a buffer of that size. If the value does not exist, `_saved` stays empty.
        if (RegGetValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme", RRF_RT_ANY, &type, nullptr, &size) ==
            ERROR_SUCCESS) {
            _saved.emplace(size, 0);
            _savedType = type;
            RegGetValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme", RRF_RT_ANY, &type, _saved->data(), &size);
        }
    }
    // Restores the old bytes with their old type, or deletes the value if there was none, so that
    // a value set by the test does not outlive it.
    ~AppThemeValue()
    {
        if (_saved)
            RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme", _savedType, _saved->data(),
                            static_cast<DWORD>(_saved->size()));
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme");
    }

    // `typeAndData` like "/t REG_DWORD /d 0"; empty removes the value.
    static bool set(const std::wstring &typeAndData)
    {
        const std::wstring key = std::wstring(L"\"HKCU\\") + kKey + L"\"";
        // /f answers reg.exe's confirmation in advance; without it the tool would wait for input
        // when the value already exists.
        const std::wstring command = typeAndData.empty()
                                         ? L"reg.exe delete " + key + L" /v AppsUseLightTheme /f"
                                         : L"reg.exe add " + key + L" /v AppsUseLightTheme " + typeAndData + L" /f";
        const DWORD code = run(L"", command);
        // Deleting a value that is not there fails, which is fine.
        return code == 0 || typeAndData.empty();
    }

private:
    // Empty means that the value did not exist, which differs from a value with no bytes.
    std::optional<std::vector<BYTE>> _saved;
    // Kept with the bytes because the test also writes a REG_SZ, so restoring with an assumed type
    // could change the user's value.
    DWORD _savedType = REG_DWORD;
};

struct AttributeCall {
    HWND window;
    DWORD attribute;
    BOOL value;
};
// A global, because the callback given to ApplySystemTheme is a plain function with no context
// parameter. The test clears it before each case.
std::vector<AttributeCall> recordedCalls;

HRESULT WINAPI recordAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size)
{
    // A size other than that of BOOL is recorded as -1, which equals neither TRUE nor FALSE, so a
    // wrongly sized argument fails the value check without being read.
    recordedCalls.push_back({window, attribute, size == sizeof(BOOL) ? *static_cast<const BOOL *>(value) : -1});
    return S_OK;
}

HRESULT WINAPI refuseAttribute(HWND, DWORD, LPCVOID, DWORD) { return E_INVALIDARG; }

TEST(ApplySystemThemeTest, TitleBarFollowsTheUsersAppThemeValue)
{
    // Declared first so that it is destroyed last and restores the user's setting even when an
    // ASSERT leaves the test early.
    const AppThemeValue restore;
    const HWND window = CreateWindowExW(0, L"STATIC", L"TESSARO Lumora", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                                        nullptr, nullptr);
    ASSERT_NE(window, nullptr);

    struct Case {
        const char *name;
        std::wstring value;
        std::optional<BOOL> dark;  // none: the title bar is left as it is
    };
    // The registry value says "light", the attribute says "dark", so the meaning is reversed: 0
    // must give TRUE, and 1 or 2 must give FALSE. An absent value and the string "0" give no
    // answer, so no call is made.
    const Case cases[] = {
        {"dark app mode", L"/t REG_DWORD /d 0", TRUE},
        {"light app mode", L"/t REG_DWORD /d 1", FALSE},
        {"any other number counts as light", L"/t REG_DWORD /d 2", FALSE},
        {"value absent", L"", std::nullopt},
        {"value of the wrong type", L"/t REG_SZ /d 0", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(AppThemeValue::set(c.value));
        recordedCalls.clear();
        // The result tells whether the title bar was set, so it must be false exactly in the cases
        // without a usable value.
        EXPECT_EQ(ApplySystemTheme(window, &recordAttribute), c.dark.has_value());
        if (c.dark) {
            ASSERT_EQ(recordedCalls.size(), 1u);
            EXPECT_EQ(recordedCalls[0].window, window);
            // 20 is DWMWA_USE_IMMERSIVE_DARK_MODE in the Windows SDK.
            EXPECT_EQ(recordedCalls[0].attribute, 20u);
            EXPECT_EQ(recordedCalls[0].value, *c.dark);
        } else {
            EXPECT_TRUE(recordedCalls.empty());
        }
    }

    // A system that refuses the attribute (before Windows 10 20H1) keeps its title bar.
    ASSERT_TRUE(AppThemeValue::set(L"/t REG_DWORD /d 0"));
    // The value is set to a valid 0 first, so that the false result comes from the refused
    // attribute and not from a missing setting.
    EXPECT_FALSE(ApplySystemTheme(window, &refuseAttribute));
    DestroyWindow(window);
}

TEST(HostMessageTest, ThemeAndFontChangesAreRecognised)
{
    struct Case {
        const char *name;
        UINT message;
        const wchar_t *area;
        HostMessage expected;
    };
    const Case cases[] = {
        {"colourisation changed", WM_DWMCOLORIZATIONCOLORCHANGED, nullptr, HostMessage::themeChanged},
        {"app mode switched", WM_SETTINGCHANGE, L"ImmersiveColorSet", HostMessage::themeChanged},
        {"other setting", WM_SETTINGCHANGE, L"intl", HostMessage::none},
        {"setting without area", WM_SETTINGCHANGE, nullptr, HostMessage::none},
        {"fonts installed or removed", WM_FONTCHANGE, nullptr, HostMessage::fontsChanged},
        {"unrelated message", WM_SIZE, nullptr, HostMessage::none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // WM_SETTINGCHANGE carries a pointer to the area name in lParam. It may be null, so the
        // classifier has to check it before comparing the text.
        EXPECT_EQ(ClassifyHostMessage(c.message, 0, reinterpret_cast<LPARAM>(c.area)), c.expected);
    }
}

std::string apartmentOfThisThread()
{
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    // A thread without COM reports "mta" instead of failing while another thread keeps a
    // multi-threaded apartment alive, so "none" also depends on the other threads of the process.
    if (FAILED(CoGetApartmentType(&type, &qualifier))) return "none";
    // The first single-threaded apartment of a process is reported as the main one, so both kinds
    // count as "sta".
    return type == APTTYPE_STA || type == APTTYPE_MAINSTA ? "sta" : type == APTTYPE_MTA ? "mta" : "other";
}

TEST(ComApartmentTest, SingleThreadedForItsLifetimeAndLeavesOtherApartmentsAlone)
{
    struct Case {
        const char *name;
        bool multiThreadedFirst;
        bool initialises;
        const char *during;
        const char *after;
    };
    // COM refuses to change a thread's apartment type, so in the second case ComApartment must
    // report that it did not initialise, and the thread must still be multi-threaded after its
    // destructor has run.
    const Case cases[] = {
        {"fresh thread", false, true, "sta", "none"},
        {"thread already multi-threaded", true, false, "mta", "mta"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool initialised = false;
        std::string during;
        std::string after;
        // An apartment belongs to a thread, so a new thread per case keeps one case from affecting
        // the next. The join comes before the checks, so the captured locals are complete when
        // they are read.
        std::thread([&] {
            if (c.multiThreadedFirst) CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            {
                // The inner block ends the object's lifetime before `after` is taken.
                const ComApartment apartment;
                initialised = apartment.initialised();
                during = apartmentOfThisThread();
            }
            after = apartmentOfThisThread();
            // Balances only the test's own CoInitializeEx, and comes after `after` has been read;
            // earlier it would hide an extra CoUninitialize by ComApartment.
            if (c.multiThreadedFirst) CoUninitialize();
        }).join();
        EXPECT_EQ(initialised, c.initialises);
        EXPECT_EQ(during, c.during);
        EXPECT_EQ(after, c.after);
    }
}

}  // namespace
