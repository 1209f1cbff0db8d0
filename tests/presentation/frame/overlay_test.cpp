// Dialogs, bottom sheets and message bars live inside the window as overlays: these
// tests pin what makes them modal and how they report back.

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "presentation/frame/bottom_sheet.h"
#include "presentation/frame/message_bar.h"
#include "presentation/frame/modal_dialog.h"

namespace tessaro {
namespace {

// A window with a screen-like anchor holding a text field and a button below any overlay.
class OverlayTest : public ::testing::Test {
protected:
    // The window has no layout, so the anchor is sized by hand once and keeps its 800 by 600 when
    // a test resizes the window later. Focus goes to the field last, once the window is exposed,
    // which gives the dialog tests a known widget for focus to return to. A failed assertion here
    // makes GoogleTest skip the test body.
    void SetUp() override
    {
        window.resize(800, 600);
        anchor = new QWidget(&window);
        auto *layout = new QVBoxLayout(anchor);
        field = new QLineEdit(anchor);
        field->setObjectName(QStringLiteral("name_field"));
        below = new QPushButton(QStringLiteral("Below"), anchor);
        below->setObjectName(QStringLiteral("below_button"));
        layout->addWidget(field);
        layout->addWidget(below);
        anchor->setGeometry(window.rect());
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        field->setFocus();
    }

    // Builds a dialog without opening it, so a test can still change its settings or attach a spy
    // first. The order of the two actions matters: the layout test expects "cancel" before "reset"
    // in reading order. Nobody deletes the result by hand; tests close it and let it delete
    // itself.
    ModalDialog *makeDialog()
    {
        auto *dialog = new ModalDialog(anchor, QStringLiteral("Confirm Reset"));
        dialog->setMessage(QStringLiteral("Are you sure?"));
        dialog->addAction(QStringLiteral("cancel"), QStringLiteral("Cancel"));
        dialog->addAction(QStringLiteral("reset"), QStringLiteral("Yes, Reset Now"), ButtonStyle::danger);
        return dialog;
    }

    // A point on the barrier, well outside any centred panel.
    static QPoint barrierPoint() { return {5, 5}; }

    // Lets deleteLater() and zero-interval timers run; a few tiny turns, never seconds.
    static void turnEventLoop() { QTest::qWait(1); }

    // Held by value, so it goes with the fixture and takes the anchor, field and button with it
    // through Qt parenthood. The raw pointers below own nothing.
    QWidget window;
    QWidget *anchor = nullptr;
    QLineEdit *field = nullptr;
    QPushButton *below = nullptr;
};

// Each row gets a fresh dialog, since one that has closed is gone and cannot be opened again.
TEST_F(OverlayTest, BarrierTapAndEscapeCloseOnlyADismissibleDialogAndNeverThePanel)
{
    enum class Input { barrierTap, escape, panelTap };
    struct Case {
        const char *name;
        bool dismissible;
        Input input;
        bool closes;
    };
    const Case cases[] = {
        {"dismissible, barrier tap", true, Input::barrierTap, true},
        {"dismissible, Escape", true, Input::escape, true},
        {"dismissible, tap on the panel", true, Input::panelTap, false},
        {"not dismissible, barrier tap", false, Input::barrierTap, false},
        {"not dismissible, Escape", false, Input::escape, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A QPointer turns null when its object is destroyed, which lets the test observe the
        // deletion without touching freed memory.
        QPointer<ModalDialog> dialog = makeDialog();
        dialog->setDismissible(c.dismissible);
        // The spy stores what it recorded in itself, so its count and arguments can still be read
        // after the dialog has been deleted.
        QSignalSpy finished(dialog.data(), &ModalDialog::finished);
        dialog->open();
        ASSERT_TRUE(dialog->isVisible());
        switch (c.input) {
        case Input::barrierTap: QTest::mouseClick(dialog, Qt::LeftButton, {}, barrierPoint()); break;
        case Input::escape: QTest::keyClick(dialog, Qt::Key_Escape); break;
        case Input::panelTap:
            // Four pixels in from the panel's top-left corner: inside the panel, yet still a point
            // on the dialog, so the position alone tells this tap from one on the barrier.
            QTest::mouseClick(dialog, Qt::LeftButton, {}, dialog->panel()->geometry().topLeft() + QPoint(4, 4));
            break;
        }
        turnEventLoop();
        if (c.closes) {
            EXPECT_TRUE(dialog.isNull()) << "a closed dialog deletes itself";
            // Fatal on purpose: the next line indexes the first record, which does not exist if
            // nothing was reported.
            ASSERT_EQ(finished.count(), 1);
            EXPECT_EQ(finished.at(0).at(0).toString(), QString()) << "a dismissal reports no action";
        } else {
            ASSERT_FALSE(dialog.isNull());
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(finished.count(), 0);
            // A dialog that rightly stayed open is closed by hand, after the count was checked, so
            // that it does not cover the window in the next case.
            dialog->close();
            turnEventLoop();
        }
    }
}

// The dialog is made non-dismissible, so neither the barrier nor Escape can account for the
// report. Comparing the whole list with a single id pins both the right id and that it came once.
TEST_F(OverlayTest, ActionReportsItsIdOnceAfterTheDialogIsHiddenAndFocusReturns)
{
    const QString ids[] = {QStringLiteral("cancel"), QStringLiteral("reset")};
    for (const QString &id : ids) {
        SCOPED_TRACE(id.toStdString());
        field->setFocus();
        QPointer<ModalDialog> dialog = makeDialog();
        dialog->setDismissible(false);
        QStringList reported;
        // Starts as true so that a signal that never arrives fails the visibility check too. The
        // value has to be taken inside the handler, because after the event loop turns the dialog
        // no longer exists to be asked.
        bool visibleWhenReported = true;
        QObject::connect(dialog, &ModalDialog::finished, anchor, [&](const QString &action) {
            reported << action;
            visibleWhenReported = dialog->isVisible();
        });
        dialog->open();
        // QWidget::focusWidget() on the window names its focus holder even when the platform has
        // not made the window active, so this does not depend on activation.
        EXPECT_NE(window.focusWidget(), field) << "focus moves into the dialog";

        QPushButton *button = dialog->actionButton(id);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        turnEventLoop();

        EXPECT_EQ(reported, QStringList{id});
        EXPECT_FALSE(visibleWhenReported);
        EXPECT_TRUE(dialog.isNull());
        EXPECT_EQ(window.focusWidget(), field);
    }
}

TEST_F(OverlayTest, OpenDialogKeepsPressesAndTabFocusAwayFromTheScreenBelow)
{
    QSignalSpy belowClicked(below, &QPushButton::clicked);
    ModalDialog *dialog = makeDialog();
    dialog->setDismissible(false);
    dialog->open();

    // Aims at the centre of the covered button, mapped into window coordinates because the click
    // is addressed to the window.
    QTest::mouseClick(&window, Qt::LeftButton, {}, below->mapTo(&window, below->rect().center()));
    EXPECT_EQ(belowClicked.count(), 0);

    // Six presses are more than the two buttons makeDialog() adds, so focus has to come round past
    // the last one, where it could escape. The key is sent to whichever widget holds focus at that
    // moment, since the holder changes with each press.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        QWidget *focused = window.focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(dialog == focused || dialog->isAncestorOf(focused)) << "tab " << i << " left the dialog";
    }
    dialog->close();
}

// The window changes from 800 by 600 to 600 by 900 while the dialog is open, so one side shrinks
// and the other grows. The anchor stays at its old size, which means that matching window.rect()
// takes following the window and not the anchor. At 600 wide the shared centre is x = 299, as
// QRect counts pixels 0 to 599.
TEST_F(OverlayTest, DialogFollowsTheWindowSizeAndPutsActionsAtTheTrailingEnd)
{
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
        window.setLayoutDirection(direction);
        window.resize(800, 600);
        ModalDialog *dialog = makeDialog();
        dialog->open();
        window.resize(600, 900);
        turnEventLoop();
        EXPECT_EQ(dialog->geometry(), window.rect());
        const QRect panel = dialog->panel()->geometry();
        EXPECT_TRUE(dialog->rect().contains(panel));
        EXPECT_EQ(panel.center().x(), dialog->rect().center().x());

        // In reading order the last action sits at the far end.
        const QRect cancel = dialog->actionButton(QStringLiteral("cancel"))->geometry();
        const QRect reset = dialog->actionButton(QStringLiteral("reset"))->geometry();
        if (direction == Qt::LeftToRight)
            EXPECT_LT(cancel.x(), reset.x());
        else
            EXPECT_GT(cancel.x(), reset.x());
        dialog->close();
        turnEventLoop();
    }
    window.setLayoutDirection(Qt::LeftToRight);
}

// Zero stands for no extra content; 2000 is far taller than the 600 pixel window, so something has
// to give way. The buttons must keep their hinted height and stay within the panel in both cases.
TEST_F(OverlayTest, DialogShowsItsActionsWholeForShortAndOverlongContent)
{
    for (const int contentHeight : {0, 2000}) {
        SCOPED_TRACE(contentHeight);
        ModalDialog *dialog = makeDialog();
        if (contentHeight > 0) {
            auto *tall = new QWidget;
            tall->setMinimumHeight(contentHeight);
            dialog->setContent(tall);
        }
        dialog->open();
        // Delivers pending layout requests at once, so the geometry read below is settled.
        QCoreApplication::sendPostedEvents();
        const QRect panel = dialog->panel()->geometry();
        EXPECT_TRUE(dialog->rect().contains(panel));
        for (const char *id : {"cancel", "reset"}) {
            QPushButton *button = dialog->actionButton(QString::fromLatin1(id));
            EXPECT_EQ(button->height(), button->sizeHint().height()) << id << " is squeezed";
            EXPECT_TRUE(dialog->panel()->rect().contains(button->geometry())) << id;
        }
        dialog->close();
        turnEventLoop();
    }
}

// Deletes the anchor under an open dialog while the window lives on. The dialog must still close,
// delete itself and report once with an empty action, so that a listener waiting for an answer
// gets one.
TEST_F(OverlayTest, DialogClosesWithoutAnActionWhenItsScreenGoesAway)
{
    QPointer<ModalDialog> dialog = makeDialog();
    dialog->setDismissible(false);
    QSignalSpy finished(dialog.data(), &ModalDialog::finished);
    dialog->open();
    delete anchor;
    // Clears the fixture's pointer, which would otherwise dangle.
    anchor = nullptr;
    turnEventLoop();
    EXPECT_TRUE(dialog.isNull());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), QString());
}

TEST_F(OverlayTest, BottomSheetSitsOnTheBottomEdgeAndClosesFromInsideOrTheBarrier)
{
    auto makeSheet = [this](int contentHeight) {
        auto *content = new QWidget;
        content->setMinimumHeight(contentHeight);
        auto *close = new QPushButton(QStringLiteral("Close"), content);
        close->setObjectName(QStringLiteral("close_button"));
        // The button looks up its overlay when clicked, because the sheet does not exist yet while
        // its content is being built. With the content as context object, the connection ends when
        // the content is destroyed.
        QObject::connect(close, &QPushButton::clicked, content, [close] { Overlay::of(close)->close(); });
        return new BottomSheet(anchor, content);
    };

    QPointer<BottomSheet> sheet = makeSheet(200);
    sheet->open();
    QRect panel = sheet->panel()->geometry();
    // QRect::bottom() is the last pixel inside, 599 for a 600 pixel window, so equal values mean
    // the sheet touches the edge with no gap.
    EXPECT_EQ(panel.bottom(), window.rect().bottom());
    EXPECT_GE(panel.height(), 200);
    EXPECT_LT(panel.height(), 300) << "a short content gives a short sheet";
    QTest::mouseClick(sheet->content()->findChild<QPushButton *>(QStringLiteral("close_button")), Qt::LeftButton);
    turnEventLoop();
    EXPECT_TRUE(sheet.isNull());

    sheet = makeSheet(5000);
    // Set before opening so that the first layout already obeys it: half of 600 caps the panel at
    // 300, although the content asks for at least 5000.
    sheet->setMaximumHeightFraction(0.5);
    sheet->open();
    panel = sheet->panel()->geometry();
    EXPECT_EQ(panel.height(), window.height() / 2) << "a tall content is capped";
    EXPECT_EQ(panel.bottom(), window.rect().bottom());
    QSignalSpy dismissed(sheet.data(), &Overlay::dismissed);
    QTest::mouseClick(sheet, Qt::LeftButton, {}, barrierPoint());
    turnEventLoop();
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_TRUE(sheet.isNull());
}

TEST_F(OverlayTest, MessageBarFloatsAtTheBottomAndGoesWhenItsTimeIsUp)
{
    QPointer<MessageBar> bar = MessageBar::showMessage(anchor, QStringLiteral("Settings saved successfully"),
                                                       MessageBar::success);
    ASSERT_FALSE(bar.isNull());
    // Asked through the field, a child of the anchor the bar was shown for, so the lookup must
    // work from deeper in the screen as well.
    EXPECT_EQ(MessageBar::current(field), bar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->text(), QStringLiteral("Settings saved successfully"));
    EXPECT_EQ(bar->background(), MessageBar::success);
    EXPECT_LT(bar->geometry().bottom(), window.height());
    EXPECT_GT(bar->geometry().top(), window.height() / 2);

    ASSERT_TRUE(bar->timer()->isActive());
    EXPECT_EQ(bar->timer()->intervalAsDuration(), MessageBar::kDefaultDuration);
    QSignalSpy dismissed(bar.data(), &MessageBar::dismissed);
    // Bring the deadline forward instead of waiting four seconds.
    bar->timer()->start(0);
    // Two turns, because the timeout and the deletion it leads to may fall in separate passes of
    // the event loop.
    turnEventLoop();
    turnEventLoop();
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_TRUE(bar.isNull());
    EXPECT_EQ(MessageBar::current(field), nullptr);
}

// The second bar is shown before the event loop has turned, so the first is still on its way out.
// Its removal must leave the newcomer current, with its own countdown running.
TEST_F(OverlayTest, NewMessageBarReplacesTheOneShowing)
{
    QPointer<MessageBar> first = MessageBar::showMessage(anchor, QStringLiteral("first"));
    QPointer<MessageBar> second = MessageBar::showMessage(anchor, QStringLiteral("second"), MessageBar::error);
    turnEventLoop();
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(MessageBar::current(anchor), second);
    EXPECT_TRUE(second->timer()->isActive());
}

}  // namespace
}  // namespace tessaro
