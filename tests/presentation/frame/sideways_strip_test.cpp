// A strip of chips wider than its window: the wheel and a drag move it, in both reading
// directions, and a drag never presses the chip it started on while a tap still does.

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "presentation/frame/sideways_strip.h"

namespace tessaro {
namespace {

struct StripFixture {
    explicit StripFixture(Qt::LayoutDirection direction)
    {
        strip.setLayoutDirection(direction);
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        for (int i = 0; i < 12; ++i) {
            auto *chip = new QPushButton(QStringLiteral("Chip number %1").arg(i));
            chip->setMinimumWidth(120);
            layout->addWidget(chip);
            chips.push_back(chip);
        }
        strip.setWidget(row);
        strip.resize(400, 80);
        strip.show();
        QApplication::processEvents();
    }

    // The first chip fully inside the viewport, in window coordinates of the strip.
    QPushButton *visibleChip() const
    {
        for (QPushButton *chip : chips) {
            const QRect box(chip->mapTo(strip.viewport(), QPoint(0, 0)), chip->size());
            if (strip.viewport()->rect().contains(box)) return chip;
        }
        return nullptr;
    }

    SidewaysStrip strip;
    std::vector<QPushButton *> chips;
};

void wheel(QWidget *target, int deltaY)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, deltaY), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

TEST(SidewaysStripTest, TheWheelMovesTheRowOnAndBack)
{
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "rtl" : "ltr");
        StripFixture f(direction);
        QScrollBar *bar = f.strip.horizontalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        EXPECT_EQ(bar->value(), 0);
        // A wheel turned over a chip reaches the strip's viewport (events the program sends
        // itself are not passed on to parents, so the test sends it there).
        wheel(f.strip.viewport(), -120);
        EXPECT_GT(bar->value(), 0);
        const int moved = bar->value();
        wheel(f.strip.viewport(), 120);
        EXPECT_LT(bar->value(), moved);
    }
}

TEST(SidewaysStripTest, ADragMovesTheRowWithThePointerAndPressesNothing)
{
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "rtl" : "ltr");
        StripFixture f(direction);
        QScrollBar *bar = f.strip.horizontalScrollBar();
        QPushButton *chip = f.visibleChip();
        ASSERT_NE(chip, nullptr);
        QSignalSpy clicked(chip, &QPushButton::clicked);
        const QPoint start = chip->rect().center();
        const QPoint startInViewport = chip->mapTo(f.strip.viewport(), start);
        // Drag towards the row's start side: the row follows the pointer and shows what lay past its end.
        const int towardsStart = direction == Qt::RightToLeft ? 1 : -1;
        // The pointer moves over the screen; the chip under it moves with the row.
        const QPoint globalStart = chip->mapToGlobal(start);
        QTest::mousePress(chip, Qt::LeftButton, Qt::NoModifier, start);
        for (int step = 1; step <= 6; ++step) {
            const QPoint global = globalStart + QPoint(towardsStart * step * 20, 0);
            QMouseEvent move(QEvent::MouseMove, QPointF(chip->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(chip, &move);
        }
        QTest::mouseRelease(chip, Qt::LeftButton, Qt::NoModifier, chip->mapFromGlobal(globalStart + QPoint(towardsStart * 120, 0)));
        EXPECT_GT(bar->value(), 0);
        EXPECT_EQ(clicked.count(), 0);
        EXPECT_FALSE(chip->isDown());
        // The chip moved with the pointer by the distance dragged.
        EXPECT_NEAR(chip->mapTo(f.strip.viewport(), start).x() - startInViewport.x(), towardsStart * 120, 2);

        // A tap without moving still presses the chip under it.
        QPushButton *tapped = f.visibleChip();
        QSignalSpy tappedSpy(tapped, &QPushButton::clicked);
        QTest::mouseClick(tapped, Qt::LeftButton);
        EXPECT_EQ(tappedSpy.count(), 1);
    }
}

}  // namespace
}  // namespace tessaro
