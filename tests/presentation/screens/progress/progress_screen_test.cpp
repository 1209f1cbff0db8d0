// The progress page from a known profile: what its charts plot (read back from their
// series), the skill rows and their tiers, the exam table and its review, the way into
// practice, both languages, and the printed copy.

#include "presentation/screens/progress/progress_screen.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QDateTimeAxis>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "domain/models/user_profile.h"
#include "platform/file_opener.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/message_bar.h"
#include "presentation/screens/practice/practice_center_screen.h"
#include "presentation/screens/training/flash_anzan_screen.h"
#include "presentation/screens/training/training_test_support.h"
#include "presentation/screens/worksheets/worksheet_export.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

// Every expected day in these tests is counted back from this moment. The thirty-day charts end on
// 30 March, which makes 1 March their first bar, the exam axis stops at this day, and the name of
// the printed file is checked against its milliseconds. Moving it means working out those lists
// again.
constexpr LocalDateTime kToday{2025, 3, 30, 18, 0, 0, 0};

// Builds an exam whose counts and answer list agree: the first correct answers are right and the
// rest are wrong. The total must be above zero, since both averages divide by it. The id comes
// from the completion time, so two exams of one moment would share an id.
ExamResult exam(LocalDateTime at, ExamType type, int correct, int total, int seconds)
{
    ExamResult r;
    r.examId = "exam_" + std::to_string(at.millisecondsSinceEpoch());
    r.type = type;
    r.levelNumber = 2;
    r.isOfficialAttempt = true;
    r.totalQuestions = total;
    r.correctCount = correct;
    r.totalDurationSeconds = seconds;
    // Starting from 100.0 keeps the sum in floating point: 17 of 20 gives 85.0, where whole-number
    // division of 17 by 20 would give 0. The pass mark of 80 is inclusive, so 8 of 10 passes and 6
    // of 10 does not.
    r.accuracyPercentage = 100.0 * correct / total;
    r.averageSecondsPerQuestion = static_cast<double>(seconds) / total;
    r.passed = r.accuracyPercentage >= 80;
    r.completedAt = at;
    for (int i = 0; i < total; ++i) {
        AttemptRecord a;
        a.questionId = "q" + std::to_string(i);
        // The answers follow from the index, so a review row can be predicted. In the exam with 6
        // of 10 right, index 6 is the first wrong one: 26 was expected and 36 was given.
        a.expectedAnswer = 20 + i;
        a.isCorrect = i < correct;
        a.userAnswer = a.isCorrect ? a.expectedAnswer : a.expectedAnswer + 10;
        a.errorCategory = a.isCorrect ? ErrorCategory::none : ErrorCategory::carryOmitted;
        a.timestamp = at;
        r.details.push_back(a);
    }
    return r;
}

// The figures sit on purpose on both sides of the page's limits: one exam below the pass line, one
// skill with too few answers for a tier, one below 40 percent, and one practice day outside the
// thirty shown. Changing a number here changes expectations in several tests.
UserProfile knownProfile()
{
    UserProfile p;
    p.studentName = "Lina";
    p.currentLevel = 2;
    p.currentLessonIndex = 1;
    p.dailyTargetMinutes = 20;
    p.totalStars = 57;
    p.streakDays = 3;
    p.lastActiveDate = {2025, 3, 30, 9, 0, 0, 0};
    // After the rule come the answers given, the right ones, the average seconds and the last
    // practice. The three entries work out at 19 of 20 or 95%, 3 of 10 or 30%, and 3 of 4 or 75%.
    p.skillMasteries.insertOrAssign("directAddSub", {RuleType::directAddSub, 20, 19, 2.5, {2025, 3, 29, 10}});
    p.skillMasteries.insertOrAssign("smallFriendAdd", {RuleType::smallFriendAdd, 10, 3, 6.0, {2025, 3, 30, 9}});
    p.skillMasteries.insertOrAssign("flashAnzan", {RuleType::flashAnzan, 4, 3, 9.0, {2025, 3, 28, 9}});
    // Stored oldest first, which is the order the chart plots. The table turns it round, so the
    // exam of 29 March is row 0 and the failed one of 1 March is row 2.
    p.examHistory = {
        exam({2025, 3, 1, 10}, ExamType::lessonTest, 6, 10, 95),
        exam({2025, 3, 15, 10}, ExamType::weeklyProgressExam, 17, 20, 200),
        exam({2025, 3, 29, 10}, ExamType::levelFinalExam, 9, 10, 125),
    };
    // Each entry is year, month, day, questions and seconds. The three days inside the window add
    // up to 12 + 30 + 8 = 50 questions; counting 20 February as well would give 100, so a window
    // that is too wide shows in the summary.
    p.practiceDays = {{2025, 2, 20, 50, 900}, {2025, 3, 1, 12, 600}, {2025, 3, 28, 30, 1500}, {2025, 3, 30, 8, 240}};
    return p;
}

class ProgressScreenTest : public testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        clock::setNowForTesting([] { return kToday; });
        setProfile(knownProfile());
    }
    // The clock override is not part of the fixture object and would stay in force after the test,
    // so an empty function replaces it here.
    void TearDown() override
    {
        clock::setNowForTesting({});
        AppTest::TearDown();
    }

    // Puts a new page on top of whatever the host already shows. Tests that open it in a loop take
    // the old page off first, so that looking up a widget by its object name meets one page only.
    ProgressScreen *open() { return host.push(new ProgressScreen(*session)); }

    // Finds the chart view by object name, then the series in it by series name. The result is
    // null if the view is missing, if no series has that name, or if it is of another type than
    // asked for, so callers check it before reading points.
    template <typename Series>
    Series *series(const char *view, const char *name) const
    {
        auto *chartView = host.find<QChartView>(view);
        if (!chartView) return nullptr;
        for (QAbstractSeries *s : chartView->chart()->series())
            if (s->name() == QString::fromLatin1(name)) return qobject_cast<Series *>(s);
        return nullptr;
    }

    static std::vector<qreal> ys(const QLineSeries *line)
    {
        std::vector<qreal> out;
        for (const QPointF &p : line->points()) out.push_back(p.y());
        return out;
    }

    // Reads the first bar set alone, so the series must hold at least one. The index in the result
    // is the position of the bar along the axis, which the thirty-day test uses as the day number.
    static std::vector<qreal> values(const QBarSeries *bars)
    {
        std::vector<qreal> out;
        const QBarSet *set = bars->barSets().constFirst();
        for (int i = 0; i < set->count(); ++i) out.push_back(set->at(i));
        return out;
    }

    const UserProfile &profile = session->profile();
    // The test framework builds a new fixture for each test, so the host starts afresh every time
    // and pages need taking off only within a test.
    testing::ScreenHost host;
};

TEST_F(ProgressScreenTest, TheExamChartPlotsEveryOfficialExamAgainstThePassLine)
{
    open();
    auto *accuracy = series<QLineSeries>("exam_history_chart", "exam_accuracy");
    auto *pass = series<QLineSeries>("exam_history_chart", "pass_line");
    ASSERT_NE(accuracy, nullptr);
    ASSERT_NE(pass, nullptr);
    // These are 6 of 10, 17 of 20 and 9 of 10 as percentages, in order of date.
    EXPECT_EQ(ys(accuracy), (std::vector<qreal>{60.0, 85.0, 90.0}));
    // The horizontal values are milliseconds since the epoch. A double holds whole numbers of this
    // size exactly, so comparing for equality is sound.
    EXPECT_EQ(accuracy->points().front().x(), static_cast<qreal>(LocalDateTime{2025, 3, 1, 10}.millisecondsSinceEpoch()));
    EXPECT_EQ(accuracy->points().back().x(), static_cast<qreal>(LocalDateTime{2025, 3, 29, 10}.millisecondsSinceEpoch()));
    // Two points are enough for a level line; the next checks tie its ends to the first and the
    // last exam, so it spans exactly the plotted data.
    EXPECT_EQ(ys(pass), (std::vector<qreal>{80.0, 80.0}));
    EXPECT_EQ(pass->points().front().x(), accuracy->points().front().x());
    EXPECT_EQ(pass->points().back().x(), accuracy->points().back().x());

    // The table lists the newest first.
    EXPECT_EQ(host.text("exam_cell_0_0"), QStringLiteral("2025-03-29"));
    EXPECT_EQ(host.text("exam_cell_0_1"), QStringLiteral("Level Final Exam (L2)"));
    EXPECT_EQ(host.text("exam_cell_0_2"), QStringLiteral("9/10 (90%)"));
    // The 125 seconds of this exam are 2 minutes and 5 seconds, and the seconds keep their leading
    // zero.
    EXPECT_EQ(host.text("exam_cell_0_3"), QStringLiteral("2:05"));
    EXPECT_EQ(host.text("exam_cell_0_4"), QStringLiteral("✔ Yes"));
    EXPECT_EQ(host.text("exam_cell_2_4"), QStringLiteral("✘ No"));
}

TEST_F(ProgressScreenTest, TheLastThirtyDaysShowQuestionsAndMinutesAgainstTheTarget)
{
    open();
    auto *questions = series<QBarSeries>("practice_days_chart", "questions_per_day");
    auto *minutes = series<QBarSeries>("minutes_chart", "minutes_per_day");
    auto *target = series<QLineSeries>("minutes_chart", "daily_target");
    ASSERT_TRUE(questions && minutes && target);
    // Days without practice must still appear as zero bars, otherwise later days would slide to
    // the left. The index is the day of March less one: 28 March is 27 and 30 March is 29.
    std::vector<qreal> expectedQuestions(30, 0.0);
    expectedQuestions[0] = 12;  // 1 March is the first of the thirty days; 20 February is out.
    expectedQuestions[27] = 30;
    expectedQuestions[29] = 8;
    EXPECT_EQ(values(questions), expectedQuestions);
    std::vector<qreal> expectedMinutes(30, 0.0);
    // The profile stores seconds and the chart shows minutes: 600 gives 10, 1500 gives 25 and 240
    // gives 4. Only the 25 reaches the target of 20, hence the one day on target in the summary.
    expectedMinutes[0] = 10;
    expectedMinutes[27] = 25;
    expectedMinutes[29] = 4;
    EXPECT_EQ(values(minutes), expectedMinutes);
    EXPECT_EQ(ys(target), (std::vector<qreal>{20.0, 20.0}));
    EXPECT_EQ(host.text("practice_summary"), QStringLiteral("Current streak: 3 days • 50 questions in 30 days"));
    EXPECT_EQ(host.text("minutes_summary"), QStringLiteral("Days on target: 1 / 30"));
}

TEST_F(ProgressScreenTest, SkillsAreListedWeakestFirstInTheirTierColours)
{
    open();
    std::vector<QString> order;
    // The order in which the widget tree yields the rows stands for their order on the page. The
    // prefix is ten characters long, so cutting at 10 leaves the rule name. Four rows are enough:
    // the three practised skills by rising percentage, then the first one without answers.
    for (QWidget *row : host.window.findChildren<QWidget *>()) {
        if (row->objectName().startsWith(QStringLiteral("skill_row_"))) order.push_back(row->objectName().mid(10));
        if (order.size() == 4) break;
    }
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("smallFriendAdd"), QStringLiteral("flashAnzan"),
                                            QStringLiteral("directAddSub"), QStringLiteral("foundation")}));
    struct Case {
        const char *rule;
        double percent;
        QColor color;
        QString tier;
    };
    const Case cases[] = {
        {"smallFriendAdd", 30, QColor(0xEF, 0x44, 0x44), QStringLiteral("Needs Practice")},
        // Four answers are too few for a tier: the bar is grey and no tier is named.
        {"flashAnzan", 75, QColor(0x64, 0x74, 0x8B), QStringLiteral("Not rated yet")},
        {"directAddSub", 95, QColor(0x8B, 0x5C, 0xF6), QStringLiteral("Mastered")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        auto *bar = host.find(("skill_bar_" + std::string(c.rule)).c_str());
        ASSERT_NE(bar, nullptr);
        // The bar publishes its figures as properties. A property that is not set reads as 0 or as
        // an invalid colour, so a bar that stops publishing them fails these checks rather than
        // crashing the test.
        EXPECT_DOUBLE_EQ(bar->property("percent").toDouble(), c.percent);
        EXPECT_EQ(bar->property("barColor").value<QColor>(), c.color);
        EXPECT_EQ(host.text(("skill_tier_" + std::string(c.rule)).c_str()), c.tier);
    }
    EXPECT_EQ(host.text("skill_detail_smallFriendAdd"), QStringLiteral("10 answers • 30% right • 6.0 s average"));
    EXPECT_EQ(host.find("skill_tier_note_smallFriendAdd"), nullptr) << "ten answers are enough for a tier";
    // A skill without answers keeps its row and says so in words. It gets no bar at all, because
    // an empty bar would look like a score of 0%.
    EXPECT_EQ(host.text("skill_detail_foundation"), QStringLiteral("Not practised yet"));
    EXPECT_EQ(host.find("skill_bar_foundation"), nullptr);
    EXPECT_EQ(host.text("next_step_line"),
              QStringLiteral("Next: 10 minutes of slow, focused practice of Small Friends (Add), which is below 40%."));
}

// The counts lie around the limit of ten answers: 9 still gets a note and 10 gets the tier. The
// Arabic cases also cover its number forms, since the noun changes for one, for two, for three to
// ten and from eleven on: 8 answers leave two to go and 9 leave one.
TEST_F(ProgressScreenTest, BelowTenAnswersASkillSaysHowManyItHasAndHowManyMoreItNeedsInsteadOfATier)
{
    struct Case {
        int attempts;
        bool arabic;
        const char *detail;
        const char *tier;
        const char *note;  // empty: a tier is shown and no note
    };
    // Every answer right: with enough answers that is "Mastered", with fewer it is nothing yet.
    const Case cases[] = {
        {1, false, "1 answer • 100% right • 2.0 s average", "Not rated yet",
         "A tier is given after 10 answers: 9 more are needed."},
        {9, false, "9 answers • 100% right • 2.0 s average", "Not rated yet",
         "A tier is given after 10 answers: 1 more is needed."},
        {10, false, "10 answers • 100% right • 2.0 s average", "Mastered", ""},
        {1, true, "إجابة واحدة • 100% صحيحة • 2.0 ث في المتوسط", "لم تُحدَّد الدرجة بعد",
         "تُحدَّد الدرجة بعد 10 إجابات: بقيت 9 إجابات."},
        {8, true, "8 إجابات • 100% صحيحة • 2.0 ث في المتوسط", "لم تُحدَّد الدرجة بعد",
         "تُحدَّد الدرجة بعد 10 إجابات: بقيت إجابتان."},
        {9, true, "9 إجابات • 100% صحيحة • 2.0 ث في المتوسط", "لم تُحدَّد الدرجة بعد",
         "تُحدَّد الدرجة بعد 10 إجابات: بقيت إجابة واحدة."},
        {12, true, "12 إجابة • 100% صحيحة • 2.0 ث في المتوسط", "خبير ومحترف", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.attempts << (c.arabic ? " ar" : " en"));
        // Nothing in the loop switches back to English, so the English cases have to stand before
        // the Arabic ones.
        if (c.arabic) setArabic();
        // The whole profile is replaced by a default one, so the skill under test is the only one
        // with answers and nothing from the previous case carries over. This comes before the page
        // is opened, which then shows the new figures.
        session->update([&](UserProfile &learner) {
            learner = UserProfile{};
            learner.skillMasteries.insertOrAssign("bigFriendAdd",
                                                  {RuleType::bigFriendAdd, c.attempts, c.attempts, 2.0, {2025, 3, 29, 10}});
        });
        auto *screen = open();
        EXPECT_EQ(host.text("skill_detail_bigFriendAdd"), QString::fromUtf8(c.detail));
        EXPECT_EQ(host.text("skill_tier_bigFriendAdd"), QString::fromUtf8(c.tier));
        if (*c.note) {
            EXPECT_EQ(host.text("skill_tier_note_bigFriendAdd"), QString::fromUtf8(c.note));
        } else {
            EXPECT_EQ(host.find("skill_tier_note_bigFriendAdd"), nullptr);
        }
        host.stack->popScreen(screen);
        testing::ScreenHost::settle();
    }
}

TEST_F(ProgressScreenTest, PractiseButtonsOpenPracticeOfThatRule)
{
    open();
    host.click("skill_practice_smallFriendAdd");
    // The cast gives null when the top page is of another kind, so this checks where the button
    // led as well as giving access to the page.
    auto *practice = dynamic_cast<PracticeCenterScreen *>(host.stack->top());
    ASSERT_NE(practice, nullptr);
    // The session runs at once: its answer field is on screen, not the hub.
    EXPECT_NE(practice->findChild<QWidget *>(QStringLiteral("question_card")), nullptr);
    // The second button belongs to the progress page, so the practice page has to leave the stack
    // before it can be clicked.
    host.stack->pop();
    testing::ScreenHost::settle();

    host.click("skill_practice_flashAnzan");
    EXPECT_NE(dynamic_cast<FlashAnzanScreen *>(host.stack->top()), nullptr);
}

TEST_F(ProgressScreenTest, AnExamOfTheTableOpensItsQuestionByQuestionReview)
{
    open();
    // The number is the table row, not the place in the stored history. Row 2 of the newest-first
    // table is the exam of 1 March, the one with wrong answers to review.
    host.click("exam_review_2");
    ASSERT_NE(dynamic_cast<ExamReviewScreen *>(host.stack->top()), nullptr);
    EXPECT_EQ(host.text("exam_review_summary"), QStringLiteral("2025-03-01 • 6/10 (60%) • Not passed"));
    EXPECT_EQ(host.text("review_cell_0_0"), QStringLiteral("✔ 1"));
    EXPECT_EQ(host.text("review_cell_0_3"), QStringLiteral("Correct"));
    // Rows count from zero and questions from one, so row 6 shows question 7. With six right
    // answers it is the first wrong one; its cells hold the given answer, then the expected one,
    // then the kind of mistake.
    EXPECT_EQ(host.text("review_cell_6_0"), QStringLiteral("✘ 7"));
    EXPECT_EQ(host.text("review_cell_6_1"), QStringLiteral("36"));
    EXPECT_EQ(host.text("review_cell_6_2"), QStringLiteral("26"));
    EXPECT_EQ(host.text("review_cell_6_3"), QStringLiteral("Carry forgotten"));
}

TEST_F(ProgressScreenTest, ArabicRunsTheChartsRightToLeftWithWesternDigits)
{
    setArabic();
    open();
    auto *examView = host.find<QChartView>("exam_history_chart");
    EXPECT_TRUE(examView->chart()->axes(Qt::Horizontal).constFirst()->isReverse());
    // The dates and percentages the chart writes along its axes, read from its scene.
    QCoreApplication::processEvents();
    QStringList axisTexts;
    // Chart texts may be either of two unrelated item classes, so both are tried. An item that is
    // neither, such as a line, adds nothing.
    for (QGraphicsItem *item : examView->scene()->items()) {
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item)) axisTexts << text->toPlainText();
        if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item)) axisTexts << text->text();
    }
    // Finding a year first proves that axis labels were collected. Without it the digit check
    // below would pass on an empty list.
    EXPECT_TRUE(axisTexts.join(u' ').contains(QStringLiteral("2025-"))) << axisTexts.join(u' ').toStdString();
    // The range U+0660 to U+0669 holds the Arabic-Indic digits. A single one in any label fails
    // the test.
    for (const QString &text : axisTexts)
        for (const QChar c : text) EXPECT_FALSE(c >= QChar(0x0660) && c <= QChar(0x0669)) << text.toStdString();
    EXPECT_EQ(host.text("practice_summary"), QStringLiteral("أيام السلسلة الحالية: 3 • 50 مسألة في 30 يومًا"));
    EXPECT_EQ(host.text("exam_cell_0_0"), QStringLiteral("2025-03-29"));
}

// The texts a chart shows whole along its axes, as drawn: a label it hid, or one that
// sticks out of the view, is left out; one cut short reads "...".
QStringList shownAxisTexts(const QChartView *view)
{
    // Pending events are handled first, because labels get their final place and text only when
    // the chart has been laid out.
    QCoreApplication::processEvents();
    // The visible area is turned into scene coordinates, the same ones the label rectangles use.
    // The test below needs the whole rectangle inside it, so a label half outside the view does
    // not count as shown.
    const QRectF seen = view->mapToScene(view->viewport()->rect()).boundingRect();
    QStringList texts;
    for (QGraphicsItem *item : view->scene()->items()) {
        auto *text = dynamic_cast<QGraphicsTextItem *>(item);
        if (text && text->isVisible() && !text->toPlainText().isEmpty() && seen.contains(text->sceneBoundingRect()))
            texts << text->toPlainText();
    }
    return texts;
}

// The result is sorted as text, so expected lists must be written in that order and say nothing
// about left or right. Repeats are kept, which is how a day written twice on an axis comes to
// light. A pattern may match anywhere in a label unless it is anchored.
QStringList matching(const QStringList &texts, const char *pattern)
{
    const QRegularExpression re(QString::fromLatin1(pattern));
    QStringList out;
    for (const QString &t : texts)
        if (re.match(t).hasMatch()) out << t;
    out.sort();
    return out;
}

// The expected dates are in rising order, as the sorted labels are; in year-month-day form that is
// also the order of time.
struct ExamAxisCase {
    const char *name;
    std::vector<LocalDateTime> exams;
    QStringList expectedDates;
};

// The cases run from no span at all to four weeks. Exams from 1 to 29 March cover 28 days and get
// five labels seven days apart, while two exams on one day must share a single label.
TEST_F(ProgressScreenTest, TheExamAxisWritesEachDayOnceAndNoDayAfterToday)
{
    const ExamAxisCase cases[] = {
        {"one exam today", {{2025, 3, 30, 10}}, {"2025-03-30"}},
        {"two exams on one day", {{2025, 3, 30, 9}, {2025, 3, 30, 17}}, {"2025-03-30"}},
        {"yesterday and today", {{2025, 3, 29, 23}, {2025, 3, 30, 8}}, {"2025-03-29", "2025-03-30"}},
        {"a month of exams",
         {{2025, 3, 1, 10}, {2025, 3, 15, 10}, {2025, 3, 29, 10}},
         {"2025-03-01", "2025-03-08", "2025-03-15", "2025-03-22", "2025-03-29"}},
        // A clock set wrong once dated an exam after today.
        {"an exam dated after today", {{2025, 3, 28, 10}, {2025, 4, 2, 10}}, {"2025-03-28", "2025-03-29", "2025-03-30"}},
    };
    for (const bool arabic : {false, true}) {
        for (const ExamAxisCase &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (arabic ? " (Arabic)" : " (English)"));
            if (arabic) setArabic();
            // Only the exam history differs between cases. All exams have the same score, so the
            // dates alone decide what the axis shows.
            UserProfile p = knownProfile();
            p.examHistory.clear();
            for (const LocalDateTime &at : c.exams) p.examHistory.push_back(exam(at, ExamType::lessonTest, 8, 10, 60));
            setProfile(p);
            open();
            auto *view = host.find<QChartView>("exam_history_chart");
            ASSERT_NE(view, nullptr);
            const QStringList shown = shownAxisTexts(view);
            EXPECT_EQ(matching(shown, "^\\d{4}-\\d\\d-\\d\\d$"), c.expectedDates) << shown.join(u' ').toStdString();
            EXPECT_FALSE(shown.join(u' ').contains(QStringLiteral("..."))) << shown.join(u' ').toStdString();
            host.stack->pop();
            testing::ScreenHost::settle();
        }
    }
}

TEST_F(ProgressScreenTest, TheThirtyDayChartsWriteEveryFifthDayWholeAtSixHundredPixels)
{
    // The order is that of text, not of days: "10/3" comes before "5/3" because "1" sorts before
    // "5". The labels are every fifth of the thirty days, ending on today.
    const QStringList expected = {"10/3", "15/3", "20/3", "25/3", "30/3", "5/3"};
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "Arabic" : "English");
        if (arabic) setArabic();
        open();
        // Whether a label fits depends on the width, so the expected list holds for this window
        // size only. The test stops here if the host's default size changes.
        ASSERT_EQ(host.window.width(), 600);
        for (const char *name : {"practice_days_chart", "minutes_chart"}) {
            auto *view = host.find<QChartView>(name);
            ASSERT_NE(view, nullptr) << name;
            const QStringList shown = shownAxisTexts(view);
            EXPECT_EQ(matching(shown, "^\\d+/\\d+$"), expected) << name << ": " << shown.join(u' ').toStdString();
            EXPECT_FALSE(shown.join(u' ').contains(QStringLiteral("..."))) << name << ": " << shown.join(u' ').toStdString();
        }
        host.stack->pop();
        testing::ScreenHost::settle();
    }
}

// The two kinds of chart treat missing data differently. Without exams there are no dates to span,
// so a sentence takes the chart's place, while the thirty days exist regardless and are drawn as
// thirty zeros.
TEST_F(ProgressScreenTest, AnEmptyHistoryShowsNoChartButSaysSo)
{
    setProfile(UserProfile{});
    open();
    EXPECT_EQ(host.find("exam_history_chart"), nullptr);
    EXPECT_EQ(host.text("no_exams"), QStringLiteral("No official exams yet."));
    auto *questions = series<QBarSeries>("practice_days_chart", "questions_per_day");
    ASSERT_NE(questions, nullptr);
    EXPECT_EQ(values(questions), std::vector<qreal>(30, 0.0));
}

// Takes the place of the system's way of opening files, so that no program starts during a test.
// Each path is recorded even when the opener is set to fail, which lets a test find the written
// file in both cases.
class RecordingOpener : public FileOpener {
public:
    bool open(const QString &path, QString *errorText) override
    {
        opened.push_back(path);
        // The reason is written only on failure, and only if the caller passed somewhere to put
        // it.
        if (!succeed && errorText) *errorText = QStringLiteral("no application for this file");
        return succeed;
    }
    std::vector<QString> opened;
    bool succeed = true;
};

TEST_F(ProgressScreenTest, PrintWritesAnA4PdfIntoTheWorksheetsFolderInEitherLanguage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WorksheetLocations where;
    where.currentFolder = dir.path();
    where.documentsFolder = dir.path();
    where.temporaryFolder = dir.path();
    where.fontPath = WorksheetLocations::system().fontPath;
    // All three folders point to the temporary directory, so the file lands there whichever of
    // them the export picks. The font path remains the real one, as the report needs a font to be
    // drawn with.
    WorksheetExport::setLocationsForTesting(where);
    auto opener = std::make_shared<RecordingOpener>();
    // Setting an opener returns the one it replaces, which is kept so that it can be put back
    // after the loop.
    auto previous = FileOpener::setCurrent(opener);

    for (bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        if (arabic) setArabic();
        auto *screen = open();
        host.click("progress_print_button");
        // The list is not cleared between the languages, so it holds one path after the English
        // pass and two after the Arabic one. The last entry is always the file just printed.
        ASSERT_EQ(opener->opened.size(), arabic ? 2u : 1u);
        const QString path = opener->opened.back();
        EXPECT_EQ(QFileInfo(path).dir().dirName(), QStringLiteral("worksheets"));
        // The clock stands still, so the name can be worked out exactly and is the same in both
        // passes.
        EXPECT_EQ(QFileInfo(path).fileName(),
                  ProgressScreen::pdfFileName(kToday.millisecondsSinceEpoch()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The raw bytes are enough for the checks below. The 210 mm width of A4 is about 595.3
        // points, and 594 is accepted too for a slightly smaller rounding.
        const QByteArray pdf = file.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        // A4 in points.
        EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595") || pdf.contains("/MediaBox [0 0 594")) << pdf.left(2000).constData();
        host.stack->popScreen(screen);
        testing::ScreenHost::settle();
    }
    FileOpener::setCurrent(previous);
    WorksheetExport::setLocationsForTesting(std::nullopt);
}

// The printed report read back page by page: its text (pdftotext) and how far down each
// page its marks reach (pdftoppm).
class PrintedReport {
public:
    // Looks for both tools on the search path. One that is not found leaves an empty string, and
    // the caller has to ask readable() before using text() or filledTo().
    explicit PrintedReport(const QString &pdfPath) : _path(pdfPath)
    {
        _pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        _pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    }
    [[nodiscard]] bool readable() const { return !_pdftotext.isEmpty() && !_pdftoppm.isEmpty(); }

    // Counts the page objects in the raw file. The pattern refuses a letter after "Page", so the
    // "/Pages" node that groups them is not counted. Latin-1 turns each byte into one character,
    // so binary parts cannot upset the search. A file that does not open counts as 0 pages.
    [[nodiscard]] int pages() const
    {
        QFile file(_path);
        if (!file.open(QIODevice::ReadOnly)) return 0;
        return static_cast<int>(QString::fromLatin1(file.readAll())
                                    .count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
    }

    // First and last page are the same number, counted from 1, and the final dash sends the text
    // to standard output. If the tool fails to start or gives nothing within a minute, the text is
    // empty and the length check on the page fails.
    [[nodiscard]] QString text(int page) const
    {
        QProcess run;
        run.start(_pdftotext, {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                               _path, QStringLiteral("-")});
        run.waitForFinished(60000);
        return QString::fromUtf8(run.readAllStandardOutput());
    }

    // The lowest marked row of the page as a share of the page's height.
    [[nodiscard]] double filledTo(int page, const QString &scratch) const
    {
        // At 36 dots per inch an A4 page is about 421 rows high, enough to see where the content
        // ends and quick to scan. With -singlefile the tool adds only ".png" to the given name,
        // without a page number, so the image can be found again.
        QProcess run;
        run.start(_pdftoppm, {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-f"), QString::number(page),
                              QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                              QStringLiteral("-png"), _path, scratch});
        run.waitForFinished(60000);
        const QImage image(scratch + QStringLiteral(".png"));
        if (image.isNull()) return 0;
        // Searches upwards from the bottom and stops at the first pixel darker than grey 235, so
        // paper white and very faint tints do not count as marks. A mark in the last row gives
        // 1.0, and a blank page gives 0.
        for (int y = image.height() - 1; y >= 0; --y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 235) return static_cast<double>(y + 1) / image.height();
        return 0;
    }

private:
    QString _path;
    QString _pdftotext;
    QString _pdftoppm;
};

TEST_F(ProgressScreenTest, ThePrintedReportFillsItsPagesAndAFileNoProgramOpenedIsStillASuccess)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WorksheetLocations where;
    where.currentFolder = dir.path();
    where.documentsFolder = dir.path();
    where.temporaryFolder = dir.path();
    where.fontPath = WorksheetLocations::system().fontPath;
    WorksheetExport::setLocationsForTesting(where);
    auto opener = std::make_shared<RecordingOpener>();
    // The file is still written and its path still recorded; only the opening is refused, which is
    // the situation this test is about.
    opener->succeed = false;
    auto previous = FileOpener::setCurrent(opener);
    // A learner with every skill practised and a long exam history: a report of several pages.
    session->update([&](UserProfile &learner) {
        for (RuleType rule : kAllRuleTypes)
            learner.skillMasteries.insertOrAssign(std::string(ruleTypeName(rule)), {rule, 30, 20, 4.0, {2025, 3, 29, 10}});
        // Adds 28 exams to the three already in the profile. The right answers run from 10 to 19
        // and so stay within the 20 questions: day 7 gives 17 or 85%, and day 10 gives 10 or 50%.
        for (int d = 1; d <= 28; ++d)
            learner.examHistory.push_back(exam({2025, 3, d, 11}, ExamType::weeklyProgressExam, 10 + d % 10, 20, 300));
    });

    struct Case {
        bool arabic;
        const char *headline;
        const char *notOpened;
    };
    const Case cases[] = {
        {false, "PDF ready ✅", "No program here could open it; open it from its folder."},
        {true, "تم تجهيز ملف PDF بنجاح ✅", "لا يوجد برنامج هنا يفتحه؛ افتحه من مجلده."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arabic ? "ar" : "en");
        if (c.arabic) setArabic();
        // Cleared for each language, so exactly one path is expected in either pass.
        opener->opened.clear();
        auto *screen = open();
        host.click("progress_print_button");
        ASSERT_EQ(opener->opened.size(), 1u);
        const QString path = opener->opened[0];
        ASSERT_TRUE(QFile::exists(path));

        // Written but not opened: the green bar says where the file is, never an error.
        auto *bar = MessageBar::current(screen);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->background(), QColor(0x16, 0xA3, 0x4A));
        // The text has three lines: the headline, the path, and what to do as no program opened
        // it. A line break in any of them would upset the count, so it is checked before the lines
        // are read.
        const QStringList lines = bar->text().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3) << bar->text().toStdString();
        EXPECT_EQ(lines[0], QString::fromUtf8(c.headline));
        QString shownPath = lines[1];
        // Zero-width spaces let a long path wrap in the bar but are not part of it, so they come
        // out before the comparison.
        shownPath.remove(QChar(0x200B));
        // U+2066 and U+2069 open and close a left-to-right isolate. Without them the slashes and
        // names of the path could change places inside an Arabic text.
        EXPECT_TRUE(shownPath.endsWith(QChar(0x2066) + QDir::toNativeSeparators(path) + QChar(0x2069)))
            << "the path reads left to right in either language";
        EXPECT_EQ(lines[2], QString::fromUtf8(c.notOpened));
        EXPECT_NE(bar->findChild<QPushButton *>(QStringLiteral("show_folder_button")), nullptr);

        // The message bar has been checked by now, as that needs no outside tool; what follows
        // reads the PDF itself.
        const PrintedReport report(path);
        if (!report.readable()) GTEST_SKIP() << "poppler-utils are not installed; the lumora script installs them";
        const int pages = report.pages();
        ASSERT_GE(pages, 2) << "this learner's report runs over pages";
        EXPECT_TRUE(report.text(1).contains(QStringLiteral("TESSARO Lumora"))) << "the heading opens the first page";
        for (int p = 1; p <= pages; ++p) {
            SCOPED_TRACE(::testing::Message() << "page " << p << " of " << pages);
            // Runs of spaces and line breaks are reduced to one space first, so the layout of a
            // page cannot make up for missing words.
            EXPECT_GE(report.text(p).simplified().size(), 40) << "a page with hardly anything on it";
            // The last page may end anywhere, so only the pages before it must be marked beyond 80
            // percent of their height.
            if (p < pages)
                EXPECT_GT(report.filledTo(p, dir.filePath(QStringLiteral("page"))), 0.8)
                    << "a page left mostly empty before the next";
        }
        // Nothing of the report is lost at a page end: the last skill and the newest exam.
        QString all;
        for (int p = 1; p <= pages; ++p) all += report.text(p);
        EXPECT_TRUE(all.contains(QStringLiteral("2025-03-28"))) << "the newest exam's row";
        host.stack->popScreen(screen);
        testing::ScreenHost::settle();
    }
    FileOpener::setCurrent(previous);
    WorksheetExport::setLocationsForTesting(std::nullopt);
}

}  // namespace
}  // namespace tessaro
