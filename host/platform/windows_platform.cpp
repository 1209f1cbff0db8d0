#include "windows_platform.h"

#include <cstdio>
#include <cwchar>
#include <iostream>
#include <optional>

#include <dwmapi.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>

#include "host_platform.h"

namespace tessaro::host {

std::string WideToUtf8(const wchar_t *text)
{
    if (!text || !*text) return {};
    const size_t length = std::wcslen(text);
    if (length > static_cast<size_t>(INT_MAX)) return {};
    const int wideLength = static_cast<int>(length);
    // WC_ERR_INVALID_CHARS turns an unpaired surrogate into a failure instead of U+FFFD.
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, wideLength, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string utf8(static_cast<size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, wideLength, utf8.data(), size, nullptr, nullptr) !=
        size)
        return {};
    return utf8;
}

std::vector<std::string> ArgumentsOfCommandLine(const wchar_t *commandLine)
{
    if (!commandLine) return {};
    int count = 0;
    wchar_t **parts = CommandLineToArgvW(commandLine, &count);
    if (!parts) return {};
    std::vector<std::string> arguments;
    if (count > 1) arguments.reserve(static_cast<size_t>(count - 1));
    for (int i = 1; i < count; ++i) arguments.push_back(WideToUtf8(parts[i]));
    LocalFree(parts);
    return arguments;
}

std::vector<std::string> CommandLineArguments() { return ArgumentsOfCommandLine(GetCommandLineW()); }

bool OpenDiagnosticConsole()
{
    // A program of the GUI subsystem has no console of its own. Started from a console it
    // writes to that one; under a debugger it opens its own; otherwise it stays silent.
    const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) || (IsDebuggerPresent() && AllocConsole());
    if (!attached) return false;

    FILE *stream = nullptr;
    if (freopen_s(&stream, "CONOUT$", "w", stdout) != 0) _dup2(_fileno(stdout), 1);
    if (freopen_s(&stream, "CONOUT$", "w", stderr) != 0) _dup2(_fileno(stdout), 2);
    // std::cout and std::cerr follow the reopened C streams.
    std::ios::sync_with_stdio();
    return true;
}

AppTheme ReadAppTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS) return AppTheme::unknown;
    return value == 0 ? AppTheme::dark : AppTheme::light;
}

bool ApplySystemTheme(HWND window, WindowAttributeSetter setAttribute)
{
    const AppTheme theme = ReadAppTheme();
    if (theme == AppTheme::unknown || !window || !setAttribute) return false;
    const BOOL dark = theme == AppTheme::dark ? TRUE : FALSE;
    return SUCCEEDED(setAttribute(window, kImmersiveDarkModeAttribute, &dark, sizeof(dark)));
}

bool ApplySystemTheme(HWND window) { return ApplySystemTheme(window, &DwmSetWindowAttribute); }

bool ApplyProgramIcon(HWND window, HMODULE module)
{
    if (!window) return false;
    // Shared icons belong to the system's cache and are never destroyed by the program.
    const auto load = [module](int widthMetric, int heightMetric) {
        return static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(101), IMAGE_ICON, GetSystemMetrics(widthMetric),
                                             GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR | LR_SHARED));
    };
    const HICON largeIcon = load(SM_CXICON, SM_CYICON);
    const HICON smallIcon = load(SM_CXSMICON, SM_CYSMICON);
    if (largeIcon) SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(largeIcon));
    if (smallIcon) SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    return largeIcon && smallIcon;
}

HostMessage ClassifyHostMessage(UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        return HostMessage::themeChanged;
    case WM_SETTINGCHANGE: {
        // Switching between light and dark app mode names this area.
        const auto *area = reinterpret_cast<const wchar_t *>(lParam);
        if (area && std::wcscmp(area, L"ImmersiveColorSet") == 0) return HostMessage::themeChanged;
        return HostMessage::none;
    }
    case WM_FONTCHANGE:
        return HostMessage::fontsChanged;
    default:
        return HostMessage::none;
    }
}

ComApartment::ComApartment()
{
    // S_FALSE (already a single-threaded apartment) also needs its CoUninitialize; a thread
    // that is already multi-threaded keeps its apartment.
    _initialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

ComApartment::~ComApartment()
{
    if (_initialised) CoUninitialize();
}

}  // namespace tessaro::host

// The host's process-wide set-up on Windows.
namespace tessaro::host {

namespace {

std::optional<ComApartment> &mainApartment()
{
    static std::optional<ComApartment> apartment;
    return apartment;
}

}  // namespace

void prepareProcess()
{
    OpenDiagnosticConsole();
    mainApartment().emplace();
}

void finishProcess() { mainApartment().reset(); }

}  // namespace tessaro::host
