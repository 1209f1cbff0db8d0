/*
 * Creates the program's text labels and shortens text to fit. The makeLabel() overloads that take
 * a role look up its style and end in the last overload, which adjusts the colour with
 * readableTextColor() and writes everything into a style sheet. ElidedLabel keeps the whole text
 * in QLabel and works out the cut at each paint with elideAtWord(), so a change of width needs no
 * stored state.
 */
#include "presentation/frame/text_label.h"

#include <QColor>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include <algorithm>

#include "core/theme/app_theme.h"

namespace tessaro {

namespace {

struct RoleStyle {
    int pixelSize;
    int weight;
    QColor color;
    bool wrap;
};

RoleStyle styleOf(TextRole role)
{
    switch (role) {
    case TextRole::headline: return {22, 700, AppTheme::titleBarText, false};
    case TextRole::title: return {16, 700, AppTheme::titleBarText, true};
    case TextRole::body: return {14, 400, AppTheme::body, true};
    case TextRole::caption: return {13, 400, AppTheme::muted, true};
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new role is left out.
    return {14, 400, AppTheme::titleBarText, true};
}

}  // namespace

QLabel *makeLabel(const QString &text, TextRole role, QWidget *parent)
{
    return makeLabel(text, role, styleOf(role).color, parent);
}

QLabel *makeLabel(const QString &text, TextRole role, const QColor &color, QWidget *parent)
{
    const RoleStyle style = styleOf(role);
    // Size, weight and wrapping come from the role; its own colour is dropped in favour of the one
    // passed in.
    QLabel *label = makeLabel(text, color, style.pixelSize, style.weight, style.wrap);
    if (parent) label->setParent(parent);
    return label;
}

QLabel *makeLabel(const QString &text, const QColor &color, int pixelSize, int weight, bool wrap)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: %2px; font-weight: %3; background: transparent; }")
                             .arg(AppTheme::css(readableTextColor(color)))
                             .arg(pixelSize)
                             .arg(weight));
    return label;
}

QColor readableTextColor(const QColor &color)
{
    // Near-white text belongs on the dark banners and stays as it is.
    if (AppTheme::contrast(color, Qt::black) > 13.0) return color;
    // The palest tint text is laid on; what reads there reads on white too.
    return AppTheme::readableOn(color, AppTheme::primaryPale);
}

QString elideAtWord(const QFontMetrics &metrics, const QString &text, int width)
{
    if (metrics.horizontalAdvance(text) <= width) return text;
    const QString ellipsis = QStringLiteral("…");
    // Tries the spaces from the last to the first, so the first candidate that fits is also the
    // longest. For "Add & carry tens" it tries "Add & carry…" and then "Add…", where the cut has
    // stepped back over the "&".
    for (int end = text.size(); end > 0;) {
        const int space = text.lastIndexOf(QLatin1Char(' '), end - 1);
        // No space is left, or only a leading one, so the first word alone is too wide and is cut
        // inside below.
        if (space <= 0) break;
        // No dangling "&", "-" or opening bracket before the ellipsis.
        int cut = space;
        while (cut > 0 && !text.at(cut - 1).isLetterOrNumber() && text.at(cut - 1) != QLatin1Char(')')) --cut;
        const QString candidate = text.left(cut) + ellipsis;
        // A cut of 0 means that only punctuation came before the space, and a bare ellipsis is not
        // accepted here.
        if (cut > 0 && metrics.horizontalAdvance(candidate) <= width) return candidate;
        end = space;
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Set here and not through QLabel's constructor, which would leave the tool tip and the
    // accessible name empty.
    setText(text);
}

void ElidedLabel::setText(const QString &text)
{
    // QLabel::setText() is not virtual, so a call through a QLabel pointer changes the text but
    // not the tool tip or the spoken name.
    QLabel::setText(text);
    setToolTip(text);
    setAccessibleName(text);
}

QString ElidedLabel::shownText() const
{
    // A negative indent, QLabel's default, counts as 0: contents 200 wide with a margin of 4 leave
    // 192 for the text.
    return elideAtWord(fontMetrics(), text(), contentsRect().width() - 2 * margin() - std::max(0, indent()));
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    // Room for the ellipsis alone is enough, so a layout can squeeze the label far below the width
    // of its text.
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + m.left() + m.right() + 2 * margin(),
            QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    // The frame and any style-sheet background, then the text as it fits.
    QFrame::paintEvent(event);
    // QLabel's own paintEvent() is not called, as it would draw the uncut text as well.
    QPainter painter(this);
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // drawItemText() needs a plain left or right, so the leading alignment is first resolved for
    // the layout direction.
    style()->drawItemText(&painter, box, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

}  // namespace tessaro
