#pragma once

// Presses only what a person could press. A test that reaches a button through
// findChild and clicks it directly proves nothing about the screen: the button may sit in
// a row laid out at zero height, behind another widget, or outside the window. These
// helpers refuse such a press and say which widget, and which ancestor hides it.
//
//   ASSERT_TRUE(press(button));              // a mouse click where the button is painted
//   ASSERT_TRUE(pressByKeyboard(button));    // Tab until it has the focus, then Enter

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "presentation/frame/sideways_strip.h"

namespace tessaro::testing {

[[nodiscard]] inline std::string describeWidget(const QWidget *widget)
{
    if (!widget) return "(null)";
    std::string text = widget->metaObject()->className();
    if (!widget->objectName().isEmpty()) text += " \"" + widget->objectName().toStdString() + "\"";
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget); button && !button->text().isEmpty())
        text += " [" + button->text().toStdString() + "]";
    return text;
}

// The part of `widget` that can be seen, in its window's coordinates: its rectangle cut by
// every ancestor's. `clipper` names the ancestor that cut it to nothing, if one did.
[[nodiscard]] inline QRect seenRect(const QWidget *widget, const QWidget **clipper = nullptr)
{
    const QWidget *window = widget->window();
    QRect seen(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *w = widget->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QRect own(w->isWindow() ? QPoint(0, 0) : w->mapTo(window, QPoint(0, 0)), w->size());
        const QRect before = seen;
        seen &= own;
        if (clipper && !before.isEmpty() && (seen.width() < 8 || seen.height() < 8)) {
            *clipper = w;
            clipper = nullptr;
        }
    }
    return seen;
}

// Why a person could not press `widget` now, or success.
[[nodiscard]] inline ::testing::AssertionResult canPress(const QWidget *widget)
{
    if (!widget) return ::testing::AssertionFailure() << "no such widget";
    const std::string name = describeWidget(widget);
    const QWidget *window = widget->window();
    if (!window->isVisible()) return ::testing::AssertionFailure() << name << ": its window is not shown";
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget())
        if (w->isHidden())
            return ::testing::AssertionFailure()
                   << name << ": hidden" << (w == widget ? std::string() : " by its ancestor " + describeWidget(w));
    if (!widget->isEnabled()) return ::testing::AssertionFailure() << name << ": disabled";
    if (widget->width() < 8 || widget->height() < 8)
        return ::testing::AssertionFailure() << name << ": laid out at " << widget->width() << "x" << widget->height();
    const QWidget *clipper = nullptr;
    const QRect seen = seenRect(widget, &clipper);
    if (seen.width() < 8 || seen.height() < 8)
        return ::testing::AssertionFailure() << name << ": only " << seen.width() << "x" << seen.height()
                                             << " px can be seen, cut by " << describeWidget(clipper);
    const QPoint centre = seen.center();
    if (!window->rect().contains(centre))
        return ::testing::AssertionFailure() << name << ": its centre lies outside the window";
    // Something painted over it (an overlay, a sibling) would take the click instead.
    const QWidget *hit = window->childAt(centre);
    if (hit && hit != widget && !widget->isAncestorOf(hit))
        return ::testing::AssertionFailure() << name << ": covered by " << describeWidget(hit);
    return ::testing::AssertionSuccess();
}

// What a person does with the wheel before pressing something below the fold.
inline void scrollIntoView(QWidget *widget)
{
    if (!widget) return;
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        // A sideways strip scrolls itself: in a right-to-left row Qt's own call misplaces it.
        if (auto *strip = qobject_cast<SidewaysStrip *>(w)) strip->showWhole(widget);
        else if (auto *area = qobject_cast<QScrollArea *>(w)) area->ensureWidgetVisible(widget, 8, 8);
    QCoreApplication::sendPostedEvents();
}

// A left click at the middle of what can be seen of `widget`, sent to its window as the
// window system would, so that the widget under the pointer is the one that gets it.
[[nodiscard]] inline ::testing::AssertionResult press(QWidget *widget)
{
    QCoreApplication::sendPostedEvents();
    scrollIntoView(widget);
    if (auto result = canPress(widget); !result) return result;
    QWidget *window = widget->window();
    const QPoint centre = seenRect(widget).center();
    if (QWindow *handle = window->windowHandle()) {
        QTest::mouseClick(handle, Qt::LeftButton, {}, centre);
    } else {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->mapFrom(window, centre));
    }
    QCoreApplication::sendPostedEvents();
    return ::testing::AssertionSuccess();
}

// A click at `point` (the widget's own coordinates), for a widget that takes taps at
// places of its own, such as the soroban's beads. The point must be where it can be seen.
[[nodiscard]] inline ::testing::AssertionResult pressAt(QWidget *widget, QPoint point)
{
    QCoreApplication::sendPostedEvents();
    // As a person scrolls the page until the place to tap is in view.
    if (widget)
        for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w); area && area->widget() && area->widget()->isAncestorOf(widget)) {
                const QPoint inPage = widget->mapTo(area->widget(), point);
                area->ensureVisible(inPage.x(), inPage.y(), 16, 16);
            }
    QCoreApplication::sendPostedEvents();
    if (auto result = canPress(widget); !result) return result;
    QWidget *window = widget->window();
    const QPoint inWindow = widget->mapTo(window, point);
    if (!seenRect(widget).contains(inWindow))
        return ::testing::AssertionFailure() << describeWidget(widget) << ": (" << point.x() << ", " << point.y()
                                             << ") is not where it can be seen";
    if (QWindow *handle = window->windowHandle()) QTest::mouseClick(handle, Qt::LeftButton, {}, inWindow);
    else QTest::mouseClick(widget, Qt::LeftButton, {}, point);
    QCoreApplication::sendPostedEvents();
    return ::testing::AssertionSuccess();
}

// Tab from wherever the focus is until `widget` has it. Fails when Tab goes all the way
// round without reaching it.
[[nodiscard]] inline ::testing::AssertionResult focusByTab(QWidget *widget, bool backwards = false)
{
    QWidget *window = widget->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    for (int tabs = 0; QApplication::focusWidget() != widget; ++tabs) {
        if (tabs > 400) return ::testing::AssertionFailure() << describeWidget(widget) << ": Tab never reaches it";
        QWidget *from = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(from, backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return ::testing::AssertionSuccess();
}

// Tab (forwards, or backwards when `backwards`) from wherever the focus is until `widget`
// has it, then Enter. Fails when Tab goes all the way round without reaching it.
[[nodiscard]] inline ::testing::AssertionResult pressByKeyboard(QWidget *widget, bool backwards = false)
{
    QCoreApplication::sendPostedEvents();
    scrollIntoView(widget);
    if (auto result = canPress(widget); !result) return result;
    if (auto result = focusByTab(widget, backwards); !result) return result;
    QTest::keyClick(widget, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    return ::testing::AssertionSuccess();
}

// The first shown widget of type T named `name` under `root`, if any.
template <typename T = QWidget>
[[nodiscard]] T *shownChild(const QWidget *root, const QString &name)
{
    for (T *child : root->findChildren<T *>(name))
        if (child->isVisible()) return child;
    return nullptr;
}

}  // namespace tessaro::testing
