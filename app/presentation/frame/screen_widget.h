#pragma once

#include <QWidget>

namespace tessaro {

// A screen on the navigation stack. It owns its state and recreates its content from
// that state in rebuild(), which the root calls on every language change and every
// state update. A rebuild never loses state: text being edited, scroll positions and
// running clocks live in members, not in the rebuilt widgets.
class ScreenWidget : public QWidget {
    Q_OBJECT
public:
    explicit ScreenWidget(QWidget *parent = nullptr);

    virtual void rebuild() = 0;

    // Called once when the screen leaves the stack; stop clocks here.
    virtual void aboutToClose() {}
};

}  // namespace tessaro
