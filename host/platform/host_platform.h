#pragma once

class QString;
class QWidget;

namespace tessaro::host {

// What the host does differently per operating system. On Windows: a console for
// diagnostics when started from one (or under a debugger), the main thread as a
// single-threaded COM apartment for the whole run, and a title bar that follows the
// user's light or dark app theme. Elsewhere these do nothing.
void prepareProcess();
void finishProcess();

// Gives the main window the program's icon and a title bar coloured after the user's app
// theme, now and whenever the user switches it; a change of the installed fonts reloads
// them (`reloadSystemFonts`).
void prepareMainWindow(QWidget *window);

// Makes Qt read the installed fonts again and lays every widget out with them. Qt offers
// no direct call for that; registering and dropping `fontFile` (any readable font, such
// as the program's own) has that effect. False when the file cannot be read.
bool reloadSystemFonts(const QString &fontFile);

}  // namespace tessaro::host
