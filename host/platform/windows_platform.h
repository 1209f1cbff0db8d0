#pragma once

// The host's Windows layer in plain Win32, without Qt, so that each piece can be built
// and tested on its own (the cross build runs these tests under Wine).

#ifdef _WIN32

#include <string>
#include <vector>

#include <windows.h>

namespace tessaro::host {

// UTF-8 of a UTF-16 text. Invalid UTF-16 (an unpaired surrogate) is an error, not a
// replacement character: a null text, an empty text or one that fails to convert gives "".
[[nodiscard]] std::string WideToUtf8(const wchar_t *text);

// The arguments of a command line split by the system's rules, without the first element
// (the program path), each in UTF-8. Empty when the line cannot be split.
[[nodiscard]] std::vector<std::string> ArgumentsOfCommandLine(const wchar_t *commandLine);

// The arguments this process was started with (after the program path), in UTF-8.
[[nodiscard]] std::vector<std::string> CommandLineArguments();

// Gives the process a console for diagnostics: the parent's console when it has one, a
// new one when a debugger is attached, otherwise none. Standard output and error then
// write to it. True when a console was attached or opened.
bool OpenDiagnosticConsole();

// The user's app theme: the "AppsUseLightTheme" value under the current user's
// personalisation key.
enum class AppTheme { unknown, light, dark };
[[nodiscard]] AppTheme ReadAppTheme();

// Sets a DWM window attribute; DwmSetWindowAttribute in the program, a recorder in tests.
using WindowAttributeSetter = HRESULT(WINAPI *)(HWND, DWORD, LPCVOID, DWORD);

// The DWM attribute that asks for a dark title bar (immersive dark mode).
constexpr DWORD kImmersiveDarkModeAttribute = 20;

// Makes the window's title bar follow the user's app theme: dark when the registry value
// is 0, light otherwise; nothing changes when the value cannot be read. True when the
// attribute was set.
bool ApplySystemTheme(HWND window, WindowAttributeSetter setAttribute);
bool ApplySystemTheme(HWND window);

// The program's icon group (resource 101 of `module`) on the window: the large icon for
// Alt+Tab and the taskbar, the small one for the title bar. True when both were found.
bool ApplyProgramIcon(HWND window, HMODULE module);

// What a top-level window message asks the host to do.
enum class HostMessage { none, themeChanged, fontsChanged };
[[nodiscard]] HostMessage ClassifyHostMessage(UINT message, WPARAM wParam, LPARAM lParam);

// The main thread's single-threaded COM apartment, for as long as the object lives.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

    // Whether this object initialised COM (and so uninitialises it).
    [[nodiscard]] bool initialised() const { return _initialised; }

private:
    bool _initialised = false;
};

}  // namespace tessaro::host

#endif  // _WIN32
