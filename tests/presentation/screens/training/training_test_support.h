#pragma once

// A window with the navigation stack and a blank home screen, for the training screens,
// plus scripted questions whose answers the tests know.

#include <cstdint>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "domain/models/abacus_state.h"
#include "domain/models/question_model.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/screen_widget.h"
#include "presentation/widgets/abacus/soroban_painter.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "support/press.h"

namespace tessaro::testing {

class BlankHomeScreen : public ScreenWidget {
public:
    void rebuild() override {}
};

// The main window as far as a pushed screen can tell: a stack with a home below it.
// It is shown, but the tests never run the event loop, so no real second ever ticks a
// clock: clocks move only when a test calls the tick handler.
class ScreenHost {
public:
    ScreenHost()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        stack = new NavigationStack(&window);
        layout->addWidget(stack);
        stack->push(new BlankHomeScreen);
        window.resize(600, 900);
        window.show();
    }

    template <typename Screen>
    Screen *push(Screen *screen)
    {
        stack->push(screen);
        return screen;
    }

    template <typename T = QWidget>
    [[nodiscard]] T *find(const char *name) const
    {
        return window.findChild<T *>(QString::fromLatin1(name));
    }

    [[nodiscard]] QString text(const char *name) const
    {
        auto *label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
    }

    [[nodiscard]] QString buttonText(const char *name) const
    {
        auto *button = find<QPushButton>(name);
        return button ? shownText(button) : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
    }

    // Presses the shown button of that name as a person would.
    void click(const char *name) const
    {
        auto *button = shownChild<QPushButton>(&window, QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(press(button));
    }

    // Lets popped screens and closed dialogs go, without running timers.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    [[nodiscard]] SorobanWidget *soroban() const { return find<SorobanWidget>("soroban"); }

    // Sets the beads as the learner would leave them.
    void setSoroban(std::int64_t value) const
    {
        SorobanWidget *widget = soroban();
        ASSERT_NE(widget, nullptr);
        widget->abacusState().setNumber(value);
        widget->update();
    }

    QWidget window;
    NavigationStack *stack = nullptr;
};

// answer = first + second, so every question's answer is known and never 0.
inline QuestionModel scriptedQuestion(std::int64_t first, std::int64_t second)
{
    QuestionModel q;
    q.id = "scripted";
    q.numbers = {first, second};
    q.answer = first + second;
    q.digits = 1;
    q.rows = 2;
    return q;
}

}  // namespace tessaro::testing
