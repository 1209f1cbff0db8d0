#pragma once

#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"

namespace tessaro {

class LearnerSession;

struct LevelModel;
struct UserProfile;

// The learner's reward counters and the ten-level roadmap. It only displays: each
// rebuild reads the profile and the catalogue again.
class AchievementsScreen : public ScreenWidget {
    Q_OBJECT
public:
    explicit AchievementsScreen(LearnerSession &session, QWidget *parent = nullptr);

    void rebuild() override;

    // Where a level stands for a learner at `currentLevel`.
    enum class LevelState { completed, current, locked };
    [[nodiscard]] static LevelState levelState(int levelNumber, int currentLevel);

private:
    QWidget *_buildSummary();
    QWidget *_buildSummaryItem(const QString &glyph, const QColor &color, const QString &value, const QString &label);
    QWidget *_buildRoadmapCard(const LevelModel &level);

    LearnerSession &_session;
    const UserProfile &_profile;
    PageScaffold _page;
};

}  // namespace tessaro
