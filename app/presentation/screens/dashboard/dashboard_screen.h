#pragma once

#include <functional>

#include "presentation/frame/screen_widget.h"

class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tessaro {

struct UserProfile;
class TitleBar;

// The home screen and the root of all navigation.
class DashboardScreen : public ScreenWidget {
    Q_OBJECT
public:
    DashboardScreen(UserProfile &profile, std::function<void()> onStateUpdated, QWidget *parent = nullptr);

    void rebuild() override;

private:
    void _buildTitleBar();
    void _buildPage();
    void _toggleLanguage();
    void _openSettings();

    UserProfile &_profile;
    std::function<void()> _onStateUpdated;
    QVBoxLayout *const _layout;
    TitleBar *_titleBar = nullptr;
    QWidget *_page = nullptr;
};

}  // namespace tessaro
