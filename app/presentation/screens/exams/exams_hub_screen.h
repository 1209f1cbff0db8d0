#pragma once

#include <vector>

#include "domain/models/exam_config.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"

class QScrollArea;
class QVBoxLayout;

namespace tessaro {

class LearnerSession;

struct UserProfile;
class TitleBar;

// The examination center: how many official exams the learner has passed, and the nine
// exams of the learner's current level with the best official score of each. A row asks
// for an official or a practice attempt and opens the exam runner. The screen keeps no
// state of its own; every rebuild reads the catalogue and the scores from the profile,
// so a passed level final shows the next level's exams on return.
class ExamsHubScreen : public ScreenWidget {
    Q_OBJECT
public:
    explicit ExamsHubScreen(LearnerSession &session, QWidget *parent = nullptr);

    void rebuild() override;

private:
    [[nodiscard]] static std::vector<ExamConfig> _getExamConfigs(int level);

    [[nodiscard]] TitleBar *_buildTitleBar();
    [[nodiscard]] QWidget *_buildHeaderCard();
    [[nodiscard]] QWidget *_buildExamRow(int number, const ExamConfig &config);

    void _showExamDialog(const ExamConfig &config);
    void _launchExam(const ExamConfig &config, bool isOfficial);

    LearnerSession &_session;
    const UserProfile &_profile;
    PageScaffold _page;
};

}  // namespace tessaro
