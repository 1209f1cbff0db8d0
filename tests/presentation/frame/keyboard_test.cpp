// The program from the keyboard: Enter presses the focused button, a ring shows where
// the focus is, dialogs answer to Enter and Escape, and pressable cards are buttons to
// the keyboard and to assistive technology alike.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/theme/app_theme.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/keyboard_support.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/frame/pressable.h"
#include "presentation/frame/title_bar.h"

namespace tessaro {
namespace {

// Gives each test an active window of its own with a column for the widgets. Keyboard focus
// depends on the window being active, and the ring is looked up through that window.
class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shared test main installs it as the program does; twice must do no harm.
        installKeyboardSupport(*qApp);
        window.resize(600, 400);
        layout = new QVBoxLayout(&window);
        window.show();
        window.activateWindow();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs its focus
        // checks in an inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The layout hands the widget to the window, which then owns it. The window is already
    // visible, so show() is called here to make the new child visible at once, ready to take
    // focus. The pointer comes back with its own type.
    template <typename T>
    T *add(T *widget)
    {
        layout->addWidget(widget);
        widget->show();
        return widget;
    }

    [[nodiscard]] FocusRing *ring() { return FocusRing::of(&window); }

    // Puts the focus on `widget` the way a keyboard user does: with a key press first.
    void focusByKeyboard(QWidget *widget)
    {
        widget->setFocus(Qt::TabFocusReason);
        // Shift presses no button and moves no focus, but it is a real key press and so counts as
        // using the keyboard. The events are then processed so that the ring can settle before a
        // test reads it.
        QTest::keyClick(widget, Qt::Key_Shift);
        QCoreApplication::processEvents();
    }

    QWidget window;
    QVBoxLayout *layout = nullptr;
};

TEST_F(KeyboardTest, EnterAndKeypadEnterPressTheFocusedButtonOncePerPress)
{
    struct Case {
        const char *name;
        QAbstractButton *button;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool enabled;
        int clicks;
    };
    auto *push = add(new QPushButton(QStringLiteral("Check")));
    auto *tool = add(new QToolButton);
    auto *chip = add(new ChoiceChip(QStringLiteral("Level 2")));
    // The keypad's Enter comes with its own key code and KeypadModifier, so that modifier must be
    // let through while Control must not.
    const Case cases[] = {
        {"Return on a push button", push, Qt::Key_Return, Qt::NoModifier, true, 1},
        {"keypad Enter on a push button", push, Qt::Key_Enter, Qt::KeypadModifier, true, 1},
        {"Return on a title-bar tool button", tool, Qt::Key_Return, Qt::NoModifier, true, 1},
        {"Return on a choice chip", chip, Qt::Key_Return, Qt::NoModifier, true, 1},
        {"Ctrl+Return is not a press", push, Qt::Key_Return, Qt::ControlModifier, true, 0},
        {"a disabled button stays silent", push, Qt::Key_Return, Qt::NoModifier, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.button->setEnabled(c.enabled);
        c.button->setFocus();
        QSignalSpy clicked(c.button, &QAbstractButton::clicked);
        // The key is sent to the button itself, so the disabled row, whose button can't take
        // focus, still tests the button's answer.
        QTest::keyClick(c.button, c.key, c.modifiers);
        EXPECT_EQ(clicked.count(), c.clicks);
        // The push button serves several rows and the held-key check below, so it must not stay
        // disabled.
        c.button->setEnabled(true);
    }

    // Holding Enter down presses once, not once per repeat.
    push->setFocus();
    QSignalSpy clicked(push, &QAbstractButton::clicked);
    // Built by hand because the last argument, the auto-repeat flag, is what tells a held key from
    // a new press. No release is sent in between, so three presses must make one click.
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), false);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(push, &first);
    QApplication::sendEvent(push, &repeat);
    QApplication::sendEvent(push, &repeat);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(KeyboardTest, RingShowsAroundTheTitleBarsBackArrowOnlyWhileTheKeyboardIsInUse)
{
    auto *bar = add(new TitleBar(QStringLiteral("Practice")));
    auto *other = add(new QPushButton(QStringLiteral("Other")));
    QToolButton *back = bar->backButton();

    // Clicking with the mouse shows no ring.
    QTest::mouseClick(other, Qt::LeftButton);
    // Focus alone must not bring up the ring; an empty ringRect() means that none is shown.
    back->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ring()->ringRect().isEmpty());

    focusByKeyboard(back);
    // Mapped into window coordinates, the ones the ring's rectangle is compared in.
    const QRect control(back->mapTo(&window, QPoint(0, 0)), back->size());
    const QRect shown = ring()->ringRect();
    ASSERT_FALSE(shown.isEmpty());
    // The ring must reach at least 3 pixels past the control on each side: a 40 by 40 button at
    // (10, 10) needs a ring covering 46 by 46 from (7, 7).
    EXPECT_TRUE(shown.contains(control.adjusted(-3, -3, 3, 3))) << "the ring stands outside the control";

    // Painted in the ring colour just outside the control's left edge, over the white bar.
    const QImage picture = window.grab().toImage();
    // The differences of the three colour channels are added up, so 20, 30 and 30 make 80 and
    // still pass. That leaves room for a blended edge but not for a plain white bar.
    const QColor beside = picture.pixelColor(control.left() - 4, control.center().y());
    EXPECT_LT(std::abs(beside.red() - AppTheme::focusRing.red()) + std::abs(beside.green() - AppTheme::focusRing.green()) +
                  std::abs(beside.blue() - AppTheme::focusRing.blue()),
              90)
        << beside.name().toStdString();

    // Tab carries it to the next control; a mouse press hides it.
    QTest::keyClick(back, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // Had Tab not moved the focus, the next check could pass on the back arrow itself. Which
    // control comes next is left open.
    ASSERT_NE(window.focusWidget(), back);
    EXPECT_EQ(ring()->target(), window.focusWidget());
    QTest::mousePress(other, Qt::LeftButton);
    QTest::mouseRelease(other, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ring()->ringRect().isEmpty());
}

TEST_F(KeyboardTest, RingFollowsScrollingAndHidesWhenTheControlIsScrolledAway)
{
    auto *scroll = add(new QScrollArea);
    scroll->setFixedHeight(150);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *button = new QPushButton(QStringLiteral("Start"));
    column->addWidget(button);
    // The spacing makes the page more than 900 pixels high in an area of 150, so the scroll bar
    // can go past the 600 used below.
    column->addSpacing(900);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    // The layout has to run first, or the scroll bar would not yet have its range.
    QCoreApplication::processEvents();

    focusByKeyboard(button);
    const QRect before = ring()->ringRect();
    ASSERT_FALSE(before.isEmpty());
    // A small step that leaves the button partly in view: a ring whose top was at 20 must now be
    // at 12.
    scroll->verticalScrollBar()->setValue(8);
    QCoreApplication::processEvents();
    const QRect after = ring()->ringRect();
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(after.top(), before.top() - 8);
    // Now the button is wholly out of view, and the ring must go although nothing has taken the
    // focus away.
    scroll->verticalScrollBar()->setValue(600);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ring()->ringRect().isEmpty()) << "no ring is drawn over the page's edge";
}

TEST_F(KeyboardTest, WidgetThatPaintsItsOwnFocusGetsNoRingAndTheRingIsHiddenFromScreenReaders)
{
    auto *own = add(new QPushButton(QStringLiteral("Own")));
    own->setProperty("ownFocusRing", true);
    focusByKeyboard(own);
    EXPECT_TRUE(ring()->ringRect().isEmpty());

    // An ordinary button in the same window does get a ring, so the empty result above comes from
    // the property.
    auto *plain = add(new QPushButton(QStringLiteral("Plain")));
    focusByKeyboard(plain);
    ASSERT_FALSE(ring()->ringRect().isEmpty());
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(ring());
    ASSERT_NE(iface, nullptr);
    // The ring is on screen at this moment, yet assistive technology must be told that it is
    // invisible.
    EXPECT_TRUE(iface->state().invisible);
}

TEST_F(KeyboardTest, DialogAnswersToEnterAndEscapeAsItsButtonsSay)
{
    struct Case {
        const char *name;
        bool dismissible;
        bool escapeAction;
        Qt::Key key;
        bool keyOnFirstButton;  // else on the dialog itself
        const char *reported;   // empty: dismissed; "-": still open
    };
    const Case cases[] = {
        {"Enter presses the filled action", true, false, Qt::Key_Return, false, "go"},
        {"keypad Enter too", true, false, Qt::Key_Enter, false, "go"},
        {"Enter on another action presses that one", true, false, Qt::Key_Return, true, "back"},
        {"Escape dismisses a dismissible dialog", true, false, Qt::Key_Escape, false, ""},
        {"Escape leaves a closed dialog alone", false, false, Qt::Key_Escape, false, "-"},
        {"Escape presses the escape action even there", false, true, Qt::Key_Escape, false, "back"},
    };
    auto *anchor = add(new QWidget);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *dialog = new ModalDialog(anchor, QStringLiteral("Challenge Complete!"));
        dialog->setDismissible(c.dismissible);
        dialog->addAction(QStringLiteral("back"), QStringLiteral("Back"));
        dialog->addAction(QStringLiteral("go"), QStringLiteral("Play Again"), ButtonStyle::filled);
        if (c.escapeAction) dialog->setEscapeAction(QStringLiteral("back"));
        // No action has the id "-", so finding it unchanged means finished was not emitted, while
        // an empty text means it was emitted without an action.
        QString reported = QStringLiteral("-");
        QObject::connect(dialog, &ModalDialog::finished, &window, [&reported](const QString &id) { reported = id; });
        dialog->open();
        // The filled action gets the focus although it was added second.
        EXPECT_EQ(window.focusWidget(), dialog->actionButton(QStringLiteral("go"))) << "focus starts on the default";
        EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog)->role(), QAccessible::Dialog);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog)->text(QAccessible::Name),
                  QStringLiteral("Challenge Complete!"));
        // Sent to the dialog, Enter has to find the default action by itself. Sent to "Back",
        // which is focused first, it must press that button and not the default.
        QWidget *target = c.keyOnFirstButton ? static_cast<QWidget *>(dialog->actionButton(QStringLiteral("back"))) : dialog;
        if (c.keyOnFirstButton) target->setFocus();
        QTest::keyClick(target, c.key);
        EXPECT_EQ(reported, QString::fromUtf8(c.reported));
        // Closing may emit finished, whose handler writes to `reported`, so it has to happen while
        // that variable is alive. The short wait lets deferred deletions run before the next
        // dialog opens.
        if (dialog->isOpen()) dialog->close();
        QTest::qWait(1);
    }
}

TEST_F(KeyboardTest, PressableCardIsAButtonToMouseKeysAndAssistiveTechnology)
{
    auto *card = add(new Card);
    auto *title = new QLabel(QStringLiteral("Speed Sprint"));
    card->body()->addWidget(title);
    card->body()->addWidget(new QLabel(QStringLiteral("Fast questions")));
    int presses = 0;
    makePressable(card, [&presses] { ++presses; });
    QCoreApplication::processEvents();

    // The click lands on the label, a child of the card, and must still count as a press of the
    // card.
    QTest::mouseClick(title, Qt::LeftButton);
    EXPECT_EQ(presses, 1) << "a click on its text presses the card";
    card->setFocus();
    QTest::keyClick(card, Qt::Key_Return);
    QTest::keyClick(card, Qt::Key_Space);
    // One mouse click, one Return and one Space make three.
    EXPECT_EQ(presses, 3);
    EXPECT_TRUE(card->focusPolicy() & Qt::TabFocus);

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    // With no name set, the name is put together from the card's labels in order, joined by a
    // comma.
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Speed Sprint, Fast questions"));
    ASSERT_NE(iface->actionInterface(), nullptr);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 4);

    // A name set by hand wins over the label texts, and the interface fetched earlier must report
    // it at once.
    card->setAccessibleName(QStringLiteral("Speed Sprint Exam"));
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Speed Sprint Exam"));
}

}  // namespace
}  // namespace tessaro
