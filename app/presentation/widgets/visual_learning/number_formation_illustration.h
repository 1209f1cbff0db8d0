#pragma once

#include <QWidget>

class QButtonGroup;
class QLabel;

namespace tessaro {

// The formula and the explanation of how digit `digit` (0..9) is formed on one rod, in
// the current language.
[[nodiscard]] QString digitFormula(int digit);
[[nodiscard]] QString digitExplanation(int digit);

// Shows how each digit 0..9 is formed on one rod: ten chips to choose the digit, the rod,
// the digit in large figures with its formula, and a line explaining the beads.
class NumberFormationIllustration : public QWidget {
    Q_OBJECT
public:
    explicit NumberFormationIllustration(QWidget *parent = nullptr);

    [[nodiscard]] int selectedDigit() const { return _digit; }
    void setSelectedDigit(int digit);

private:
    class RodView;

    int _digit = 0;
    QButtonGroup *const _chips;
    RodView *_rod;
    QLabel *_bigDigit;
    QLabel *_formula;
    QLabel *_explanation;
};

}  // namespace tessaro
