// Stands in for the application library: prints the arguments it was given, one per
// line, and makes no root, so the host must end with its failure exit.

#include <cstdio>

class QWidget;

extern "C"
#ifdef _WIN32
    __declspec(dllexport)
#else
    __attribute__((visibility("default")))
#endif
    QWidget *tessaro_app_main(int argc, const char *const *argv)
{
    std::printf("argc=%d\n", argc);
    for (int i = 0; i < argc; ++i) std::printf("[%s]\n", argv[i]);
    std::printf("terminated=%s\n", argv[argc] == nullptr ? "yes" : "no");
    std::fflush(stdout);
    return nullptr;
}
