// The shared accuracy badge: its percentage, its colour band with the band's icon, and
// its text in both languages.

#include <QLabel>

#include <gtest/gtest.h>

#include "presentation/frame/glyph_icon.h"
#include "presentation/widgets/common/accuracy_badge.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

using Band = AccuracyBadge::Band;

// Looks inside the badge by object name, so the tests see what is displayed and not only what the
// accessors return. A missing child yields a marker text, which fails as a readable mismatch
// instead of a null pointer crash.
class AccuracyBadgeTest : public testing::AppTest {
protected:
    static QString shownText(const AccuracyBadge &badge)
    {
        auto *label = badge.findChild<QLabel *>(QStringLiteral("accuracy_text"));
        return label ? label->text() : QStringLiteral("<no label>");
    }
    static QString shownGlyph(const AccuracyBadge &badge)
    {
        auto *icon = badge.findChild<GlyphIcon *>(QStringLiteral("accuracy_icon"));
        return icon ? icon->glyph() : QStringLiteral("<no icon>");
    }
};

// The bands meet between 49 and 50 and between 79 and 80: red up to 49, amber from 50 to 79, green
// from 80. The band follows the rounded percentage, and the label shows that same whole number.
// With no answers there is nothing to divide by, and the result is fixed at 100.
TEST_F(AccuracyBadgeTest, PercentRoundsHalvesUpAndPicksTheBandAtItsEdges)
{
    struct Case {
        int correct;
        int answered;
        int percent;
        Band band;
        // UTF-8 text, hence the fromUtf8() in the comparison.
        const char *glyph;
    };
    const Case cases[] = {
        {0, 0, 100, Band::green, "✔"},  // nothing answered yet is not a failure
        {4, 5, 80, Band::green, "✔"},  {1, 3, 33, Band::red, "⚠"},      {1, 2, 50, Band::amber, "◔"},
        {2, 3, 67, Band::amber, "◔"},  {79, 100, 79, Band::amber, "◔"}, {49, 100, 49, Band::red, "⚠"},
        {1, 8, 13, Band::red, "⚠"},    // 12.5 goes up
        {5, 8, 63, Band::amber, "◔"},  // 62.5 goes up
        {0, 4, 0, Band::red, "⚠"},     {7, 7, 100, Band::green, "✔"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.correct << "/" << c.answered);
        const AccuracyBadge badge(c.correct, c.answered, true);
        EXPECT_EQ(badge.percent(), c.percent);
        EXPECT_EQ(badge.band(), c.band);
        EXPECT_EQ(shownText(badge), QStringLiteral("Accuracy: %1%").arg(c.percent));
        EXPECT_EQ(shownGlyph(badge), QString::fromUtf8(c.glyph));
    }
}

// For 23 of 40, dividing first gives a stored value just under 0.575, so the product stays under
// 57.5 and rounds to 57. Multiplying first gives 2300 / 40, exactly 57.5, which rounds to 58. 1 of
// 8 agrees both ways because 0.125 is exact in binary.
TEST_F(AccuracyBadgeTest, TheTwoFormulasPartOnlyWhereAnExactHalfMeetsFloatingPoint)
{
    using Formula = AccuracyBadge::Formula;
    struct Case {
        int correct;
        int answered;
        int divisionFirst;
        int multiplicationFirst;
    };
    const Case cases[] = {
        {23, 40, 57, 58},  // 0.575 is a little below itself in binary
        {1, 8, 13, 13},    {5, 8, 63, 63}, {8, 10, 80, 80}, {2, 3, 67, 67},
        {0, 0, 100, 100},  {0, 9, 0, 0},   {9, 9, 100, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.correct) + " of " + std::to_string(c.answered));
        EXPECT_EQ(AccuracyBadge::accuracyPercent(c.correct, c.answered, Formula::divisionFirst), c.divisionFirst);
        EXPECT_EQ(AccuracyBadge::accuracyPercent(c.correct, c.answered, Formula::multiplicationFirst),
                  c.multiplicationFirst);
        // Checks that the formula given to the constructor reaches the text: 23 of 40 must read
        // 58%.
        AccuracyBadge badge(c.correct, c.answered, true, nullptr, Formula::multiplicationFirst);
        EXPECT_EQ(badge.text(), QStringLiteral("Accuracy: %1%").arg(c.multiplicationFirst));
    }
}

// One badge lives through all the steps, so each starts from the band the last one left. It goes
// from green through amber to red, then straight back to green.
TEST_F(AccuracyBadgeTest, SetCountsFollowsTheAnswersAcrossBands)
{
    AccuracyBadge badge(0, 0, false);
    struct Step {
        int correct;
        int answered;
        const char *text;
        Band band;
        const char *glyph;
    };
    const Step steps[] = {
        {1, 1, "Accuracy: 100%", Band::green, "✔"},
        {1, 2, "Accuracy: 50%", Band::amber, "◔"},
        {1, 3, "Accuracy: 33%", Band::red, "⚠"},
        {4, 5, "Accuracy: 80%", Band::green, "✔"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.text);
        badge.setCounts(s.correct, s.answered);
        EXPECT_EQ(shownText(badge), QString::fromUtf8(s.text));
        EXPECT_EQ(badge.band(), s.band);
        EXPECT_EQ(shownGlyph(badge), QString::fromUtf8(s.glyph));
        // No events are processed in this loop, so an old icon merely scheduled for deletion would
        // still be counted. The lookup by name in shownGlyph() could then find the wrong one.
        EXPECT_EQ(badge.findChildren<GlyphIcon *>().size(), 1) << "the old band's icon is gone";
    }
}

TEST_F(AccuracyBadgeTest, ArabicTextPutsTheWordForCorrectAfterThePercentSign)
{
    // Set before the badge is built, so its first text is already Arabic.
    setArabic();
    const AccuracyBadge badge(1, 3, true);
    EXPECT_EQ(shownText(badge), QStringLiteral("نسبة الحل: 33% صح"));
    // Ties text() to the label, so the two cannot drift apart.
    EXPECT_EQ(badge.text(), shownText(badge));
}

TEST_F(AccuracyBadgeTest, CompactFormIsSmallerThanTheFullOne)
{
    // Both show 75% in the amber band, so only the form can account for the difference in size.
    const AccuracyBadge compact(3, 4, true);
    const AccuracyBadge full(3, 4, false);
    EXPECT_LT(compact.sizeHint().height(), full.sizeHint().height());
    EXPECT_LT(compact.sizeHint().width(), full.sizeHint().width());
}

}  // namespace
}  // namespace tessaro
