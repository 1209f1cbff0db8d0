#pragma once

// Pieces that daily and super training build alike: the abacus card, the feedback line
// and chips with an icon.

#include <cstdint>
#include <functional>

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QObject;
class QWidget;

#include "presentation/widgets/abacus/abacus_value_row.h"

namespace tessaro {

class Card;
class SorobanWidget;

// Feedback that is not a success: amber, so a slip never reads as an error.
[[nodiscard]] QColor trainingAmber();


// A thin horizontal rule between the parts of a card.
[[nodiscard]] QWidget *makeDivider();

// A pale pill with an icon and a text that ticks may change in place.
struct IconChip {
    QWidget *chip = nullptr;
    QLabel *text = nullptr;
};
[[nodiscard]] IconChip makeIconChip(const QString &glyph, const QString &text, const QColor &color);

// The line under a question after it is judged: green for the celebration, amber otherwise.
// It keeps room for `lines` lines while the question is still open (empty text), so the
// answer button and the soroban stay where they are when it fills.
[[nodiscard]] QLabel *makeFeedbackLabel(const QString &text, bool positive, int lines = 1);

// The button under a question: "Check Answer" while it is open, the next-step text once it
// is judged; a click runs `onCheck` or `onNext` accordingly.
[[nodiscard]] QPushButton *makeAnswerButton(bool answered, QObject *context, std::function<void()> onNext,
                                            std::function<void()> onCheck);

// The card that holds the screen's soroban: the value line, the reset button and the
// soroban itself, which is moved in (it is made once and survives every rebuild).
struct AbacusCardParts {
    Card *card = nullptr;
    QLabel *valueLabel = nullptr;
};
[[nodiscard]] AbacusCardParts makeAbacusCard(SorobanWidget *soroban, QObject *context, std::function<void()> onReset);

}  // namespace tessaro
