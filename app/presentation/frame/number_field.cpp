/*
 * Turns typed digits into Western ones and checks that the text is a whole number of limited
 * length.
 */
#include "presentation/frame/number_field.h"

namespace tessaro {

QString westernDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c.category() != QChar::Number_DecimalDigit) continue;
        const int value = c.digitValue();
        if (value >= 0 && value <= 9) c = QChar(u'0' + value);
    }
    return out;
}

WholeNumberValidator::WholeNumberValidator(int maxDigits, bool allowMinus, QObject *parent)
    : QValidator(parent), _maxDigits(maxDigits), _allowMinus(allowMinus)
{
}

// Rewrites the text in place before checking it. Empty text is Acceptable, and so is a lone minus
// when allowed, so whoever reads the field must handle both.
QValidator::State WholeNumberValidator::validate(QString &input, int &position) const
{
    // Every digit is one character in either script, so the cursor stays where it was.
    Q_UNUSED(position);
    input = westernDigits(input);
    qsizetype first = 0;
    if (_allowMinus && input.startsWith(QLatin1Char('-'))) first = 1;
    // An allowed minus is not counted: with _maxDigits 2, -42 passes and 421 does not.
    if (input.size() - first > _maxDigits) return Invalid;
    for (qsizetype i = first; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return Invalid;
    }
    return Acceptable;
}

}  // namespace tessaro
