/*
 * Styles push buttons through a property that the theme's style sheet reads, and lays out rows of
 * buttons that fold into a column when space runs short. In ButtonRow, heightForWidth() and
 * resizeEvent() both ask _fits(), so the height reported for a width matches the direction taken
 * at that width. Hidden widgets count in neither that decision nor the height.
 */
#include "presentation/frame/button_style.h"

#include <algorithm>

#include <QBoxLayout>
#include <QPushButton>
#include <QStyle>


namespace tessaro {

void applyButtonStyle(QPushButton *button, ButtonStyle style)
{
    const char *variant = "";
    switch (style) {
    case ButtonStyle::filled: variant = ""; break;
    case ButtonStyle::outlined: variant = "outlined"; break;
    case ButtonStyle::text: variant = "text"; break;
    case ButtonStyle::danger: variant = "danger"; break;
    }
    // The look of every variant lives in the theme's style sheet.
    button->setProperty("variant", QString::fromLatin1(variant));
    button->setCursor(Qt::PointingHandCursor);
    // The style sheet reads the property only on a fresh polish.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

QPushButton *makeButton(const QString &text, ButtonStyle style, QWidget *parent)
{
    // Qt draws a doubled ampersand as one, so "Save & Exit" is stored as "Save && Exit".
    auto *button = new QPushButton(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    applyButtonStyle(button, style);
    return button;
}

// Undoes the doubling done in makeButton(), so a caller can compare with the text it passed in.
QString shownText(const QPushButton *button) { return button->text().replace(QStringLiteral("&&"), QStringLiteral("&")); }

ButtonRow::ButtonRow(QWidget *parent) : QWidget(parent), _row(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(10);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ButtonRow::addButton(QWidget *button)
{
    // Expanding, with the equal stretch below, lets the buttons share the whole width; the
    // vertical policy stays the button's own.
    button->setSizePolicy(QSizePolicy::Expanding, button->sizePolicy().verticalPolicy());
    _row->addWidget(button, 1);
}

int ButtonRow::sideBySideWidth(const QBoxLayout *row)
{
    int wide = 0;
    int widgets = 0;
    for (int i = 0; i < row->count(); ++i)
        if (const QWidget *w = row->itemAt(i)->widget(); w && !w->isHidden()) {
            wide += w->sizeHint().width();
            ++widgets;
        }
    // Buttons of 120 and 150 with spacing 10 need 280. The max keeps an empty row at 0 instead of
    // subtracting a gap.
    return wide + std::max(0, widgets - 1) * row->spacing();
}

bool ButtonRow::_fits(int width) const { return sideBySideWidth(_row) <= width; }

int ButtonRow::heightForWidth(int width) const
{
    int height = 0;
    int widgets = 0;
    const bool across = _fits(width);
    for (int i = 0; i < _row->count(); ++i)
        if (const QWidget *w = _row->itemAt(i)->widget(); w && !w->isHidden()) {
            const int h = std::max(w->sizeHint().height(), w->minimumHeight());
            // Across, the tallest widget decides; stacked, heights add up. Two buttons 40 high
            // give 40 across, or 40 + 40 + 10 = 90 stacked.
            height = across ? std::max(height, h) : height + h;
            ++widgets;
        }
    return across ? height : height + std::max(0, widgets - 1) * _row->spacing();
}

// Asks only for the widest single button, not the sum, so a parent layout can narrow the row far
// enough for it to fold. The height is the one needed at that narrowest width.
QSize ButtonRow::minimumSizeHint() const
{
    int widest = 0;
    for (int i = 0; i < _row->count(); ++i)
        if (const QWidget *w = _row->itemAt(i)->widget()) widest = std::max(widest, w->minimumSizeHint().width());
    return {widest, heightForWidth(widest)};
}

void ButtonRow::resizeEvent(QResizeEvent *event)
{
    const QBoxLayout::Direction wanted = _fits(width()) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Acts only when the width crosses the folding point, so ordinary resizes don't trigger a new
    // layout pass; updateGeometry() then tells the parent layout that the needed height has
    // changed.
    if (_row->direction() != wanted) {
        _row->setDirection(wanted);
        updateGeometry();
    }
    QWidget::resizeEvent(event);
}

}  // namespace tessaro
