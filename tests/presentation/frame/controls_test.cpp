// Small shared controls: where a switch's thumb sits in each reading direction, and
// button texts that must show an "&" rather than swallow it as a shortcut marker.

#include <QImage>
#include <QKeySequence>
#include <QPushButton>

#include <gtest/gtest.h>

#include "presentation/frame/button_style.h"
#include "presentation/frame/toggle_switch.h"

namespace tessaro {
namespace {

TEST(ToggleSwitchTest, ThumbSitsAtTheTrailingEndWhenOn)
{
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
        toggle.resize(toggle.sizeHint());
        const QImage image = toggle.grab().toImage();
        const int y = image.height() / 2;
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
        EXPECT_EQ(shownText(button.get()), text);
        EXPECT_TRUE(QKeySequence::mnemonic(button->text()).isEmpty());
    }
}

}  // namespace
}  // namespace tessaro
