/*
 * Checks how a list of signed numbers becomes sign-and-number rows, and how the widget lays those
 * rows out with a rule and an optional answer line. The row splitting is tested as a plain
 * function, without a page. The layout tests find child widgets by object name, so renaming one in
 * the widget breaks them. Geometry goes through one helper that builds a page for a direction,
 * measures the widget and destroys it, which leaves plain rectangles that can be compared between
 * English and Arabic.
 */
#include "presentation/widgets/common/vertical_math_problem_widget.h"

#include <limits>
#include <string>

#include <QLabel>
#include <QVBoxLayout>

#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

using VerticalProblemTest = testing::AppTest;

const QColor kRed(0xDC, 0x26, 0x26);
const QColor kGreen(0x16, 0xA3, 0x4A);

TEST(VerticalProblemRowsTest, SignsEveryRowButAPositiveFirst)
{
    struct Case {
        std::string name;
        std::vector<std::int64_t> numbers;
        std::vector<ProblemRow> rows;
    };
    // The sign moves out of the number text: 12, -5, 30 gives "12", then "-" with "5", then "+"
    // with "30". The smallest 64-bit value is here because its magnitude, 9223372036854775808,
    // does not fit in a signed 64-bit integer, so negating it before formatting would overflow.
    const std::vector<Case> cases = {
        {"mixed chain", {12, -5, 30}, {{"", "12"}, {"-", "5"}, {"+", "30"}}},
        {"negative first number", {-3, 4}, {{"-", "3"}, {"+", "4"}}},
        {"zero later is added", {7, 0}, {{"", "7"}, {"+", "0"}}},
        {"most negative value", {std::numeric_limits<std::int64_t>::min()}, {{"-", "9223372036854775808"}}},
        {"empty", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(verticalProblemRows(c.numbers), c.rows);
    }
    EXPECT_EQ(ProblemRow({"-", "5"}).signColor(), kRed);
    EXPECT_EQ(ProblemRow({"+", "5"}).signColor(), kGreen);
}

// Shows a problem on a page of the given direction and reads back its rows' geometry,
// relative to the problem widget.
struct Shown {
    std::vector<QRect> signs;
    std::vector<QRect> numbers;
    QRect rule;
    QRect card;
    int width = 0;
};

// Takes over the problem widget and deletes it before returning, so callers pass a fresh one from
// new and must not keep the pointer. The rectangles are copies and outlive it.
Shown show(VerticalMathProblemWidget *problem, Qt::LayoutDirection direction)
{
    QWidget page;
    page.setLayoutDirection(direction);
    auto *layout = new QVBoxLayout(&page);
    layout->addWidget(problem);
    page.resize(500, 400);
    page.show();
    // Forces the pending layout to run now; the rectangles below are read without returning to the
    // event loop.
    layout->activate();
    Shown shown;
    auto rectOf = [problem](const QWidget *w) { return QRect(w->mapTo(problem, QPoint(0, 0)), w->size()); };
    // Rows are numbered from 0 without gaps: the first index lacking a sign or a number ends the
    // loop, so the caller has to check the count.
    for (int i = 0;; ++i) {
        const auto *sign = problem->findChild<QLabel *>(QStringLiteral("problem_sign_%1").arg(i));
        const auto *number = problem->findChild<QLabel *>(QStringLiteral("problem_number_%1").arg(i));
        if (!sign || !number) break;
        shown.signs.push_back(rectOf(sign));
        shown.numbers.push_back(rectOf(number));
    }
    shown.rule = rectOf(problem->findChild<QWidget *>(QStringLiteral("problem_rule")));
    shown.card = rectOf(problem->findChild<QWidget *>(QStringLiteral("problem_card")));
    shown.width = problem->width();
    problem->setParent(nullptr);
    delete problem;
    return shown;
}

TEST_F(VerticalProblemTest, RightAlignsNumbersAboveTheRuleInBothLanguages)
{
    const Shown english = show(new VerticalMathProblemWidget({12, -5, 30}, 32), Qt::LeftToRight);
    setArabic();
    const Shown arabic = show(new VerticalMathProblemWidget({12, -5, 30}, 32), Qt::RightToLeft);

    for (const Shown *shown : {&english, &arabic}) {
        // Stops here on a wrong row count, since the loop below indexes three rows directly.
        ASSERT_EQ(shown->numbers.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(shown->numbers[i].right(), shown->numbers[0].right()) << "units under units";
            EXPECT_LT(shown->signs[i].right(), shown->numbers[i].left()) << "sign before the number";
            // With a font size of 32 the sign column is 28.8 pixels, rounded to 29.
            EXPECT_EQ(shown->signs[i].width(), qRound(0.9 * 32));
        }
        EXPECT_GT(shown->rule.top(), shown->numbers[2].bottom());
        EXPECT_LE(shown->rule.left(), shown->signs[0].left());
        EXPECT_GE(shown->rule.right(), shown->numbers[0].right());
        // A card no wider than its rows, centred.
        EXPECT_LT(shown->card.width(), shown->width / 2);
        EXPECT_NEAR(shown->card.center().x(), shown->width / 2.0, 1.0);
    }
    // The rectangles are relative to the problem widget, so equality means that the sum itself is
    // not mirrored on a right-to-left page.
    EXPECT_EQ(arabic.signs, english.signs);
    EXPECT_EQ(arabic.numbers, english.numbers);
}

TEST_F(VerticalProblemTest, AnswerLineOnlyWithAnAnswer)
{
    struct Case {
        bool showAnswer;
        std::optional<std::int64_t> answer;
        QString shown;  // empty: no answer line
    };
    // Both the flag and a value are needed for a line. 37 is the true result of 12 - 5 + 30, while
    // -7 is not, so the last case also shows that the widget prints the answer it is given rather
    // than working it out.
    for (const Case &c : {Case{true, std::nullopt, {}}, Case{false, 37, {}}, Case{true, 37, QStringLiteral("37")},
                          Case{true, -7, QStringLiteral("-7")}}) {
        SCOPED_TRACE(c.shown.toStdString());
        VerticalMathProblemWidget problem({12, -5, 30}, 32, c.showAnswer, c.answer);
        const auto *line = problem.findChild<QLabel *>(QStringLiteral("problem_answer"));
        if (c.shown.isEmpty()) {
            EXPECT_EQ(line, nullptr);
        } else {
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->text(), c.shown);
            EXPECT_TRUE(line->alignment() & Qt::AlignRight);
        }
    }
}

TEST_F(VerticalProblemTest, EmptyProblemTakesNoSpace)
{
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    // With no margins and no spacing, the label's y position equals the space taken above it, so
    // even one pixel used by the empty problem would show.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *problem = new VerticalMathProblemWidget({}, 32);
    layout->addWidget(problem);
    auto *below = new QLabel(QStringLiteral("below"));
    layout->addWidget(below);
    layout->addStretch(1);
    page.resize(400, 300);
    page.show();
    layout->activate();
    EXPECT_FALSE(problem->isVisible());
    EXPECT_EQ(below->y(), 0);
}

}  // namespace
}  // namespace tessaro
