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
#include <QLineSeries>
#include <QTemporaryDir>

#include "domain/models/user_profile.h"
#include "platform/file_opener.h"
#include "presentation/frame/chip.h"
#include "presentation/screens/practice/practice_center_screen.h"
#include "presentation/screens/training/flash_anzan_screen.h"
#include "presentation/screens/training/training_test_support.h"
#include "presentation/screens/worksheets/worksheet_export.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

constexpr LocalDateTime kToday{2025, 3, 30, 18, 0, 0, 0};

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
    r.accuracyPercentage = 100.0 * correct / total;
    r.averageSecondsPerQuestion = static_cast<double>(seconds) / total;
    r.passed = r.accuracyPercentage >= 80;
    r.completedAt = at;
    for (int i = 0; i < total; ++i) {
        AttemptRecord a;
        a.questionId = "q" + std::to_string(i);
        a.expectedAnswer = 20 + i;
        a.isCorrect = i < correct;
        a.userAnswer = a.isCorrect ? a.expectedAnswer : a.expectedAnswer + 10;
        a.errorCategory = a.isCorrect ? ErrorCategory::none : ErrorCategory::carryOmitted;
        a.timestamp = at;
        r.details.push_back(a);
    }
    return r;
}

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
    p.skillMasteries.insertOrAssign("directAddSub", {RuleType::directAddSub, 20, 19, 2.5, {2025, 3, 29, 10}});
    p.skillMasteries.insertOrAssign("smallFriendAdd", {RuleType::smallFriendAdd, 10, 3, 6.0, {2025, 3, 30, 9}});
    p.skillMasteries.insertOrAssign("flashAnzan", {RuleType::flashAnzan, 4, 3, 9.0, {2025, 3, 28, 9}});
    p.examHistory = {
        exam({2025, 3, 1, 10}, ExamType::lessonTest, 6, 10, 95),
        exam({2025, 3, 15, 10}, ExamType::weeklyProgressExam, 17, 20, 200),
        exam({2025, 3, 29, 10}, ExamType::levelFinalExam, 9, 10, 125),
    };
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
    void TearDown() override
    {
        clock::setNowForTesting({});
        AppTest::TearDown();
    }

    ProgressScreen *open() { return host.push(new ProgressScreen(*session)); }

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

    static std::vector<qreal> values(const QBarSeries *bars)
    {
        std::vector<qreal> out;
        const QBarSet *set = bars->barSets().constFirst();
        for (int i = 0; i < set->count(); ++i) out.push_back(set->at(i));
        return out;
    }

    const UserProfile &profile = session->profile();
    testing::ScreenHost host;
};

TEST_F(ProgressScreenTest, TheExamChartPlotsEveryOfficialExamAgainstThePassLine)
{
    open();
    auto *accuracy = series<QLineSeries>("exam_history_chart", "exam_accuracy");
    auto *pass = series<QLineSeries>("exam_history_chart", "pass_line");
    ASSERT_NE(accuracy, nullptr);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(ys(accuracy), (std::vector<qreal>{60.0, 85.0, 90.0}));
    EXPECT_EQ(accuracy->points().front().x(), static_cast<qreal>(LocalDateTime{2025, 3, 1, 10}.millisecondsSinceEpoch()));
    EXPECT_EQ(accuracy->points().back().x(), static_cast<qreal>(LocalDateTime{2025, 3, 29, 10}.millisecondsSinceEpoch()));
    EXPECT_EQ(ys(pass), (std::vector<qreal>{80.0, 80.0}));
    EXPECT_EQ(pass->points().front().x(), accuracy->points().front().x());
    EXPECT_EQ(pass->points().back().x(), accuracy->points().back().x());

    // The table lists the newest first.
    EXPECT_EQ(host.text("exam_cell_0_0"), QStringLiteral("2025-03-29"));
    EXPECT_EQ(host.text("exam_cell_0_1"), QStringLiteral("Level Final Exam (L2)"));
    EXPECT_EQ(host.text("exam_cell_0_2"), QStringLiteral("9/10 (90%)"));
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
    std::vector<qreal> expectedQuestions(30, 0.0);
    expectedQuestions[0] = 12;  // 1 March is the first of the thirty days; 20 February is out.
    expectedQuestions[27] = 30;
    expectedQuestions[29] = 8;
    EXPECT_EQ(values(questions), expectedQuestions);
    std::vector<qreal> expectedMinutes(30, 0.0);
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
        {"flashAnzan", 75, QColor(0x3B, 0x82, 0xF6), QStringLiteral("Developing")},
        {"directAddSub", 95, QColor(0x8B, 0x5C, 0xF6), QStringLiteral("Mastered")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        auto *bar = host.find(("skill_bar_" + std::string(c.rule)).c_str());
        ASSERT_NE(bar, nullptr);
        EXPECT_DOUBLE_EQ(bar->property("percent").toDouble(), c.percent);
        EXPECT_EQ(bar->property("barColor").value<QColor>(), c.color);
        EXPECT_EQ(host.text(("skill_tier_" + std::string(c.rule)).c_str()), c.tier);
    }
    EXPECT_EQ(host.text("skill_detail_smallFriendAdd"), QStringLiteral("10 answers • 30% right • 6.0 s average"));
    EXPECT_EQ(host.text("skill_detail_foundation"), QStringLiteral("Not practised yet"));
    EXPECT_EQ(host.find("skill_bar_foundation"), nullptr);
    EXPECT_EQ(host.text("next_step_line"),
              QStringLiteral("Next: 10 minutes of slow, focused practice of Small Friends (Add), which is below 40%."));
}

TEST_F(ProgressScreenTest, PractiseButtonsOpenPracticeOfThatRule)
{
    open();
    host.click("skill_practice_smallFriendAdd");
    auto *practice = dynamic_cast<PracticeCenterScreen *>(host.stack->top());
    ASSERT_NE(practice, nullptr);
    // The session runs at once: its answer field is on screen, not the hub.
    EXPECT_NE(practice->findChild<QWidget *>(QStringLiteral("question_card")), nullptr);
    host.stack->pop();
    testing::ScreenHost::settle();

    host.click("skill_practice_flashAnzan");
    EXPECT_NE(dynamic_cast<FlashAnzanScreen *>(host.stack->top()), nullptr);
}

TEST_F(ProgressScreenTest, AnExamOfTheTableOpensItsQuestionByQuestionReview)
{
    open();
    host.click("exam_review_2");
    ASSERT_NE(dynamic_cast<ExamReviewScreen *>(host.stack->top()), nullptr);
    EXPECT_EQ(host.text("exam_review_summary"), QStringLiteral("2025-03-01 • 6/10 (60%) • Not passed"));
    EXPECT_EQ(host.text("review_cell_0_0"), QStringLiteral("✔ 1"));
    EXPECT_EQ(host.text("review_cell_0_3"), QStringLiteral("Correct"));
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
    for (QGraphicsItem *item : examView->scene()->items()) {
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item)) axisTexts << text->toPlainText();
        if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item)) axisTexts << text->text();
    }
    EXPECT_TRUE(axisTexts.join(u' ').contains(QStringLiteral("2025-"))) << axisTexts.join(u' ').toStdString();
    for (const QString &text : axisTexts)
        for (const QChar c : text) EXPECT_FALSE(c >= QChar(0x0660) && c <= QChar(0x0669)) << text.toStdString();
    EXPECT_EQ(host.text("practice_summary"), QStringLiteral("أيام السلسلة الحالية: 3 • 50 مسألة في 30 يومًا"));
    EXPECT_EQ(host.text("exam_cell_0_0"), QStringLiteral("2025-03-29"));
}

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

class RecordingOpener : public FileOpener {
public:
    bool open(const QString &path, QString *) override
    {
        opened.push_back(path);
        return true;
    }
    std::vector<QString> opened;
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
    WorksheetExport::setLocationsForTesting(where);
    auto opener = std::make_shared<RecordingOpener>();
    auto previous = FileOpener::setCurrent(opener);

    for (bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        if (arabic) setArabic();
        auto *screen = open();
        host.click("progress_print_button");
        ASSERT_EQ(opener->opened.size(), arabic ? 2u : 1u);
        const QString path = opener->opened.back();
        EXPECT_EQ(QFileInfo(path).dir().dirName(), QStringLiteral("worksheets"));
        EXPECT_EQ(QFileInfo(path).fileName(),
                  ProgressScreen::pdfFileName(kToday.millisecondsSinceEpoch()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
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

}  // namespace
}  // namespace tessaro
