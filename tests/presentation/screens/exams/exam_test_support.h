#pragma once

// Shared by the exams hub and exam runner tests: a navigation stack to push on, the
// answers the runner will ask for, and a way to answer on its soroban.

#include <cstdint>
#include <vector>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "support/press.h"

#include "domain/models/exam_config.h"
#include "engines/question_generator.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/screen_widget.h"
#include "presentation/widgets/abacus/soroban_widget.h"

namespace tessaro::testing {

// The bottom of a test stack, which the stack never pops.
class BlankScreen : public ScreenWidget {
public:
    void rebuild() override {}
};

// The answers of the batch the runner for `config` will generate, in order. The source
// is reseeded afterwards so that the runner draws the very same batch.
inline std::vector<std::int64_t> answersOfNextExam(const ExamConfig &config, std::uint64_t seed = 20250301)
{
    QuestionGenerator::seedForTesting(seed);
    std::vector<std::int64_t> answers;
    for (const QuestionModel &question : QuestionGenerator::generateForExam(config))
        answers.push_back(question.answer);
    QuestionGenerator::seedForTesting(seed);
    return answers;
}

inline QString labelText(const QWidget *root, const char *name)
{
    const auto *label = root->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

// Shows `value` on the runner's soroban and presses the main button.
inline void answerOnSoroban(QWidget *runner, std::int64_t value)
{
    auto *soroban = runner->findChild<SorobanWidget *>(QStringLiteral("exam_soroban"));
    ASSERT_NE(soroban, nullptr);
    soroban->abacusState().setNumber(value);
    auto *submit = runner->findChild<QPushButton *>(QStringLiteral("submit_button"));
    ASSERT_NE(submit, nullptr);
    EXPECT_TRUE(testing::press(submit));
}

enum class Tint { none, green, red };

// Which of the two signal colours a pill is painted in, read from its pixels.
inline Tint tintOf(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    int green = 0;
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > 90 && c.red() < 110 && c.blue() < 110 && c.green() - c.red() > 40) ++green;
            if (c.red() > 170 && c.green() < 110 && c.blue() < 110) ++red;
        }
    }
    if (green == 0 && red == 0) return Tint::none;
    return green > red ? Tint::green : Tint::red;
}

}  // namespace tessaro::testing
