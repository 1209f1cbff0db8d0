#pragma once

// What the lesson player and level preview tests share: a window with a navigation stack
// over a blank home, and a learner who taps numbers into a soroban.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "data/curriculum_data.h"
#include "domain/models/abacus_state.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/screen_widget.h"
#include "presentation/screens/student_mode/lesson_player_screen.h"
#include "presentation/widgets/abacus/soroban_painter.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "support/press.h"

namespace tessaro::testing {

class BlankHome : public ScreenWidget {
public:
    void rebuild() override {}
};

// The main window as the root builds it: a navigation stack with a home screen at the bottom.
struct StackWindow {
    StackWindow()
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        stack = new NavigationStack(window.get());
        layout->addWidget(stack);
        stack->push(new BlankHome);
    }

    void show(ScreenWidget *screen, QSize size = {1280, 800})
    {
        stack->push(screen);
        window->setLayoutDirection(QApplication::layoutDirection());
        window->resize(size);
        window->show();
        QCoreApplication::sendPostedEvents();
    }

    std::unique_ptr<QWidget> window;
    NavigationStack *stack = nullptr;
};

[[nodiscard]] inline const LessonModel &lessonById(const std::string &id)
{
    for (const LevelModel *level : CurriculumData::getAllLevels())
        for (const LessonModel &lesson : level->lessons)
            if (lesson.id == id) return lesson;
    throw std::runtime_error("no lesson " + id);
}

[[nodiscard]] inline const LevelModel &levelNumber(int number)
{
    return *CurriculumData::getAllLevels().at(static_cast<std::size_t>(number - 1));
}

// Taps `value` into a clear soroban the way a finger does: per rod, the upper bead when
// the digit is 5 or more, then the painted earth bead that brings the rest to the beam.
inline void tapNumber(SorobanWidget *soroban, std::int64_t value)
{
    const AbacusState &state = soroban->abacusState();
    const QRectF area = sorobanDrawingArea(QRectF(soroban->rect()));
    const auto tapBead = [&](int rod, bool upper, int position) {
        for (const SorobanBead &bead : sorobanGeometry(state, area.size()).beads) {
            if (bead.rod != rod || bead.upper != upper || (!upper && bead.position != position)) continue;
            EXPECT_TRUE(testing::pressAt(soroban, (area.topLeft() + bead.center).toPoint()));
            return;
        }
    };
    for (int rod = state.unitRodIndex; rod >= 0 && value > 0; --rod, value /= 10) {
        const int digit = static_cast<int>(value % 10);
        if (digit >= 5) tapBead(rod, true, 0);
        if (digit % 5 > 0) tapBead(rod, false, digit % 5 - 1);
    }
}

// Answers every drill of an open lesson player right, through its step chips, its
// soroban and its buttons, and leaves it on the summary.
inline void masterLesson(LessonPlayerScreen *player)
{
    const auto press = [player](const QString &name) {
        auto *button = player->findChild<QAbstractButton *>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        EXPECT_TRUE(testing::press(button));
    };
    const auto form = [player](std::int64_t value) {
        auto *soroban = player->findChild<SorobanWidget *>(QStringLiteral("soroban"));
        ASSERT_NE(soroban, nullptr);
        soroban->abacusState().setNumber(value);
        soroban->update();
    };
    press(QStringLiteral("step_chip_%1").arg(LessonPlayerScreen::kGuidedStep));
    for (const QuestionModel &question : player->practiceQuestions()) {
        form(question.answer);
        press(QStringLiteral("check_answer_button"));
        press(QStringLiteral("next_question_button"));
    }
    for (const QuestionModel &question : player->quickCheckQuestions()) {
        form(question.answer);
        press(QStringLiteral("check_answer_button"));
    }
    press(QStringLiteral("step_chip_%1").arg(LessonPlayerScreen::kSummaryStep));
    ASSERT_TRUE(player->score().isMastered());
}

}  // namespace tessaro::testing
