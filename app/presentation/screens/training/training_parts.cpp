/*
 * Builds the small widgets that training screens put together: tinted pills with an icon, thin
 * rules, the feedback line, the answer button and the card around the soroban. Each function
 * returns new widgets without a parent, so the caller's layout takes them over; where a text
 * changes later, the inner label comes back beside its container. Nothing is remembered between
 * calls. Behaviour comes in as callbacks, tied to a context object whose end also ends the
 * connection. Only the soroban is not made here: it is passed in and moved into the new card.
 */
#include "presentation/screens/training/training_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "presentation/frame/answer_panes.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/text_label.h"
#include "presentation/widgets/abacus/soroban_widget.h"

namespace tessaro {

namespace {

// Wide windows would stretch the beads into bars; the soroban keeps to this width.
constexpr int kMaxSorobanWidth = 620;

// A pill tinted with `color`: pale fill, thin border of the same hue.
// A pill's fill: a light tint of its colour over the page.
QColor pillBackground(const QColor &color) { return AppTheme::blend(color, 26 / 255.0, AppTheme::page); }

QFrame *makePill(const QColor &color)
{
    auto *pill = new QFrame;
    pill->setAttribute(Qt::WA_StyledBackground, true);
    // The selector below asks for this property. A plain QFrame rule would also match the QLabel
    // inside, which is a QFrame by inheritance, and could draw a second border around the text.
    pill->setProperty("trainingPill", true);
    pill->setStyleSheet(QStringLiteral("QFrame[trainingPill=\"true\"] { background: %1; border: 1px solid %2; "
                                       "border-radius: 14px; }")
                            .arg(AppTheme::css(pillBackground(color)), AppTheme::css(color, 90)));
    // Maximum makes the size hint the upper limit, so the pill hugs its icon and text instead of
    // stretching across its row.
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(10, 4, 12, 4);
    row->setSpacing(6);
    return pill;
}

QLabel *pillText(const QString &text, const QColor &color, QWidget *pill)
{
    auto *label = new QLabel(text, pill);
    // Without this, QLabel guesses the format and could read a text with tags as markup.
    label->setTextFormat(Qt::PlainText);
    // The colour is matched against the pill's blended fill, which is what shows behind this
    // transparent label, not against the page.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: 700; font-size: 14px; background: "
                                        "transparent; border: none; }")
                             .arg(AppTheme::css(AppTheme::readableOn(color, pillBackground(color)))));
    return label;
}

}  // namespace

QColor trainingAmber() { return readableTextColor(AppTheme::amberDeep); }

QWidget *makeDivider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::NoFrame);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground, true);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(AppTheme::cardBorder.name()));
    return line;
}

// The label is a child of the pill and dies with it, so a caller that updates the text must drop
// both pointers together.
IconChip makeIconChip(const QString &glyph, const QString &text, const QColor &color)
{
    QFrame *pill = makePill(color);
    pill->layout()->addWidget(new GlyphIcon(glyph, color, 16, pill));
    QLabel *label = pillText(text, color, pill);
    pill->layout()->addWidget(label);
    return {pill, label};
}

QPushButton *makeAnswerButton(bool answered, QObject *context, std::function<void()> onNext,
                              std::function<void()> onCheck)
{
    QPushButton *button = makeButton(
        AppLocale::tr(answered ? QStringLiteral("next_step") : QStringLiteral("check_answer")), ButtonStyle::filled);
    button->setObjectName(QStringLiteral("answer_button"));
    button->setMinimumHeight(48);
    // Text and callback are both fixed here by `answered`; a question that gets judged needs a new
    // button. The callback that was not picked is dropped.
    QObject::connect(button, &QPushButton::clicked, context, answered ? std::move(onNext) : std::move(onCheck));
    return button;
}

QLabel *makeFeedbackLabel(const QString &text, bool positive, int lines)
{
    QLabel *label = makeLabel(text, TextRole::title, positive ? AppTheme::primary : trainingAmber());
    label->setObjectName(QStringLiteral("feedback_label"));
    label->setAlignment(Qt::AlignCenter);
    reserveLines(label, lines);
    return label;
}

// The card's layout becomes the soroban's parent, so a caller that reuses the soroban must move it
// out before the card is deleted.
AbacusCardParts makeAbacusCard(SorobanWidget *soroban, QObject *context, std::function<void()> onReset)
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("abacus_card"));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    QLabel *value = makeAbacusValueLabel("active_value_label");
    row->addWidget(value, 1, Qt::AlignVCenter);
    QPushButton *reset = makeAbacusResetButton("reset_abacus_button", context, std::move(onReset));
    // Escape on the soroban does what the button does.
    QObject::connect(soroban, &SorobanWidget::resetRequested, reset, &QAbstractButton::click);
    row->addWidget(reset, 0, Qt::AlignVCenter);
    card->body()->addLayout(row);

    soroban->setMaximumWidth(kMaxSorobanWidth);
    card->body()->addWidget(soroban, 0, Qt::AlignHCenter);
    // Changing a widget's parent hides it, so a soroban moved over from an earlier card has to be
    // shown again.
    soroban->show();
    return {card, value};
}

}  // namespace tessaro
