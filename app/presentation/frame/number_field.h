#pragma once

#include <QString>
#include <QValidator>

namespace tessaro {

// What the learner typed, with every decimal digit written as a Western one: the
// Arabic-Indic ٠–٩ and the Eastern Arabic-Indic ۰–۹ of an Arabic keyboard become 0–9,
// read by the same rule as the soroban reads a digit key. Everything else stays as it is.
[[nodiscard]] QString westernDigits(const QString &text);

// An answer field's rule: an optional leading minus (when allowed) and at most
// `maxDigits` digits. Digits typed on either keyboard layout are taken, and the field
// holds them as Western digits, as every number on screen is written.
class WholeNumberValidator : public QValidator {
    Q_OBJECT
public:
    WholeNumberValidator(int maxDigits, bool allowMinus, QObject *parent = nullptr);

    State validate(QString &input, int &position) const override;

private:
    const int _maxDigits;
    const bool _allowMinus;
};

}  // namespace tessaro
