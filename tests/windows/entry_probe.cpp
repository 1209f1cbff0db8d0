// Stands in for the Qt host behind the real Windows entry point: it reports what the
// entry point handed over and what the process looks like, into the file named by the
// environment variable TESSARO_PROBE_OUTPUT, and ends with exit code 42.

#include <string>
#include <vector>

#include <windows.h>
#include <objbase.h>

#include "host_main.h"
#include "host_platform.h"

namespace {

// Hex keeps a value on one report line in plain ASCII, so a newline, an equals sign or a non-ASCII
// byte in an argument cannot break the line format. The byte 0xD9 is written as "d9".
std::string hex(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The element type must be unsigned: as a negative char, 0xD9 would index in front of
    // `digits`.
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string apartment()
{
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    // The query fails on a thread that is in no COM apartment, which is the state expected after
    // finishProcess().
    if (FAILED(CoGetApartmentType(&type, &qualifier))) return "none";
    switch (type) {
    case APTTYPE_STA:
    case APTTYPE_MAINSTA:
        return "sta";
    case APTTYPE_MTA:
        return "mta";
    default:
        return "other";
    }
}

bool hasConsole()
{
    // CONOUT$ names the attached console itself, so redirected standard output does not change the
    // answer.
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return false;
    CloseHandle(console);
    return true;
}

}  // namespace

namespace tessaro::host {

int runHost(char *programPath, const std::vector<std::string> &arguments)
{
    // Asked before prepareProcess(), so that a console present from the start can be told from one
    // gained in that call.
    std::string report = "console-before=" + std::to_string(hasConsole()) + "\n";
    prepareProcess();
    report += "console=" + std::to_string(hasConsole()) + "\n";
    report += "apartment=" + apartment() + "\n";
    report += "acp=" + std::to_string(GetACP()) + "\n";
    report += "dpi-awareness=" +
              std::to_string(static_cast<int>(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()))) +
              "\n";
    report += "program=" + hex(programPath) + "\n";
    for (const std::string &argument : arguments) report += "arg=" + hex(argument) + "\n";
    finishProcess();
    report += "apartment-after=" + apartment() + "\n";

    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"TESSARO_PROBE_OUTPUT", path, MAX_PATH);
    // Zero means unset or empty; MAX_PATH or more is the size needed, with no usable path in the
    // buffer.
    if (length == 0 || length >= MAX_PATH) return 3;
    const HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 4;
    DWORD written = 0;
    WriteFile(file, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
    CloseHandle(file);
    return 42;
}

}  // namespace tessaro::host
