#pragma once

class QWidget;

namespace tessaro::host {

// What the host does differently per operating system. On Windows: attach to the parent
// console, single-threaded COM apartment, a title bar that follows the user's light or
// dark app theme. Elsewhere these do nothing.
void prepareProcess();
void finishProcess();
void applySystemTheme(QWidget *window);

}  // namespace tessaro::host
