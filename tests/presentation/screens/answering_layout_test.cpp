// Every screen where a question is answered on the soroban, at the sizes of common laptop
// screens and in both languages: the whole question, the soroban with its digit chips and
// the answer button are in sight without scrolling; a new question is shown from its
// first row; and the soroban stays where it is when the feedback line appears.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "data/curriculum_data.h"
#include "domain/models/exam_config.h"
#include "domain/models/user_profile.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/screen_widget.h"
#include "presentation/screens/activities/activities_hub_screen.h"
#include "presentation/screens/championship/championship_screen.h"
#include "presentation/screens/exams/exam_runner_screen.h"
#include "presentation/screens/practice/practice_center_screen.h"
#include "presentation/screens/student_mode/lesson_player_screen.h"
#include "presentation/screens/training/daily_training_screen.h"
#include "presentation/screens/training/super_training_screen.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "presentation/widgets/common/vertical_math_problem_widget.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

class Home : public ScreenWidget {
public:
    void rebuild() override {}
};

// A chain of `rows` three-digit rows, alternately added and taken away, whose running
// total never drops to zero. The widest numbers a level asks for, so the tallest card.
QuestionModel chain(int rows)
{
    QuestionModel q;
    q.id = "chain";
    q.digits = 3;
    q.rows = rows;
    std::int64_t total = 0;
    for (int r = 0; r < rows; ++r) {
        const std::int64_t n = r == 0 ? 864 : (r % 2 ? -(101 + 11 * r) : 345 + r);
        q.numbers.push_back(n);
        total += n;
    }
    q.answer = total;
    return q;
}

std::vector<QuestionModel> chains(int count, int rows) { return std::vector<QuestionModel>(std::size_t(count), chain(rows)); }

const LessonModel &lastLessonOfLastLevel() { return CurriculumData::getAllLevels().back()->lessons.back(); }

struct Opened {
    ScreenWidget *screen = nullptr;
    // The answer button while the question is open.
    QString answerButton;
};

// Every screen that asks a question to be answered on the soroban, and how to open it on
// a question of a given number of rows (the build arena's question is one number).
struct AnsweringScreen {
    const char *name;
    bool hasRows;
    // Whether judging shows a feedback line under the question (the exams move straight on).
    bool showsFeedback;
    std::function<Opened(LearnerSession &, int rows)> open;
    // Judges the open question wrongly, then moves to the next question.
    std::function<void(ScreenWidget *)> next;
};

// The shown widget of that name: a rebuild may leave the old page's one, hidden, for a while.
template <typename T = QWidget>
T *visibleChild(const QWidget *root, const QString &name)
{
    for (T *child : root->findChildren<T *>(name))
        if (child->isVisible()) return child;
    return nullptr;
}

// Leaves a wrong answer where the screen reads it: a clear soroban is wrong for every
// question here, and the practice center, which does not judge an empty field, gets a
// wrong number typed.
void answerWrongly(QWidget *screen)
{
    if (auto *field = visibleChild<QLineEdit>(screen, QStringLiteral("answer_field"))) field->setText(QStringLiteral("1"));
}

void click(QWidget *root, const QString &name)
{
    // A widget placed into a shown page shows on the next pass of the event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QWidget *target = visibleChild(root, name);
    ASSERT_NE(target, nullptr) << name.toStdString();
    QTest::mouseClick(target, Qt::LeftButton);
}

const std::vector<AnsweringScreen> &answeringScreens()
{
    static const std::vector<AnsweringScreen> screens = {
        {"lesson player drill", true, true,
         [](LearnerSession &session, int rows) {
             auto *player = new LessonPlayerScreen(lastLessonOfLastLevel(), session, [] {});
             player->replaceDrillsForTesting(chains(5, rows));
             return Opened{player, QStringLiteral("check_answer_button")};
         },
         [](ScreenWidget *screen) {
             click(screen, QStringLiteral("check_answer_button"));
             click(screen, QStringLiteral("next_question_button"));
         }},
        {"practice center", true, true,
         [](LearnerSession &session, int rows) {
             auto *practice = new PracticeCenterScreen(session);
             practice->setQuestionSourceForTesting([rows](const PracticeRequest &) { return chains(5, rows); });
             return Opened{practice, QStringLiteral("check_button")};
         },
         [](ScreenWidget *screen) {
             answerWrongly(screen);
             click(screen, QStringLiteral("check_button"));
             click(screen, QStringLiteral("next_button"));
         }},
        {"daily training", true, true,
         [](LearnerSession &session, int rows) {
             return Opened{new DailyTrainingScreen(session, [rows](int count, int, RuleType) { return chains(count, rows); }),
                           QStringLiteral("answer_button")};
         },
         [](ScreenWidget *screen) {
             click(screen, QStringLiteral("answer_button"));
             click(screen, QStringLiteral("answer_button"));
         }},
        {"super training", true, true,
         [](LearnerSession &session, int rows) {
             return Opened{new SuperTrainingScreen(session,
                                                   [rows](int count, int, RuleType, std::optional<int>,
                                                          std::optional<int>, std::optional<int>) {
                                                       return chains(count, rows);
                                                   }),
                           QStringLiteral("answer_button")};
         },
         [](ScreenWidget *screen) {
             click(screen, QStringLiteral("answer_button"));
             click(screen, QStringLiteral("answer_button"));
         }},
        {"activities build arena", false, true,
         [](LearnerSession &session, int) {
             auto *hub = new ActivitiesHubScreen(session);
             hub->seedRandomForTesting(7);
             return Opened{hub, QStringLiteral("check_answer_button")};
         },
         [](ScreenWidget *screen) {
             auto *hub = static_cast<ActivitiesHubScreen *>(screen);
             auto *target = visibleChild<QLabel>(hub, QStringLiteral("target_number_label"));
             ASSERT_NE(target, nullptr);
             auto *soroban = hub->findChild<SorobanWidget *>();
             soroban->abacusState().setNumber(target->text().toLongLong());
             click(screen, QStringLiteral("check_answer_button"));
             hub->_onNextRoundDue();
         }},
        {"exam runner", true, false,
         [](LearnerSession &session, int rows) {
             auto *runner = new ExamRunnerScreen(examCatalogue(10).at(2), true, session, [] {});
             runner->replaceQuestionsForTesting(chains(5, rows));
             return Opened{runner, QStringLiteral("submit_button")};
         },
         [](ScreenWidget *screen) { click(screen, QStringLiteral("submit_button")); }},
        {"championship final round", true, false,
         [](LearnerSession &session, int rows) {
             auto *runner = new ExamRunnerScreen(championshipRoundConfig(6, 10), true, session, [] {});
             runner->replaceQuestionsForTesting(chains(5, rows));
             return Opened{runner, QStringLiteral("submit_button")};
         },
         [](ScreenWidget *screen) { click(screen, QStringLiteral("submit_button")); }},
    };
    return screens;
}

QRect inWindow(const QWidget *widget) { return {widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()}; }

// The visible part of the page that scrolls `widget`, in window coordinates.
QRect visiblePageOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
        if (area && area->viewport() == w) return inWindow(w).intersected(widget->window()->rect());
    }
    return widget->window()->rect();
}

class AnsweringLayoutTest : public testing::AppTest {
protected:
    void open(const AnsweringScreen &screen, int rows, QSize size)
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        stack = new NavigationStack(window.get());
        layout->addWidget(stack);
        stack->push(new Home);
        const Opened opened = screen.open(*session, rows);
        shown = opened.screen;
        answerButton = opened.answerButton;
        stack->push(shown);
        window->setLayoutDirection(QApplication::layoutDirection());
        window->resize(size);
        window->show();
        settle();
        reachQuestion(screen);
        settle();
    }

    void reachQuestion(const AnsweringScreen &screen)
    {
        const std::string name = screen.name;
        if (name == "lesson player drill") click(shown, QStringLiteral("step_chip_%1").arg(LessonPlayerScreen::kGuidedStep));
        if (name == "practice center") click(shown, QStringLiteral("start_button"));
        if (name == "activities build arena") {
            click(shown, QStringLiteral("category_chip_abacus_games"));
            click(shown, QStringLiteral("game_card_build_the_number"));
        }
    }

    static void settle()
    {
        // Layouts finish through posted events; a page built in a rebuild lays out on the next pass.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }

    [[nodiscard]] SorobanWidget *soroban() const
    {
        for (SorobanWidget *s : shown->findChildren<SorobanWidget *>())
            if (s->isVisible()) return s;
        return nullptr;
    }

    // The question's rows as shown: the row labels of the visible problem, or the build
    // arena's target number.
    [[nodiscard]] std::vector<QWidget *> questionRows() const
    {
        std::vector<QWidget *> rows;
        for (auto *problem : shown->findChildren<VerticalMathProblemWidget *>()) {
            if (!problem->isVisible()) continue;
            for (int r = 0;; ++r) {
                auto *row = problem->findChild<QLabel *>(QStringLiteral("problem_number_%1").arg(r));
                if (!row) break;
                rows.push_back(row);
            }
        }
        if (rows.empty())
            if (auto *target = visibleChild<QLabel>(shown, QStringLiteral("target_number_label"))) rows.push_back(target);
        return rows;
    }

    void expectInSight(const QWidget *widget, const char *what) const
    {
        ASSERT_NE(widget, nullptr) << what;
        EXPECT_TRUE(widget->isVisible()) << what;
        const QRect rect = inWindow(widget);
        const QRect visible = visiblePageOf(widget);
        EXPECT_TRUE(visible.contains(rect)) << what << ": (" << rect.x() << ", " << rect.y() << ") " << rect.width()
                                            << "x" << rect.height() << " outside (" << visible.x() << ", "
                                            << visible.y() << ") " << visible.width() << "x" << visible.height();
    }

    std::unique_ptr<QWidget> window;
    NavigationStack *stack = nullptr;
    ScreenWidget *shown = nullptr;
    QString answerButton;
};

struct Size {
    QSize size;
    const char *name;
};
constexpr Size kLaptops[] = {{{1280, 800}, "1280x800"}, {{1366, 768}, "1366x768"}};

TEST_F(AnsweringLayoutTest, QuestionSorobanAndAnswerButtonAreInSightWithoutScrolling)
{
    session->update([&](UserProfile &learner) { learner.currentLevel = 10; });
    for (const bool arabic : {false, true}) {
        if (arabic) setArabic();
        for (const AnsweringScreen &screen : answeringScreens()) {
            for (const int rows : screen.hasRows ? std::vector<int>{6, 8} : std::vector<int>{1}) {
                for (const Size &laptop : kLaptops) {
                    SCOPED_TRACE(std::string(screen.name) + ", " + std::to_string(rows) + " rows, " + laptop.name +
                                 (arabic ? ", Arabic" : ", English"));
                    open(screen, rows, laptop.size);
                    const std::vector<QWidget *> shownRows = questionRows();
                    ASSERT_EQ(static_cast<int>(shownRows.size()), screen.hasRows ? rows : 1);
                    for (const QWidget *row : shownRows) expectInSight(row, "question row");
                    expectInSight(soroban(), "soroban with its digit chips");
                    expectInSight(visibleChild(shown, answerButton), "answer button");
                }
            }
        }
    }
}

TEST_F(AnsweringLayoutTest, NextQuestionIsShownFromItsFirstRow)
{
    session->update([&](UserProfile &learner) { learner.currentLevel = 10; });
    for (const AnsweringScreen &screen : answeringScreens()) {
        SCOPED_TRACE(screen.name);
        // Short enough that the page scrolls.
        open(screen, 8, {600, 560});
        QScrollBar *bar = nullptr;
        for (QWidget *w = soroban(); w && !bar; w = w->parentWidget())
            if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) bar = area->verticalScrollBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_GT(bar->maximum(), 0) << "the page must scroll for this test to tell";
        bar->setValue(bar->maximum());
        screen.next(shown);
        settle();
        const std::vector<QWidget *> rows = questionRows();
        ASSERT_FALSE(rows.empty());
        expectInSight(rows.front(), "first row of the next question");
    }
}

TEST_F(AnsweringLayoutTest, SorobanStaysPutWhenTheFeedbackLineAppears)
{
    session->update([&](UserProfile &learner) { learner.currentLevel = 10; });
    for (const bool arabic : {false, true}) {
        if (arabic) setArabic();
        for (const AnsweringScreen &screen : answeringScreens()) {
            if (!screen.showsFeedback) continue;
            for (const QSize size : {QSize(1280, 800), QSize(1366, 768), QSize(600, 900)}) {
                SCOPED_TRACE(std::string(screen.name) + ", " + std::to_string(size.width()) + "x" +
                             std::to_string(size.height()) + (arabic ? ", Arabic" : ", English"));
                open(screen, 6, size);
                const QRect before = inWindow(soroban());
                answerWrongly(shown);
                click(shown, answerButton);
                settle();
                const QLabel *feedback = visibleChild<QLabel>(shown, QStringLiteral("feedback_label"));
                ASSERT_NE(feedback, nullptr);
                EXPECT_FALSE(feedback->text().isEmpty());
                ASSERT_NE(soroban(), nullptr);
                EXPECT_EQ(inWindow(soroban()).topLeft(), before.topLeft());
            }
        }
    }
}

}  // namespace
}  // namespace tessaro
