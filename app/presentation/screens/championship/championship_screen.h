#pragma once

#include <cstddef>

#include "domain/models/exam_config.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"

class QColor;
class QScrollArea;
class QVBoxLayout;

namespace tessaro {

class LearnerSession;

struct UserProfile;
class TitleBar;

// The championship ladder has this many rounds.
inline constexpr int kChampionshipRounds = 6;

// The official exam round `round` (1 to 6) runs for a learner at `level`: every round is
// a championship simulation at the learner's level, five questions and thirty seconds
// longer than the one before, and rounds 4 and 5 are worked out in the head.
[[nodiscard]] ExamConfig championshipRoundConfig(int round, int level);

// The championship: a ladder of six timed rounds, each an official exam through the exam
// runner, and two stat cards. Only round 1 is open when the screen opens; passing the
// highest open round opens the next, and a round not passed keeps the next one shut. The ladder lives only as long as the
// screen: what lasts is the result the runner records for each finished round.
class ChampionshipScreen : public ScreenWidget {
    Q_OBJECT
public:
    explicit ChampionshipScreen(LearnerSession &session, QWidget *parent = nullptr);

    void rebuild() override;

    // Rounds 1 to this one can be started.
    [[nodiscard]] int unlockedRound() const { return _unlockedRound; }

private:
    [[nodiscard]] TitleBar *_buildTitleBar();
    [[nodiscard]] QWidget *_buildBanner();
    [[nodiscard]] QWidget *_buildStatCards();
    [[nodiscard]] QWidget *_buildStatCard(const QString &icon, const QColor &iconColor, const QString &label,
                                          const QString &value);
    [[nodiscard]] QWidget *_buildRoundTile(int round, const QString &title, const QString &subtitle,
                                           const QString &icon);

    void _startRound(int round);
    // `recordedBefore`: the length of the exam history when the round started.
    void _onRoundComplete(int round, std::size_t recordedBefore);

    LearnerSession &_session;
    const UserProfile &_profile;
    int _unlockedRound = 1;
    // The highest round passed on this visit, 0 for none.
    int _highestPassedRound = 0;
    // The highest open round, played to its end and not passed; 0 when there is none.
    int _failedRound = 0;

    PageScaffold _page;
};

}  // namespace tessaro
