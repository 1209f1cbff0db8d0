// Small shared controls: where a switch's thumb sits in each reading direction, button
// texts that must show an "&" rather than swallow it as a shortcut marker, and buttons
// that look different once disabled.

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QVBoxLayout>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/theme/app_theme.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/flow_layout.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/toggle_switch.h"
#include "support/press.h"

namespace tessaro {
namespace {

TEST(ToggleSwitchTest, ThumbSitsAtTheTrailingEndWhenOn)
{
    // thumbAtRight is the physical side, not the reading side: "on" means right in left-to-right
    // and left in right-to-left.
    struct Case {
        Qt::LayoutDirection direction;
        bool on;
        bool thumbAtRight;
    };
    const Case cases[] = {
        {Qt::LeftToRight, true, true},
        {Qt::LeftToRight, false, false},
        {Qt::RightToLeft, true, false},
        {Qt::RightToLeft, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.direction == Qt::RightToLeft ? "rtl" : "ltr") << " on=" << c.on);
        ToggleSwitch toggle;
        toggle.setLayoutDirection(c.direction);
        toggle.setChecked(c.on);
        // The switch is never shown or put in a layout, so nothing else gives it a size before
        // grab() draws it.
        toggle.resize(toggle.sizeHint());
        const QImage image = toggle.grab().toImage();
        const int y = image.height() / 2;
        // Samples the middle row 12 pixels to either side of the centre. For "on" in
        // right-to-left, the left sample must be pure white and the right one must not be.
        const QColor left = image.pixelColor(image.width() / 2 - 12, y);
        const QColor right = image.pixelColor(image.width() / 2 + 12, y);
        const QColor thumb = c.thumbAtRight ? right : left;
        const QColor track = c.thumbAtRight ? left : right;
        EXPECT_EQ(thumb, QColor(Qt::white));
        EXPECT_NE(track, QColor(Qt::white));
    }
}

TEST(ButtonStyleTest, AmpersandInAButtonTextIsShownAndMakesNoShortcut)
{
    const QString text = QStringLiteral("Reset All & Restart Setup 🔄");
    for (const ButtonStyle style : {ButtonStyle::filled, ButtonStyle::outlined, ButtonStyle::text, ButtonStyle::danger}) {
        std::unique_ptr<QPushButton> button(makeButton(text, style));
        // shownText() is what the user reads, while text() below is the raw string. Qt takes a
        // single "&" there as a shortcut marker and a doubled one as a plain ampersand.
        EXPECT_EQ(shownText(button.get()), text);
        EXPECT_TRUE(QKeySequence::mnemonic(button->text()).isEmpty());
    }
}

TEST(ElideAtWordTest, CutsAfterTheLastWholeWordThatFits)
{
    const QFont font;
    const QFontMetrics metrics(font);
    const QString ellipsis = QStringLiteral("…");
    struct Case {
        QString text;
        QString fitting;  // the longest start the width is chosen to hold, with "…"
        QString expected;
    };
    // In the first row the width has room for "3 & Lev…", yet the result ends at "3…": the half
    // word goes, and so does the "&" left hanging before it. The Arabic row keeps its last short
    // word because that is made of a letter. "Short" fits whole and gets no ellipsis.
    const Case cases[] = {
        {QStringLiteral("Recommended from Level 3 & Level 9 (Anzan)"), QStringLiteral("Recommended from Level 3 & Lev"),
         QStringLiteral("Recommended from Level 3…")},
        {QStringLiteral("ينصح به من المستوى 3 و المستوى 9 (الأنزان)"), QStringLiteral("ينصح به من المستوى 3 و الم"),
         QStringLiteral("ينصح به من المستوى 3 و…")},
        {QStringLiteral("Short"), QStringLiteral("Short"), QStringLiteral("Short")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Measured with the same font metrics that the function receives, so the cases don't
        // depend on which font the machine has.
        const int width = metrics.horizontalAdvance(c.fitting + ellipsis);
        const QString shown = elideAtWord(metrics, c.text, width);
        EXPECT_EQ(shown, c.expected);
        EXPECT_LE(metrics.horizontalAdvance(shown), width);
    }
    // One word longer than the room is the only case cut inside a word.
    const QString word = QStringLiteral("Multiplication");
    const QString shown = elideAtWord(metrics, word, metrics.horizontalAdvance(QStringLiteral("Multi…")));
    EXPECT_TRUE(shown.endsWith(ellipsis));
    // chopped(1) takes off the ellipsis, which is one character. How many letters remain is left
    // open.
    EXPECT_TRUE(word.startsWith(shown.chopped(1)));
}

TEST(ChipTest, ASqueezedChipShowsWholeWordsAndKeepsItsTextForTheReader)
{
    const QString text = QStringLiteral("Recommended from Level 3 & Level 9 (Anzan)");
    QWidget holder;
    auto *row = new QHBoxLayout(&holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto *chip = new Chip(text);
    row->addWidget(chip);
    // Half the width the chip asks for, so the layout has to squeeze it.
    holder.resize(chip->sizeHint().width() / 2, 40);
    holder.show();
    QApplication::processEvents();
    // Without a real squeeze the checks below would say nothing about shortening, so the test
    // stops here.
    ASSERT_LT(chip->width(), chip->sizeHint().width());
    EXPECT_EQ(chip->text(), text);
    const QString shown = chip->shownText();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…")));
    EXPECT_TRUE(text.startsWith(shown.chopped(1)));
    // Without the ellipsis, shown.size() - 1 characters are kept, so this index is the first one
    // dropped. For "Recommended from Level…" the size is 23 and index 22 is the space after
    // "Level"; a letter there would mean a cut inside a word.
    EXPECT_TRUE(text.at(shown.size() - 1) == QLatin1Char(' ') || !text.at(shown.size() - 1).isLetter());
    EXPECT_LE(chip->fontMetrics().horizontalAdvance(shown), chip->contentsRect().width());
    EXPECT_EQ(chip->toolTip(), text);
    EXPECT_EQ(chip->accessibleName(), text);

    // With room again the full text must come back, so the shortening has to be worked out anew
    // from the full text.
    holder.resize(chip->sizeHint().width() + 20, 40);
    QApplication::processEvents();
    EXPECT_EQ(chip->shownText(), text);
}

TEST(ButtonStyleTest, ADisabledButtonLooksDisabledInEveryVariant)
{
    for (const ButtonStyle style : {ButtonStyle::filled, ButtonStyle::outlined, ButtonStyle::text, ButtonStyle::danger}) {
        SCOPED_TRACE(static_cast<int>(style));
        QWidget holder;
        holder.setStyleSheet(AppTheme::lightTheme().styleSheet);
        QPushButton *button = makeButton(QStringLiteral("Previous"), style);
        // As a child of the holder the button picks up the theme's style sheet and is deleted
        // along with the holder.
        button->setParent(&holder);
        button->resize(160, 48);
        const QImage enabled = button->grab().toImage();
        button->setEnabled(false);
        const QImage disabled = button->grab().toImage();
        // The loops use the same coordinates in both images, so different sizes must stop the test
        // first.
        ASSERT_EQ(enabled.size(), disabled.size());
        int changed = 0;
        for (int y = 0; y < enabled.height(); ++y)
            for (int x = 0; x < enabled.width(); ++x)
                if (enabled.pixel(x, y) != disabled.pixel(x, y)) ++changed;
        // The text at least must change its colour: a handful of pixels is not enough.
        EXPECT_GT(changed, 100);
    }
}

}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {

// A row of buttons that appears after the window is up, the way a screen shows "Try again"
// and "Next" once an answer is checked: it must be laid out tall enough to be seen and
// pressed, side by side when wide and stacked when narrow, every button inside the row,
// and the first one on the reading side.
TEST(ButtonRowTest, ARowBuiltAfterTheWindowIsShownIsPaintedAndPressable)
{
    struct Case {
        // Room beyond what the two buttons need side by side; below zero they cannot.
        int slack;
        const char *first;
        Qt::LayoutDirection direction;
        bool stacked;
    };
    const Case cases[] = {
        {400, "Try the drill again", Qt::LeftToRight, false},
        {60, "Try the drill again", Qt::RightToLeft, false},
        // One text needs more than half the row: it keeps its width, the other takes the rest.
        {20, "Try this drill again with the right answer in view", Qt::LeftToRight, false},
        {-20, "Try the drill again", Qt::LeftToRight, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slack);
        QWidget window;
        window.setLayoutDirection(c.direction);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Question")));
        layout->addStretch(1);

        auto *row = new ButtonRow;
        QPushButton *again = makeButton(QString::fromLatin1(c.first), ButtonStyle::outlined);
        QPushButton *next = makeButton(QStringLiteral("Next Step"), ButtonStyle::filled);
        again->setMinimumHeight(48);
        next->setMinimumHeight(48);
        row->addButton(again);
        row->addButton(next);
        again->ensurePolished();
        next->ensurePolished();
        const QMargins margins = layout->contentsMargins();
        const int needed = again->sizeHint().width() + next->sizeHint().width() + 10;
        window.resize(needed + c.slack + margins.left() + margins.right(), 500);
        window.show();
        QCoreApplication::processEvents();
        layout->insertWidget(1, row);
        int pressed = 0;
        QObject::connect(next, &QPushButton::clicked, &window, [&pressed] { ++pressed; });

        ASSERT_TRUE(testing::press(next));
        EXPECT_EQ(pressed, 1);
        EXPECT_TRUE(testing::canPress(again));
        EXPECT_GE(next->height(), 48);
        EXPECT_GE(again->height(), 48);
        EXPECT_EQ(row->isSideBySide(), !c.stacked);
        EXPECT_EQ(next->y() != again->y(), c.stacked);
        EXPECT_TRUE(row->rect().contains(next->geometry()));
        EXPECT_TRUE(row->rect().contains(again->geometry()));
        EXPECT_FALSE(next->geometry().intersects(again->geometry()));
        EXPECT_GE(again->width(), c.stacked ? 0 : again->sizeHint().width());
        if (!c.stacked) EXPECT_EQ(again->x() < next->x(), c.direction == Qt::LeftToRight);
    }
}

}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {

// A row of chips in a flow is seen whole at any width: a chip that does not fit starts a
// new line, every chip stays inside the row, and the first one stands where reading starts.
TEST(FlowLayoutTest, ChipsWrapOntoNewLinesAndStayWhole)
{
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        for (const int width : {900, 420, 180}) {
            SCOPED_TRACE(std::to_string(width) + (direction == Qt::RightToLeft ? " rtl" : " ltr"));
            QWidget window;
            window.setLayoutDirection(direction);
            auto *column = new QVBoxLayout(&window);
            auto *row = new QWidget;
            auto *flow = new FlowLayout(row, 8);
            std::vector<QPushButton *> chips;
            for (const char *text : {"1. Prepare", "2. Explain", "3. Show", "4. Teacher Demo", "5. Guided Child"}) {
                chips.push_back(makeButton(QString::fromLatin1(text), ButtonStyle::outlined));
                flow->addWidget(chips.back());
            }
            column->addWidget(row);
            column->addStretch(1);
            window.resize(width, 600);
            window.show();
            QCoreApplication::processEvents();

            for (QPushButton *chip : chips) {
                EXPECT_TRUE(row->rect().contains(chip->geometry())) << chip->text().toStdString();
                EXPECT_GE(chip->width(), std::min(chip->sizeHint().width(), row->width()));
                EXPECT_TRUE(testing::canPress(chip));
            }
            for (std::size_t i = 0; i < chips.size(); ++i)
                for (std::size_t j = i + 1; j < chips.size(); ++j)
                    EXPECT_FALSE(chips[i]->geometry().intersects(chips[j]->geometry()));
            int lines = 1;
            for (std::size_t i = 1; i < chips.size(); ++i)
                if (chips[i]->y() > chips[i - 1]->y()) ++lines;
            EXPECT_EQ(lines, flow->lineCount(row->width()));
            EXPECT_EQ(lines > 1, width < 600);
            EXPECT_GE(row->height(), flow->heightForWidth(row->width()));
            const bool firstOnTheLeft = chips[0]->x() < chips[1]->x();
            if (chips[0]->y() == chips[1]->y()) EXPECT_EQ(firstOnTheLeft, direction == Qt::LeftToRight);
        }
    }
}

}  // namespace
}  // namespace tessaro
