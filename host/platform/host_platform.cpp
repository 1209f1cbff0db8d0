#include "host_platform.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>

namespace tessaro::host {

bool reloadSystemFonts(const QString &fontFile)
{
    // Qt reads the list of installed fonts once. Removing an application font throws that
    // list and every cached glyph away, so the next lookup sees the fonts as they are now.
    const int id = QFontDatabase::addApplicationFont(fontFile);
    if (id < 0) return false;
    QFontDatabase::removeApplicationFont(id);
    const auto widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        widget->updateGeometry();
        widget->update();
    }
    return true;
}

#ifndef _WIN32
void prepareProcess() {}
void finishProcess() {}
void prepareMainWindow(QWidget *) {}
#endif

}  // namespace tessaro::host
