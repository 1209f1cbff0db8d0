#pragma once

#include <QWidget>

namespace tessaro {

class LearnerSession;

// A screen on the navigation stack. It owns its state and recreates its content from
// that state in rebuild(), which the root calls on every language change. A rebuild never loses state: text being edited, scroll positions and
// running clocks live in members, not in the rebuilt widgets.
class ScreenWidget : public QWidget {
    Q_OBJECT
public:
    explicit ScreenWidget(QWidget *parent = nullptr);

    virtual void rebuild() = 0;

    // Called once when the screen leaves the stack; stop clocks here.
    virtual void aboutToClose() {}

    // Rebuilds the screen if what it shows changed while another screen covered it.
    void rebuildIfStale();

protected:
    // For a screen that only shows the learner: rebuilds when the session's profile
    // changes, at once while the screen is on top, otherwise when it comes back to the
    // top. A screen that changes the profile itself shows its own changes instead.
    void followProfile(const LearnerSession &session);

    // Escape pressed on the screen and not taken by the control that has the focus.
    // Return true when the screen acted on it; by default it does nothing.
    virtual bool handleEscape() { return false; }
    // Pops this screen off its navigation stack, as the title bar's back arrow does.
    void leaveScreen();

    void keyPressEvent(QKeyEvent *event) override;

private:
    void _onProfileChanged();

    bool _stale = false;
};

// Takes a widget a rebuild replaces out of its screen at once, so that nothing finds it
// by name any more, and deletes it later, because the click that started the rebuild
// may have come from inside it. Null is ignored.
void discardLater(QWidget *old);

}  // namespace tessaro
