#pragma once

#include <QStackedWidget>

namespace tessaro {

class ScreenWidget;

// The one navigation stack of the main window. Screens are pushed on top and popped
// back; the stack owns them.
class NavigationStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit NavigationStack(QWidget *parent = nullptr);

    // The stack that holds `widget`, found through its parents; null when there is none.
    [[nodiscard]] static NavigationStack *of(const QWidget *widget);

    void push(ScreenWidget *screen);
    // Pops the top screen unless it is the home screen; it is deleted later.
    void pop();
    // Pops `screen` and everything above it; the screen that comes back is rebuilt when
    // what it shows changed meanwhile.
    void popScreen(ScreenWidget *screen);

    [[nodiscard]] int depth() const { return count(); }
    [[nodiscard]] ScreenWidget *top() const;
    [[nodiscard]] ScreenWidget *screenAt(int index) const;

    // Rebuilds every screen, bottom first, without closing any.
    void rebuildAll();

Q_SIGNALS:
    void screenPushed(tessaro::ScreenWidget *screen);
    void screenPopped();
};

}  // namespace tessaro
