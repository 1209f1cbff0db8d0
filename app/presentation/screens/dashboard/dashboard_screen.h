#pragma once

#include <functional>
#include <vector>

#include <QPointer>

#include "domain/models/abacus_state.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tessaro {

class LearnerSession;

struct LessonModel;
struct LevelModel;
struct UserProfile;
class OnboardingScreen;
class TitleBar;

// The home screen and the root of all navigation. While the first-run setup is not
// finished it shows only that; otherwise the profile header, the continue card, the
// teacher preparation banner and the ten module tiles.
class DashboardScreen : public ScreenWidget {
    Q_OBJECT
public:
    DashboardScreen(LearnerSession &session, QWidget *parent = nullptr);

    void rebuild() override;

    // The level and lesson the continue card offers: the level numbered currentLevel
    // (the first level when none is), and currentLessonIndex clamped to its lessons.
    [[nodiscard]] const LevelModel &currentLevel() const;
    [[nodiscard]] int currentLessonIndex() const;

    // Module grid columns for an available width: 3 above 950, 2 above 580, else 1.
    [[nodiscard]] static int moduleColumnsForWidth(int width);

    [[nodiscard]] const AbacusState &freeAbacus() const { return _freeAbacus; }

private:
    // Through the level preview at the level's first lesson, straight into the lesson
    // player otherwise.
    void _openCurrentLesson();
    void _launchLessonPlayer(const LessonModel &lesson, const LevelModel &level);
    void _openFreeAbacusModal();
    [[nodiscard]] TitleBar *_buildTitleBar();
    QWidget *_buildProfileHeader();
    QWidget *_buildContinueHeroCard();
    QWidget *_buildTeacherJourneyBanner();
    QWidget *_buildModulesGrid();
    void _openModule(int index);
    void _showOnboarding();
    void _onLessonComplete(const LevelModel &level);
    void _toggleLanguage();
    void _openSettings();

    LearnerSession &_session;
    const UserProfile &_profile;
    const std::vector<const LevelModel *> _levels;
    // Belongs to the dashboard, so a value left on the free abacus survives the sheet.
    AbacusState _freeAbacus{7, 6};
    PageScaffold _page;
    QPointer<OnboardingScreen> _onboarding;
};

}  // namespace tessaro
