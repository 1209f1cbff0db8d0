#include "host_platform.h"

namespace tessaro::host {

#ifndef _WIN32
void prepareProcess() {}
void finishProcess() {}
void applySystemTheme(QWidget *) {}
#endif

}  // namespace tessaro::host
