#pragma once

#include <QString>

class QWidget;

namespace tessaro {

// After a document was written: opens it with the system's program for its type and shows
// the green bar with `headline`, where the file is (left to right in either language) and a
// button that shows its folder. A file that no program opened is still a success; the bar
// says so. A folder that cannot be shown is reported in the red bar.
void showSavedFileBar(QWidget *screen, const QString &path, const QString &headline);

// The path as a message shows it: set apart to read left to right inside right-to-left
// text, with a place to wrap after each separator.
[[nodiscard]] QString pathForMessage(const QString &path);

}  // namespace tessaro
