#pragma once

#include <functional>

#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace tessaro {

class LearnerSession;

struct UserProfile;
class TitleBar;

// Settings: the learner's name, the language, the sound switch and a full reset that
// sends the application back to the first-run setup. Pushed from the dashboard's
// title bar with the learner session.
//
// How a screen is put together (later screens follow the same shape):
// - The constructor makes the few widgets that hold what the user is doing (here the
//   name field) and the scroll area, then calls rebuild().
// - rebuild() throws away everything else and makes it again from the profile, the
//   screen's own state and the current language, one _build... function per part.
//   Widgets holding input are moved into the new content, so text being typed, the
//   scroll position and keyboard focus survive a language change.
// - Handlers (_save..., _on..., _confirm...) change the profile or the settings through
//   the session, which saves, and update only what shows the change.
class SettingsScreen : public ScreenWidget {
    Q_OBJECT
public:
    SettingsScreen(LearnerSession &session, QWidget *parent = nullptr);

    void rebuild() override;

private:
    [[nodiscard]] TitleBar *_buildTitleBar();
    [[nodiscard]] QWidget *_buildHeader();
    [[nodiscard]] QWidget *_buildNameCard();
    [[nodiscard]] QWidget *_buildLanguageCard();
    // A card with an icon, a title, a line of explanation and a switch, named
    // <name>_card and <name>_switch.
    [[nodiscard]] QWidget *_buildSwitchCard(const QString &name, const QString &glyph, const QString &titleKey,
                                            const QString &explanation, bool checked,
                                            void (SettingsScreen::*onToggled)(bool));
    [[nodiscard]] QWidget *_buildSoundCard();
    [[nodiscard]] QWidget *_buildBeadAnimationCard();
    [[nodiscard]] QWidget *_buildVoiceCard();
    [[nodiscard]] QWidget *_buildOfflineNote();
    [[nodiscard]] QWidget *_buildResetBox();

    void _saveName();
    void _toggleLanguage();
    void _onSoundToggled(bool enabled);
    void _onBeadAnimationToggled(bool enabled);
    void _confirmAndResetAll();
    void _resetAll();

    LearnerSession &_session;
    const UserProfile &_profile;
    // The name being typed; it reaches the profile only through "Save".
    QLineEdit *const _nameController;
    // The screen's copy of the sound switch, shown by the switch.
    bool _soundEnabled;
    bool _slideBeads;

    PageScaffold _page;
};

}  // namespace tessaro
