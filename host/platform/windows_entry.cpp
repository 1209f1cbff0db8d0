// The program's Windows entry point: a Unicode GUI-subsystem entry that takes the
// arguments from the system's own command line, so that none is lost to a code page.

#include <string>

#include <windows.h>

#include "host_main.h"
#include "windows_platform.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const std::vector<std::string> arguments = tessaro::host::CommandLineArguments();
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::string program = tessaro::host::WideToUtf8(path.c_str());
    if (program.empty()) program = "tessaro_lumora.exe";
    return tessaro::host::runHost(program.data(), arguments);
}
