#pragma once

#include <QColor>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace tessaro {

class GlyphIcon;

// The running accuracy of a set of answers as a tinted pill: "Accuracy: 80%" /
// "نسبة الحل: 80% صح". Green with a seal from 80%, red with a warning below 50%,
// amber with a pie chart in between. Nothing answered yet reads 100%, so a learner is
// not greeted by a red badge. Practice, daily and super training and the exam runner
// share it; the compact form sits in top bars, the full one in question cards.
class AccuracyBadge : public QWidget {
    Q_OBJECT
public:
    enum class Band { green, amber, red };
    // How the percentage is worked out. Dividing first keeps double rounding (8 of 10 is
    // exactly 80); multiplying first in whole numbers rounds exact halves up (23 of 40 is
    // 57.5, so 58).
    enum class Formula { divisionFirst, multiplicationFirst };

    AccuracyBadge(int correct, int answered, bool compact = true, QWidget *parent = nullptr,
                  Formula formula = Formula::divisionFirst);

    void setCounts(int correct, int answered);

    // correct ÷ answered × 100 to the nearest integer, halves up; 100 when nothing is
    // answered.
    [[nodiscard]] static int accuracyPercent(int correct, int answered,
                                             Formula formula = Formula::divisionFirst);
    [[nodiscard]] static Band bandFor(int percent);
    [[nodiscard]] static QColor colorOf(Band band);

    [[nodiscard]] int percent() const { return _percent; }
    [[nodiscard]] Band band() const { return bandFor(_percent); }
    [[nodiscard]] bool isCompact() const { return _compact; }
    // The shown text, in the current language.
    [[nodiscard]] QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _showBand();

    const bool _compact;
    const Formula _formula;
    int _percent = 100;
    QHBoxLayout *const _layout;
    GlyphIcon *_icon = nullptr;
    QLabel *const _label;
};

}  // namespace tessaro
