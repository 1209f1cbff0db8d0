#include "presentation/frame/answer_panes.h"

#include <algorithm>

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

namespace tessaro {

namespace {

constexpr int kPaneSpacing = 14;

QVBoxLayout *makePane(const char *name)
{
    auto *pane = new QWidget;
    pane->setObjectName(QString::fromLatin1(name));
    auto *column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kPaneSpacing);
    // Whatever the other pane needs, this one's content stays at the top.
    column->addStretch(1);
    return column;
}

void addAboveStretch(QVBoxLayout *pane, QWidget *widget, Qt::Alignment alignment)
{
    pane->insertWidget(pane->count() - 1, widget, 0, alignment);
}

}  // namespace

AnswerPanes::AnswerPanes(QWidget *parent)
    : ResponsiveGrid([this](int width) { return _sideBySideAllowed && width > kSideBySideAbove ? 2 : 1; }, parent),
      _question(makePane("question_pane")),
      _soroban(makePane("soroban_pane"))
{
    setObjectName(QStringLiteral("answer_panes"));
    setSpacing(kPaneSpacing, kPaneSpacing);
    addWidget(_question->parentWidget());
    addWidget(_soroban->parentWidget());
}

void AnswerPanes::addToQuestion(QWidget *widget, Qt::Alignment alignment)
{
    addAboveStretch(_question, widget, alignment);
}

void AnswerPanes::setSideBySideAllowed(bool allowed)
{
    if (allowed == _sideBySideAllowed) return;
    _sideBySideAllowed = allowed;
    layout()->invalidate();
    updateGeometry();
}

void AnswerPanes::addToQuestion(QLayout *layout) { _question->insertLayout(_question->count() - 1, layout); }

void AnswerPanes::addToSoroban(QLayout *layout) { _soroban->insertLayout(_soroban->count() - 1, layout); }

void AnswerPanes::addToSoroban(QWidget *widget, Qt::Alignment alignment)
{
    addAboveStretch(_soroban, widget, alignment);
}

void reserveLines(QLabel *label, int lines)
{
    // Measured the way the label measures its own text, in the style sheet's font, which
    // applies on polish.
    label->ensurePolished();
    const QString text = label->text();
    QStringList sample;
    // Latin, Arabic and an emoji: each language's fonts and the emoji font have their own
    // line height, and a feedback line may hold any of them.
    for (int i = 0; i < std::max(lines, 1); ++i) sample << QStringLiteral("Mg جـ 🌟");
    label->setText(sample.join(QLatin1Char('\n')));
    label->setMinimumHeight(label->sizeHint().height());
    label->setText(text);
}

}  // namespace tessaro
