#pragma once

#include <functional>

#include "domain/models/curriculum_models.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"

class QScrollArea;
class QVBoxLayout;

namespace tessaro {

class LearnerSession;
class TitleBar;
struct UserProfile;

// How many of the level's lessons the learner has finished, counted from the front: all
// of an earlier level, those before the current one on the learner's level (its last
// lesson counts once the level is passed), none of a later level.
[[nodiscard]] int lessonsDoneOnLevel(const UserProfile &profile, const LevelModel &level);

// Introduces one level before its lessons start: what it is about, how many lessons it
// has, the accuracy that passes it, and its lessons, any of which can be started at once;
// those the learner has finished are marked, and the marks follow the learner's place
// while the preview waits under a lesson. It changes nothing itself; starting is left to
// the opener through the two callbacks.
class LevelPreviewScreen : public ScreenWidget {
    Q_OBJECT
public:
    LevelPreviewScreen(const LevelModel &level, const LearnerSession &session, std::function<void()> onStartLevel,
                       std::function<void(const LessonModel &)> onSelectLesson, QWidget *parent = nullptr);

    void rebuild() override;

private:
    [[nodiscard]] TitleBar *_buildTitleBar();
    [[nodiscard]] QWidget *_buildHeaderCard();
    [[nodiscard]] QWidget *_buildStatsRow();
    [[nodiscard]] QWidget *_buildLessonCard(int position, bool done);
    [[nodiscard]] QWidget *_buildStartButton();

    void _startLesson(int position);
    void _startLevel();

    // A copy, so the screen never depends on how long the caller keeps its level.
    const LevelModel _level;
    const LearnerSession &_session;
    std::function<void()> _onStartLevel;
    std::function<void(const LessonModel &)> _onSelectLesson;

    PageScaffold _page;
};

}  // namespace tessaro
