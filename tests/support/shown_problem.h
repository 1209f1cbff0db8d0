#pragma once

// Reads the question a person sees: the rows of the one vertical problem on screen, as
// the learner reads them, so a journey answers what is shown rather than what it assumes
// the generator made.

#include <cstdint>
#include <optional>
#include <vector>

#include <QLabel>
#include <QWidget>

#include "presentation/widgets/common/vertical_math_problem_widget.h"

namespace tessaro::testing {

// The signed numbers of the shown problem under `root`; empty when there is not exactly
// one shown, or a row does not read as a number.
[[nodiscard]] inline std::vector<std::int64_t> shownProblemNumbers(const QWidget *root)
{
    const VerticalMathProblemWidget *shown = nullptr;
    for (const auto *problem : root->findChildren<VerticalMathProblemWidget *>()) {
        if (!problem->isVisible()) continue;
        if (shown) return {};
        shown = problem;
    }
    if (!shown) return {};
    std::vector<std::int64_t> numbers;
    for (int row = 0;; ++row) {
        const auto *digits = shown->findChild<QLabel *>(QStringLiteral("problem_number_%1").arg(row));
        const auto *sign = shown->findChild<QLabel *>(QStringLiteral("problem_sign_%1").arg(row));
        if (!digits || !sign) break;
        bool ok = false;
        const std::int64_t magnitude = digits->text().toLongLong(&ok);
        if (!ok) return {};
        numbers.push_back(sign->text() == QStringLiteral("-") ? -magnitude : magnitude);
    }
    return numbers;
}

// The sum of the shown problem, when one is shown.
[[nodiscard]] inline std::optional<std::int64_t> shownProblemAnswer(const QWidget *root)
{
    const std::vector<std::int64_t> numbers = shownProblemNumbers(root);
    if (numbers.empty()) return std::nullopt;
    std::int64_t sum = 0;
    for (const std::int64_t n : numbers) sum += n;
    return sum;
}

}  // namespace tessaro::testing
