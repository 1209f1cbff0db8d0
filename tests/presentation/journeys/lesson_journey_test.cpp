// A child's first lesson from the dashboard to the next one: every step, every drill, one
// wrong answer tried again, the quick check, the summary, and what the dashboard and the
// store keep afterwards. Mouse alone and keyboard alone, in English and Arabic.

#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

#include "data/curriculum_data.h"
#include "domain/models/lesson_score.h"
#include "engines/question_generator.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/screens/dashboard/dashboard_screen.h"
#include "presentation/screens/student_mode/lesson_player_screen.h"
#include "support/journey.h"

namespace tessaro {
namespace {

class LessonJourneyTest : public testing::JourneyTest {};

TEST_P(LessonJourneyTest, FirstLessonToTheSecond)
{
    UserProfile profile;
    profile.studentName = "Lina";
    profile.studentAge = 8;
    profile.currentLevel = 1;
    profile.currentLessonIndex = 0;
    QuestionGenerator::seedForTesting(7);
    start(profile);
    const int starsBefore = root->profile().totalStars;
    const LevelModel &level = *CurriculumData::getAllLevels().front();

    // The first lesson of a level opens the level's preview first.
    ASSERT_TRUE(tap(QStringLiteral("start_lesson_button")));
    ASSERT_TRUE(tap(QStringLiteral("start_level_button")));
    auto *player = qobject_cast<LessonPlayerScreen *>(stack()->top());
    ASSERT_NE(player, nullptr);

    // Prepare, explain, show and the teacher's demonstration, each left by its Next button.
    for (int step = 0; step < LessonPlayerScreen::kGuidedStep; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(tap(QStringLiteral("step_next_button")));
    }
    ASSERT_TRUE(shown(QStringLiteral("check_answer_button")));

    const std::vector<QuestionModel> drills = player->practiceQuestions();
    ASSERT_FALSE(drills.empty());
    for (std::size_t i = 0; i < drills.size(); ++i) {
        SCOPED_TRACE(i);
        const std::int64_t answer = drills[i].answer;
        if (i == 1) {
            // A slip on the second drill: the right answer is shown and the drill can be tried again.
            ASSERT_TRUE(form(answer == 0 ? 1 : answer - 1));
            ASSERT_TRUE(tap(QStringLiteral("check_answer_button")));
            EXPECT_TRUE(label(QStringLiteral("feedback_label")).contains(QString::number(answer)));
            ASSERT_TRUE(shown(QStringLiteral("next_question_button")));
            ASSERT_TRUE(tap(QStringLiteral("retry_drill_button")));
        }
        ASSERT_TRUE(form(answer));
        ASSERT_TRUE(tap(QStringLiteral("check_answer_button")));
        // What leads on has the focus at once, so Enter moves on.
        EXPECT_EQ(QApplication::focusWidget(), shown(QStringLiteral("next_question_button")))
            << testing::describeWidget(QApplication::focusWidget());
        ASSERT_TRUE(tap(QStringLiteral("next_question_button")));
    }

    // The quick check, then its summary.
    ASSERT_EQ(player->quickCheckQuestions().size(), 1U);
    ASSERT_TRUE(form(player->quickCheckQuestions().front().answer));
    ASSERT_TRUE(tap(QStringLiteral("check_answer_button")));
    ASSERT_TRUE(tap(QStringLiteral("step_next_button")));
    const LessonScore score = player->score();
    EXPECT_EQ(score.total, static_cast<int>(drills.size()) + 1);
    EXPECT_EQ(score.right, score.total - 1);
    ASSERT_TRUE(score.isMastered());
    EXPECT_TRUE(label(QStringLiteral("lesson_accuracy_label")).contains(QString::number(score.percent())));

    ASSERT_TRUE(tap(QStringLiteral("finish_lesson_button")));
    ASSERT_TRUE(shown<ModalDialog>(QStringLiteral("completion_dialog")));
    ASSERT_TRUE(tap(QStringLiteral("continue_button")));

    // Back home (through the level preview), on the second lesson, with the stars earned.
    if (stack()->top()->objectName() == QStringLiteral("level_preview_screen")) ASSERT_TRUE(tap(QStringLiteral("back_button")));
    auto *dashboard = qobject_cast<DashboardScreen *>(stack()->top());
    ASSERT_NE(dashboard, nullptr);
    EXPECT_EQ(dashboard->currentLessonIndex(), 1);
    const QString secondTitle = QString::fromStdString(AppLocale::isArabic() ? level.lessons.at(1).titleAr
                                                                             : level.lessons.at(1).titleEn);
    EXPECT_EQ(label(QStringLiteral("lesson_title_label")), secondTitle);
    EXPECT_GT(root->profile().totalStars, starsBefore);
    // Read aloud with what they count.
    const int stars = root->profile().totalStars;
    auto *starsCounter = shown<QWidget>(QStringLiteral("stars_counter"));
    ASSERT_NE(starsCounter, nullptr);
    EXPECT_EQ(starsCounter->accessibleName(),
              AppLocale::isArabic() ? (stars <= 10 ? QStringLiteral("%1 نجوم") : QStringLiteral("%1 نجمة")).arg(stars)
                                    : QStringLiteral("%1 stars").arg(stars));
    auto *streakCounter = shown<QWidget>(QStringLiteral("streak_counter"));
    ASSERT_NE(streakCounter, nullptr);
    EXPECT_EQ(streakCounter->accessibleName(),
              AppLocale::isArabic() ? QStringLiteral("سلسلة يوم واحد") : QStringLiteral("1-day streak"));

    // The next start of the program finds the same.
    const UserProfile stored = storedProfile();
    EXPECT_EQ(stored.currentLevel, 1);
    EXPECT_EQ(stored.currentLessonIndex, 1);
    EXPECT_EQ(stored.totalStars, root->profile().totalStars);
    EXPECT_EQ(stored.totalScore, root->profile().totalScore);
}

INSTANTIATE_TEST_SUITE_P(Families, LessonJourneyTest, ::testing::ValuesIn(testing::kJourneyCases),
                         [](const auto &info) { return testing::journeyName(info.param); });

}  // namespace
}  // namespace tessaro
