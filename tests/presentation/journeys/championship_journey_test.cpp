// The championship ladder as a child climbs it: from the dashboard's tile, a first round
// lost to the clock, the same round passed, the second round lost, each to its report and
// back to the ladder, and what the dashboard and the store keep. A round not passed opens
// nothing; the stat cards tell where the learner stands and the best round on record.
// Mouse alone and keyboard alone, in English and Arabic.

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include "engines/question_generator.h"
#include "presentation/screens/championship/championship_screen.h"
#include "presentation/screens/dashboard/dashboard_screen.h"
#include "presentation/screens/exams/exam_runner_screen.h"
#include "support/journey.h"
#include "support/shown_problem.h"

namespace tessaro {
namespace {

class ChampionshipJourneyTest : public testing::JourneyTest {
protected:

    [[nodiscard]] QString stat(const char *card) const
    {
        auto *box = shown<QWidget>(QString::fromLatin1(card));
        auto *value = box ? box->findChild<QLabel *>(QStringLiteral("stat_value_label")) : nullptr;
        return value ? value->text() : QStringLiteral("<missing>");
    }

    [[nodiscard]] QString metric(const char *name) const
    {
        auto *card = shown<QWidget>(QString::fromLatin1(name));
        auto *value = card ? card->findChild<QLabel *>(QStringLiteral("metric_value_label")) : nullptr;
        return value ? value->text() : QStringLiteral("<missing>");
    }

    [[nodiscard]] bool isOpen(int round) const
    {
        auto *tile = shown<QWidget>(QStringLiteral("round_tile_%1").arg(round));
        return tile && !tile->property("locked").toBool() &&
               shown(QStringLiteral("start_round_button_%1").arg(round)) != nullptr;
    }

    // Plays `round` from its start button: `answered` questions formed on the beads, the
    // first `wrong` of them off by one, then the clock runs out on the rest, if any. Ends
    // on the report.
    void playRound(int round, int answered, int wrong)
    {
        ASSERT_TRUE(tap(QStringLiteral("start_round_button_%1").arg(round)));
        auto *runner = qobject_cast<ExamRunnerScreen *>(stack()->top());
        ASSERT_NE(runner, nullptr);
        const ExamConfig config = championshipRoundConfig(round, root->profile().currentLevel);
        ASSERT_EQ(static_cast<int>(runner->questions().size()), config.questionCount);
        for (int i = 0; i < answered; ++i) {
            SCOPED_TRACE(i);
            const std::optional<std::int64_t> answer = testing::shownProblemAnswer(runner);
            ASSERT_TRUE(answer);
            ASSERT_GE(*answer, 0);
            ASSERT_TRUE(form(i < wrong ? *answer + 1 : *answer, QStringLiteral("exam_soroban")));
            ASSERT_TRUE(tap(QStringLiteral("submit_button")));
        }
        if (!runner->isFinished()) {
            while (runner->secondsLeft() > 0) runner->onExamTick();
            runner->onExamTick();
            settle();
        }
        ASSERT_TRUE(runner->isFinished());
        ASSERT_EQ(stack()->top(), runner);
        // The report's way on has the focus, not whatever stood where the exam was.
        EXPECT_EQ(QApplication::focusWidget(), shown(QStringLiteral("back_to_exams_button")))
            << testing::describeWidget(QApplication::focusWidget());
    }
};

TEST_P(ChampionshipJourneyTest, ARoundLostThenPassedThenTheNextLostAndHome)
{
    UserProfile profile;
    profile.studentName = "Huda";
    profile.studentAge = 10;
    profile.currentLevel = 2;
    profile.currentLessonIndex = 4;
    profile.totalStars = 30;
    profile.totalScore = 400;
    QuestionGenerator::seedForTesting(59);
    start(profile);
    const bool arabic = AppLocale::isArabic();
    const auto pick = [arabic](const char *en, const char *ar) { return QString::fromUtf8(arabic ? ar : en); };
    const QString lessonTitle = label(QStringLiteral("lesson_title_label"));
    const auto standing = [&](int round) -> QString { return pick("Round ", "الجولة ") + QString::number(round) + pick(" of 6", " من 6"); };

    ASSERT_TRUE(tap(QStringLiteral("module_tile_6")));
    auto *ladder = qobject_cast<ChampionshipScreen *>(stack()->top());
    ASSERT_NE(ladder, nullptr);
    EXPECT_TRUE(isOpen(1));
    for (int round = 2; round <= kChampionshipRounds; ++round) EXPECT_FALSE(isOpen(round)) << round;
    // Offline there is no field to be first of: no fixed rank, no points as a "best".
    EXPECT_EQ(stat("rank_card"), standing(1));
    EXPECT_EQ(stat("personal_best_card"), pick("No rounds yet", "لا جولات بعد"));

    // Round 1, half of it right before the clock ends it: not passed, round 2 stays shut.
    {
        SCOPED_TRACE("round 1, lost");
        ASSERT_NO_FATAL_FAILURE(playRound(1, 10, 0));
        EXPECT_EQ(label(QStringLiteral("verdict_label")), pick("Exam Not Passed", "لم يتم الاجتياز هذه المرة"));
        EXPECT_EQ(metric("correct_metric"), QStringLiteral("10 / 20"));
        ASSERT_TRUE(tap(QStringLiteral("back_to_exams_button")));
    }
    ASSERT_EQ(stack()->top(), ladder);
    EXPECT_EQ(ladder->unlockedRound(), 1);
    EXPECT_TRUE(isOpen(1));
    EXPECT_FALSE(isOpen(2));
    EXPECT_EQ(label(QStringLiteral("round_not_passed_label")),
              pick("Not passed yet: 80% right opens the next round.",
                   "لم تُجتز بعد: 80% من الإجابات الصحيحة تفتح الجولة التالية."));
    EXPECT_EQ(stat("rank_card"), standing(1));
    EXPECT_EQ(stat("personal_best_card"), QStringLiteral("10 / 20 (50%)"));

    // Round 1 again, all answered, two wrong: passed, and round 2 opens.
    {
        SCOPED_TRACE("round 1, passed");
        ASSERT_NO_FATAL_FAILURE(playRound(1, 20, 2));
        EXPECT_EQ(label(QStringLiteral("verdict_label")), pick("Exam Passed Successfully!", "تم اجتياز الامتحان بنجاح باهر!"));
        EXPECT_EQ(metric("correct_metric"), QStringLiteral("18 / 20"));
        ASSERT_TRUE(tap(QStringLiteral("back_to_exams_button")));
    }
    ASSERT_EQ(stack()->top(), ladder);
    EXPECT_EQ(ladder->unlockedRound(), 2);
    EXPECT_TRUE(isOpen(2));
    EXPECT_FALSE(isOpen(3));
    EXPECT_FALSE(shown<QLabel>(QStringLiteral("round_not_passed_label")));
    EXPECT_EQ(stat("rank_card"), standing(2));
    EXPECT_EQ(stat("personal_best_card"), QStringLiteral("18 / 20 (90%)"));

    // Round 2, three right before the clock: round 3 stays shut, and the best stays the best.
    {
        SCOPED_TRACE("round 2, lost");
        ASSERT_NO_FATAL_FAILURE(playRound(2, 3, 0));
        EXPECT_EQ(metric("correct_metric"), QStringLiteral("3 / 25"));
        ASSERT_TRUE(tap(QStringLiteral("back_to_exams_button")));
    }
    ASSERT_EQ(stack()->top(), ladder);
    EXPECT_EQ(ladder->unlockedRound(), 2);
    EXPECT_FALSE(isOpen(3));
    EXPECT_TRUE(shown<QLabel>(QStringLiteral("round_not_passed_label")));
    EXPECT_EQ(stat("rank_card"), standing(2));
    EXPECT_EQ(stat("personal_best_card"), QStringLiteral("18 / 20 (90%)"));
    ASSERT_TRUE(tap(QStringLiteral("back_button")));

    // Home: the pass's ten stars, a day of practice, the same level and lesson.
    ASSERT_NE(qobject_cast<DashboardScreen *>(stack()->top()), nullptr);
    EXPECT_EQ(counter("stars_counter"), QStringLiteral("40"));
    EXPECT_EQ(counter("streak_counter"), QStringLiteral("1"));
    EXPECT_EQ(label(QStringLiteral("lesson_title_label")), lessonTitle);

    // The next start finds the three rounds, as played; the level is not the championship's to change.
    const UserProfile stored = storedProfile();
    EXPECT_EQ(stored.totalStars, 40);
    EXPECT_EQ(stored.totalScore, 500);
    EXPECT_EQ(stored.streakDays, 1);
    EXPECT_EQ(stored.currentLevel, 2);
    EXPECT_EQ(stored.currentLessonIndex, 4);
    ASSERT_EQ(stored.examHistory.size(), 3U);
    const struct {
        int total;
        int correct;
        bool passed;
    } rounds[] = {{20, 10, false}, {20, 18, true}, {25, 3, false}};
    for (std::size_t i = 0; i < std::size(rounds); ++i) {
        SCOPED_TRACE(i);
        const ExamResult &r = stored.examHistory[i];
        EXPECT_EQ(r.type, ExamType::championshipSimulationExam);
        EXPECT_TRUE(r.isOfficialAttempt);
        EXPECT_EQ(r.levelNumber, 2);
        EXPECT_EQ(r.totalQuestions, rounds[i].total);
        EXPECT_EQ(r.correctCount, rounds[i].correct);
        EXPECT_EQ(r.passed, rounds[i].passed);
    }
}

INSTANTIATE_TEST_SUITE_P(Families, ChampionshipJourneyTest, ::testing::ValuesIn(testing::kJourneyCases),
                         [](const auto &info) { return testing::journeyName(info.param); });

}  // namespace
}  // namespace tessaro
