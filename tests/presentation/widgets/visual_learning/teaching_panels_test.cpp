/*
 * Checks what a learner sees in the teaching panels: column counts, wording in English and Arabic,
 * and the colour of painted beads. The widget tests run on the application fixture, which starts
 * in English, and build their panels after the language is chosen, since the expected texts follow
 * the language current at that moment. Widgets are looked up by object name, so these names are
 * part of what the tests rely on. The diagram and digit text tests call plain functions without
 * the fixture. Pictures are judged by sampling pixels at positions taken from the bead geometry
 * functions.
 */
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include "presentation/frame/responsive_grid.h"
#include "presentation/frame/text_label.h"
#include "presentation/widgets/abacus/soroban_painter.h"
#include "presentation/widgets/visual_learning/abacus_anatomy_illustration.h"
#include "presentation/widgets/visual_learning/abacus_specs_and_tools_widget.h"
#include "presentation/widgets/visual_learning/correct_vs_wrong_widget.h"
#include "presentation/widgets/visual_learning/finger_technique_illustration.h"
#include "presentation/widgets/visual_learning/illustration_parts.h"
#include "presentation/widgets/visual_learning/number_formation_illustration.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

using TeachingPanelTest = testing::AppTest;

// Green must lead red by more than 60 and blue by more than 30, so shades may vary: (16, 185, 129)
// passes with leads of 169 and 56, while a neutral grey has leads of 0.
bool isGreen(const QColor &c) { return c.green() - c.red() > 60 && c.green() - c.blue() > 30; }
// Any light colour without a clear green lead counts, white included. No colour satisfies both
// tests, because green needs a lead over red above 60 and grey one below 30.
bool isGrey(const QColor &c) { return std::min({c.red(), c.green(), c.blue()}) > 140 && c.green() - c.red() < 30; }

// One expectation: a grid of the given width, in pixels, has this many columns and tiles whose
// width divided by height is the ratio. The width is the grid's own, not the panel's.
struct GridCase {
    std::string panel;
    int width;
    int columns;
    qreal ratio;
};

TEST_F(TeachingPanelTest, GridsChooseColumnsByTheWidthTheyHave)
{
    // The widths sit on both sides of each switch. The tools grid has three columns from 651 and
    // two from 421; the finger grid has three from 701 and two from 461. At 650, 420, 700 and 460
    // the smaller count still holds.
    const std::vector<GridCase> cases = {
        {"tools", 700, 3, 1.6},   {"tools", 651, 3, 1.6},   {"tools", 650, 2, 1.7},   {"tools", 500, 2, 1.7},
        {"tools", 421, 2, 1.7},   {"tools", 420, 1, 1.7},   {"tools", 400, 1, 1.7},   {"fingers", 720, 3, 1.75},
        {"fingers", 701, 3, 1.75}, {"fingers", 700, 2, 1.85}, {"fingers", 500, 2, 1.85}, {"fingers", 461, 2, 1.85},
        {"fingers", 460, 1, 2.2}, {"fingers", 400, 1, 2.2},
    };
    AbacusSpecsAndToolsWidget tools;
    FingerTechniqueIllustration fingers;
    // Both panels are shown once and then resized for case after case, so the grids must also
    // rearrange themselves correctly when they go from one width to another.
    for (QWidget *panel : {static_cast<QWidget *>(&tools), static_cast<QWidget *>(&fingers)}) {
        panel->resize(1000, 900);
        panel->show();
    }
    for (const GridCase &c : cases) {
        SCOPED_TRACE(c.panel + " at " + std::to_string(c.width));
        QWidget *panel = c.panel == "tools" ? static_cast<QWidget *>(&tools) : static_cast<QWidget *>(&fingers);
        ResponsiveGrid *grid = c.panel == "tools" ? tools.featuresGrid() : fingers.techniquesGrid();
        // Give the grid itself exactly the width of the case.
        const int around = panel->width() - grid->width();
        // What surrounds the grid is taken to be as wide after the resize as before it. With a
        // panel of 1000 and a grid of 960, the case 651 needs a panel of 691. The assertion below
        // stops the test if that does not hold.
        panel->resize(c.width + around, 2000);
        ASSERT_EQ(grid->width(), c.width);

        EXPECT_EQ(grid->columnCount(), c.columns);
        // Tiles of one column share their left edge, so the number of different x values is the
        // number of columns really laid out, checked apart from the count the grid reports.
        std::set<int> columnsSeen;
        for (int i = 0; i < grid->count(); ++i) columnsSeen.insert(grid->tileAt(i)->x());
        EXPECT_EQ(static_cast<int>(columnsSeen.size()), c.columns);
        // Tiles keep their shape; finger cards only grow when a narrow card wraps a text.
        const QWidget *tile = grid->tileAt(0);
        // One pixel is left for rounding to whole heights. A finger card 210 wide at ratio 1.75
        // should be 120 high, so 119 or more passes; a tool tile must also not be higher than one
        // pixel above its target.
        if (c.panel == "tools")
            EXPECT_NEAR(tile->height(), tile->width() / c.ratio, 1.0);
        else
            EXPECT_GE(tile->height(), tile->width() / c.ratio - 1.0);
    }
}

// The strip and the formula of every technique card: before, action, after, formula.
std::vector<QString> techniqueTexts()
{
    // A new panel for each call, so the texts come in the language set just before it. It is never
    // shown, because only the labels' texts are read. Four texts are added per card, so text k of
    // card i is at index i * 4 + k.
    FingerTechniqueIllustration panel;
    std::vector<QString> texts;
    for (int i = 0; i < 6; ++i) {
        const auto *card = panel.findChild<QWidget *>(QStringLiteral("technique_%1").arg(i));
        // An ASSERT cannot be used in a function that returns a value. A missing card is reported
        // and skipped instead, and the callers' check for 24 texts then stops them before they
        // index a shorter list.
        EXPECT_NE(card, nullptr);
        if (!card) continue;
        for (const char *name : {"strip_before", "strip_action", "strip_after"})
            texts.push_back(card->findChild<ElidedLabel *>(QString::fromLatin1(name))->text());
        texts.push_back(card->findChild<QLabel *>(QStringLiteral("technique_formula"))->text());
    }
    return texts;
}

bool hasArabicLetter(const QString &text)
{
    // Digits, plus signs, dots and the invisible direction marks belong to no single script, so
    // "+1..4" alone does not count as Arabic; one Arabic letter is enough.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

// The strips speak the interface's language; a sum such as "+1..4" keeps its written
// order inside an Arabic line, isolated left to right.
TEST_F(TeachingPanelTest, FingerStripsSpeakTheInterfaceLanguageAndKeepSumsAsWritten)
{
    const std::vector<QString> english = techniqueTexts();
    ASSERT_EQ(english.size(), 24u);
    for (const QString &text : english) EXPECT_FALSE(hasArabicLetter(text)) << text.toStdString();
    // Indexes 2 and 3 are the last strip part and the formula of the first card.
    EXPECT_EQ(english[2], QStringLiteral("+1..4 (awake)"));
    EXPECT_EQ(english[3], QStringLiteral("+1, +2, +3, +4"));

    setArabic();
    const std::vector<QString> arabic = techniqueTexts();
    ASSERT_EQ(arabic.size(), 24u);
    // Every card's strip has Arabic words in it.
    for (std::size_t card = 0; card < 6; ++card)
        EXPECT_TRUE(hasArabicLetter(arabic[card * 4] + arabic[card * 4 + 1] + arabic[card * 4 + 2])) << card;
    // U+2066 opens a left-to-right isolate and U+2069 closes it. Without the pair, the
    // right-to-left line around the sum could reorder its signs and numbers. The strip part only
    // starts with the isolated sum, as words follow it, while the formula below is isolated as a
    // whole.
    const QString isolated = QChar(0x2066) + QStringLiteral("+1..4") + QChar(0x2069);
    EXPECT_TRUE(arabic[2].startsWith(isolated)) << arabic[2].toStdString();
    EXPECT_EQ(arabic[3], QChar(0x2066) + QStringLiteral("+1, +2, +3, +4") + QChar(0x2069));
}

TEST_F(TeachingPanelTest, StripTextsStayWholeInNarrowCards)
{
    // The narrowest widths of three and of two columns, a narrow window's two columns, and
    // one column.
    for (const bool arabic : {false, true}) {
        // English has to come first: the fixture starts in it and nothing in this loop switches
        // back from Arabic.
        if (arabic) setArabic();
        for (const int width : {461, 472, 490, 520, 701, 720, 400}) {
            SCOPED_TRACE(std::string(arabic ? "Arabic" : "English") + " at " + std::to_string(width));
            FingerTechniqueIllustration panel;
            panel.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
            panel.resize(1000, 2000);
            panel.show();
            // Measured anew for each panel, because the language and direction may change what
            // lies around the grid.
            const int around = panel.width() - panel.techniquesGrid()->width();
            panel.resize(width + around, 2000);
            ASSERT_EQ(panel.techniquesGrid()->width(), width);
            for (int i = 0; i < 6; ++i) {
                const auto *card = panel.findChild<QWidget *>(QStringLiteral("technique_%1").arg(i));
                ASSERT_NE(card, nullptr);
                for (const char *name : {"strip_before", "strip_action", "strip_after"}) {
                    const auto *part = card->findChild<ElidedLabel *>(QString::fromLatin1(name));
                    SCOPED_TRACE(part->text().toStdString());
                    // The label may show a shortened form of its text; equality means that nothing
                    // was cut off.
                    EXPECT_EQ(part->shownText(), part->text());
                    // Whole, at its own size, and inside its card: a part that does not fit
                    // beside the others goes to the next line instead of shrinking.
                    EXPECT_GE(part->fontInfo().pixelSize(), 11);
                    // The part may sit inside nested containers, so its corner is mapped to the
                    // card's coordinates before the whole rectangle is compared. A part wrapped to
                    // a further line fails here if the card did not grow with it.
                    const QRect inCard(part->mapTo(card, QPoint(0, 0)), part->size());
                    EXPECT_TRUE(card->rect().contains(inCard)) << inCard.top() << "+" << inCard.height() << " in " << card->height();
                }
            }
        }
    }
}

TEST_F(TeachingPanelTest, EveryPanelSpeaksTheCurrentLanguage)
{
    // Holds a factory rather than a finished widget, so that the same row can build its panel once
    // in each language, after the switch.
    struct Case {
        std::function<QWidget *()> make;
        QString english;
        QString arabic;
    };
    // The eight texts are mere fillers: this test reads only the panel's heading, which does not
    // come from them.
    const auto compare = [] {
        return new CorrectVsWrongWidget(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                        QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"),
                                        QStringLiteral("g"), QStringLiteral("h"));
    };
    const std::vector<Case> cases = {
        {[] { return new AbacusAnatomyIllustration; }, QStringLiteral("Abacus Anatomy Visual Guide"),
         QStringLiteral("التشريح البصري للعداد (Abacus Anatomy)")},
        {[] { return new AbacusSpecsAndToolsWidget; }, QStringLiteral("Required Tools Kit Before Starting"),
         QStringLiteral("حقيبة الأدوات المطلوبة قبل بدء الدراسة")},
        {[] { return new FingerTechniqueIllustration; }, QStringLiteral("Finger Mechanics Visual Reference"),
         QStringLiteral("القواعد الحركية الكبرى للأصابع (Finger Mechanics)")},
        {compare, QStringLiteral("Visual Comparison: Correct vs. Common Mistake"),
         QStringLiteral("مقارنة بصرية: الحركة الصحيحة مقابل الخطأ الشائع")},
        {[] { return new NumberFormationIllustration; }, QStringLiteral("Number Formation Visualizer (0 to 9)"),
         QStringLiteral("المختبر البصري لتكوين الأرقام (0 إلى 9)")},
    };
    for (const bool arabic : {false, true}) {
        if (arabic) setArabic();
        for (const Case &c : cases) {
            SCOPED_TRACE((arabic ? c.arabic : c.english).toStdString());
            // The factory hands over a panel without a parent, so it is owned here and deleted at
            // the end of each round. The title found below belongs to it and goes with it.
            std::unique_ptr<QWidget> panel(c.make());
            const auto *title = panel->findChild<QLabel *>(QStringLiteral("panel_title"));
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->text(), arabic ? c.arabic : c.english);
        }
    }
}

TEST_F(TeachingPanelTest, ComparisonShowsTheGivenTextsCorrectOnTheReadingSide)
{
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "Arabic" : "English");
        if (arabic) setArabic();
        QWidget page;
        // The panel is given no direction of its own and takes it from the page, as a child widget
        // does.
        page.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        // The texts go in as pairs, Arabic before English: title and explanation of the correct
        // box, then the same for the wrong one. The page is the parent and deletes the panel.
        auto *panel = new CorrectVsWrongWidget(
            QStringLiteral("صحيح"), QStringLiteral("Right"), QStringLiteral("شرح صحيح"), QStringLiteral("Why right"),
            QStringLiteral("خطأ"), QStringLiteral("Wrong"), QStringLiteral("شرح الخطأ"), QStringLiteral("Why wrong"),
            &page);
        page.resize(700, 400);
        panel->resize(700, 400);
        page.show();
        const auto *correct = panel->findChild<QWidget *>(QStringLiteral("correct_box"));
        const auto *wrong = panel->findChild<QWidget *>(QStringLiteral("wrong_box"));
        ASSERT_TRUE(correct && wrong);
        auto text = [](const QWidget *box, const char *name) {
            return box->findChild<QLabel *>(QString::fromLatin1(name))->text();
        };
        EXPECT_EQ(text(correct, "title"), arabic ? QStringLiteral("صحيح") : QStringLiteral("Right"));
        EXPECT_EQ(text(correct, "explanation"), arabic ? QStringLiteral("شرح صحيح") : QStringLiteral("Why right"));
        EXPECT_EQ(text(wrong, "title"), arabic ? QStringLiteral("خطأ") : QStringLiteral("Wrong"));
        EXPECT_EQ(text(wrong, "explanation"), arabic ? QStringLiteral("شرح الخطأ") : QStringLiteral("Why wrong"));
        // The correct box comes first in reading order, so it has the smaller x in English and the
        // larger one in Arabic.
        EXPECT_EQ(correct->x() < wrong->x(), !arabic);
        EXPECT_NEAR(correct->width(), wrong->width(), 1);
    }
}

TEST(AnatomyDiagramTest, ShowsEightOnTheMiddleRodAtEveryWidth)
{
    for (const qreal width : {300.0, 640.0, 1200.0}) {
        SCOPED_TRACE(width);
        const QSizeF size(width, 220);
        // Each rod is read as an abacus digit: an active upper bead adds 5 and an active lower one
        // adds 1. The middle rod gives 5 + 1 + 1 + 1 = 8 and the other four stay at 0. Rod numbers
        // index this list, so they must run from 0 to 4.
        std::vector<int> digits(5, 0);
        for (const AnatomyBead &bead : anatomyDiagramBeads(size))
            if (bead.active) digits[static_cast<std::size_t>(bead.rod)] += bead.upper ? 5 : 1;
        EXPECT_EQ(digits, (std::vector<int>{0, 0, 8, 0, 0}));

        QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
        // A new image holds undefined pixels, so it needs a known background before anything is
        // drawn or sampled.
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the pixels are read.
            QPainter painter(&image);
            paintAnatomyDiagram(painter, QRectF(QPointF(0, 0), size));
        }
        for (const AnatomyBead &bead : anatomyDiagramBeads(size)) {
            // The whole bead, not just its centre, must keep more than 20 pixels from both sides,
            // which is tightest at width 300.
            EXPECT_GT(bead.center.x() - bead.size.width() / 2, 20);
            EXPECT_LT(bead.center.x() + bead.size.width() / 2, width - 20);
            const QColor colour = image.pixelColor(bead.center.toPoint() + QPoint(3, 0));
            // Works both ways: an active bead must be green and a resting one must not be,
            // whatever other colour it has.
            EXPECT_EQ(isGreen(colour), bead.active) << colour.name().toStdString();
        }
    }
}

TEST(AnatomyDiagramTest, FrameBarsLieOverTheRodEndsAndTheLowestBeads)
{
    const QColor frame(0x33, 0x41, 0x55);
    for (const qreal width : {300.0, 640.0, 1200.0}) {
        SCOPED_TRACE(width);
        const QSizeF size(width, 220);
        QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            paintAnatomyDiagram(painter, QRectF(QPointF(0, 0), size));
        }
        for (const AnatomyBead &bead : anatomyDiagramBeads(size)) {
            // The lower beads are enough to give a column on every rod; several beads of one rod
            // simply repeat the check.
            if (bead.upper) continue;
            SCOPED_TRACE("rod " + std::to_string(bead.rod));
            const int x = static_cast<int>(bead.center.x());
            // The top bar where the rod starts, the bottom bar where the rod ends and the
            // lowest bead rests.
            for (const int y : {20, 200})
                EXPECT_EQ(image.pixelColor(x, y).name().toStdString(), frame.name().toStdString()) << "y " << y;
        }
    }
}

TEST(DigitTextsTest, FormulaAndExplanationInBothLanguages)
{
    // The texts are kept as UTF-8 bytes and converted when compared, so the Arabic ones survive
    // whatever the system's own encoding is.
    struct Case {
        int digit;
        const char *formulaEn;
        const char *formulaAr;
        const char *explanationEn;
        const char *explanationAr;
    };
    // One digit for each form of the text: no bead, lower beads only, the upper bead only, and
    // both together, where 9 becomes 5 + 4.
    const std::vector<Case> cases = {
        {0, "Zero (0)", "صفر (خامل)",
         "Zero: All beads resting away from the beam (Clear neutral zero state with large gap around beam).",
         "الصفر: جميع الخرزات بعيدة عن العارضة (العداد في وضع التصفير والراحة الكاملة مع فراغ واضح حول العارضة)."},
        {3, "3 Earth", "3 سفلية",
         "Number 3: 3 lower bead(s) pushed UP to touch the beam with thumb; remaining beads rest down.",
         "العدد 3: تم رفع 3 خرزات سفلية بالإبهام لأعلى لتلمس العارضة، وباقي الخرزات مستقرة في الأسفل."},
        {5, "5 Heaven", "5 علوية",
         "Number 5: Upper heaven bead pushed DOWN to touch the beam with index; lower beads rest down.",
         "العدد 5: تم إنزال خرزة السماء العلوية بالسبابة لتلمس العارضة، وجميع الخرزات السفلية مستقرة في الأسفل."},
        {9, "5 + 4", "5 + 4",
         "Number 9: Heaven bead (5) + 4 lower bead(s) pinched together to touch the beam simultaneously.",
         "العدد 9: خرزة السماء (5) + 4 خرزات سفلية مضمومة معًا نحو العارضة بحركة القرص المتزامنة."},
    };
    for (const char *language : {"en", "ar"}) {
        AppLocale::setLocale(QString::fromLatin1(language));
        const bool arabic = AppLocale::isArabic();
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(c.digit));
            EXPECT_EQ(digitFormula(c.digit), QString::fromUtf8(arabic ? c.formulaAr : c.formulaEn));
            EXPECT_EQ(digitExplanation(c.digit), QString::fromUtf8(arabic ? c.explanationAr : c.explanationEn));
        }
    }
    // No fixture puts the language back here, and a later test could otherwise start in Arabic.
    // The checks above are EXPECTs, so a failed one still lets the run get this far.
    AppLocale::setLocale(QStringLiteral("en"));
}

// Which beads of the rod showing `digit` are green, upper first, read from its picture.
std::vector<bool> greenBeads(QWidget *rod, int digit)
{
    const QImage image = rod->grab().toImage();
    // The space left over is split evenly between both sides: a rod widget 140 wide has a frame of
    // (140 - 108) / 2 = 16. The same thickness is used for the top.
    const qreal frame = (rod->width() - 108) / 2.0;  // the painter gets 108 × 228 inside the frame
    std::vector<bool> green;
    for (const SorobanBead &bead : singleRodBeads(digit, QSizeF(108, 228))) {
        // Bead positions are relative to the painted area, so the frame is added to both
        // coordinates. The sample is taken 6 pixels above the bead's centre.
        const QPointF upperHalf = bead.center + QPointF(frame, frame - 6);
        const QColor colour = image.pixelColor(upperHalf.toPoint());
        // A colour that is neither green nor grey shows that the sample hit something unexpected,
        // which would otherwise pass silently as a resting bead.
        EXPECT_TRUE(isGreen(colour) || isGrey(colour)) << colour.name().toStdString();
        green.push_back(isGreen(colour));
    }
    return green;
}

TEST_F(TeachingPanelTest, NumberFormationOpensOnZeroAndShowsTheChosenDigit)
{
    NumberFormationIllustration panel;
    panel.resize(700, 600);
    panel.show();
    auto *rod = panel.findChild<QWidget *>(QStringLiteral("formation_rod"));
    // Looks the label up on each call, so it returns the text as it is now, before or after a
    // click.
    auto text = [&panel](const char *name) { return panel.findChild<QLabel *>(QString::fromLatin1(name))->text(); };
    ASSERT_NE(rod, nullptr);

    EXPECT_EQ(panel.selectedDigit(), 0);
    EXPECT_TRUE(panel.findChild<QAbstractButton *>(QStringLiteral("digit_chip_0"))->isChecked());
    EXPECT_EQ(text("formation_formula"), QStringLiteral("Zero (0)"));
    EXPECT_EQ(greenBeads(rod, 0), (std::vector<bool>{false, false, false, false, false}));

    // The click is delivered before the call returns, so the new state can be checked at once
    // without running an event loop.
    QTest::mouseClick(panel.findChild<QAbstractButton *>(QStringLiteral("digit_chip_7")), Qt::LeftButton);
    EXPECT_EQ(panel.selectedDigit(), 7);
    EXPECT_TRUE(panel.findChild<QAbstractButton *>(QStringLiteral("digit_chip_7"))->isChecked());
    // Choosing a digit must also release the one chosen before, so that a single chip stays
    // marked.
    EXPECT_FALSE(panel.findChild<QAbstractButton *>(QStringLiteral("digit_chip_0"))->isChecked());
    EXPECT_EQ(text("formation_digit"), QStringLiteral("7"));
    EXPECT_EQ(text("formation_formula"), QStringLiteral("5 + 2"));
    EXPECT_EQ(text("formation_explanation"),
              QStringLiteral("Number 7: Heaven bead (5) + 2 lower bead(s) pinched together to touch the beam "
                             "simultaneously."));
    // The upper bead and two lower beads at the beam, two lower beads resting.
    EXPECT_EQ(greenBeads(rod, 7), (std::vector<bool>{true, true, true, false, false}));
}

}  // namespace
}  // namespace tessaro
