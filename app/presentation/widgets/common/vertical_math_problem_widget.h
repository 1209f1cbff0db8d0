#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QColor>
#include <QString>
#include <QWidget>

namespace tessaro {

// One row of a problem as written on paper: its sign and the number without it.
struct ProblemRow {
    QString sign;  // "" on a positive first row, else "+" or "-"
    QString digits;
    [[nodiscard]] QColor signColor() const;

    bool operator==(const ProblemRow &) const = default;
};

[[nodiscard]] std::vector<ProblemRow> verticalProblemRows(const std::vector<std::int64_t> &numbers);

// A chain of signed numbers written one under another, right-aligned so that units stand
// under units, with a rule under them and, when asked, the answer below. Always reads
// left to right, in Arabic too, so that digits line up the same way in both languages.
class VerticalMathProblemWidget : public QWidget {
    Q_OBJECT
public:
    // An empty list shows nothing and takes no space. The answer line appears only when
    // `showAnswer` is on and an answer is given.
    VerticalMathProblemWidget(std::vector<std::int64_t> numbers, qreal fontSize, bool showAnswer = false,
                              std::optional<std::int64_t> answer = std::nullopt, QWidget *parent = nullptr);

private:
    class Card;
    class Rule;
};

}  // namespace tessaro
