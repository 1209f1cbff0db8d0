/*
 * Builds a dialog as a card inside an Overlay: a header row, a scrolling body and a row of action
 * buttons. Callers fill it before open(), which has Overlay call layoutPanel() for the size and
 * then initialFocus() for the focus. A click, Enter or Escape that picks an action goes through
 * _choose(), which stores the id and calls close(); Overlay then emits closed(), and the
 * constructor's connection turns that into finished(). A dismissal reaches close() without storing
 * an id, so an empty one is reported.
 */
#include "presentation/frame/modal_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "core/theme/app_theme.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/glyph_icon.h"

namespace tessaro {

namespace {

constexpr int kPadding = 24;
constexpr int kMaxWidth = 560;
constexpr int kMinWidth = 280;
// Space kept free around the dialog, as in a phone's dialog inset.
constexpr int kInsetX = 40;
constexpr int kInsetY = 24;

// Wrapped labels get taller as the width shrinks, so their layout is asked for its height at the
// real width; other layouts give their size hint.
int heightFor(QLayout *layout, int width)
{
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
}

}  // namespace

ModalDialog::ModalDialog(QWidget *anchor, const QString &title)
    : Overlay(anchor),
      _card(new Card(this)),
      _header(new QHBoxLayout),
      _titleLabel(new QLabel(title, _card)),
      _body(new QWidget),
      _bodyLayout(new QVBoxLayout(_body)),
      _messageLabel(new QLabel(_body)),
      _scroll(new QScrollArea(_card)),
      _actions(new QHBoxLayout)
{
    setObjectName(QStringLiteral("modal_dialog"));
    // Tab goes to the dialog's buttons; a long message still scrolls with the wheel.
    _scroll->setFocusPolicy(Qt::NoFocus);
    setAccessibleName(title);
    _card->setObjectName(QStringLiteral("dialog_panel"));
    _card->setColors(AppTheme::surface, AppTheme::surface);
    _card->setBorderWidth(0);
    _card->setCornerRadius(20);
    _card->body()->setContentsMargins(kPadding, kPadding, kPadding, kPadding - 4);
    _card->body()->setSpacing(16);
    setPanel(_card);

    _titleLabel->setObjectName(QStringLiteral("dialog_title"));
    _titleLabel->setTextFormat(Qt::PlainText);
    _titleLabel->setWordWrap(true);
    _titleLabel->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    _titleLabel->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 20px; font-weight: 700; }")
                                   .arg(AppTheme::titleBarText.name()));
    _header->setSpacing(10);
    _header->addWidget(_titleLabel, 1);
    _card->body()->addLayout(_header);

    _bodyLayout->setContentsMargins(0, 0, 0, 0);
    _bodyLayout->setSpacing(12);
    _messageLabel->setObjectName(QStringLiteral("dialog_message"));
    _messageLabel->setTextFormat(Qt::PlainText);
    _messageLabel->setWordWrap(true);
    _messageLabel->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    _messageLabel->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 15px; }").arg(AppTheme::css(AppTheme::slate)));
    // Stays hidden until setMessage() gets text, because a hidden widget takes neither height nor
    // spacing in the layout.
    _messageLabel->hide();
    _bodyLayout->addWidget(_messageLabel);

    auto *scroll = _scroll;
    scroll->setObjectName(QStringLiteral("dialog_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's width, so the message wraps instead of running past the
    // edge.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(_body);
    // The scroll area takes exactly the room left by the title and the actions, which
    // layoutPanel() has measured from the content itself.
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    _card->body()->addWidget(scroll, 1);

    _actions->setSpacing(8);
    _actions->addStretch(1);
    _card->body()->addLayout(_actions);

    // Reported from close(), after the dialog is hidden and focus is back below it, so
    // the handler may open the next overlay or close the screen underneath.
    connect(this, &Overlay::closed, this, [this] { Q_EMIT finished(_action); });
}

void ModalDialog::setIcon(const QString &glyph, const QColor &color)
{
    auto *icon = new GlyphIcon(glyph, color, 26, _card);
    icon->setObjectName(QStringLiteral("dialog_icon"));
    _header->insertWidget(0, icon);
}

void ModalDialog::setMessage(const QString &text)
{
    _messageLabel->setText(text);
    _messageLabel->setVisible(!text.isEmpty());
}

void ModalDialog::setContent(QWidget *content)
{
    content->setParent(_body);
    _bodyLayout->addWidget(content);
}

QPushButton *ModalDialog::addAction(const QString &id, const QString &text, ButtonStyle style)
{
    QPushButton *button = makeButton(text, style, _card);
    button->setObjectName(id + QStringLiteral("_button"));
    connect(button, &QPushButton::clicked, this, [this, id] { _choose(id); });
    _actions->addWidget(button);
    if (_firstAction.isEmpty()) _firstAction = id;
    // A later filled action replaces an earlier one as default, but none does so once
    // setDefaultAction() has set _defaultChosen.
    if (style == ButtonStyle::filled && !_defaultChosen) _defaultAction = id;
    return button;
}

void ModalDialog::setDefaultAction(const QString &id)
{
    _defaultAction = id;
    _defaultChosen = true;
}

void ModalDialog::setEscapeAction(const QString &id) { _escapeAction = id; }

// Once the dialog is closing, a further click or key is ignored, so the first choice stands.
// _action must be set before close(), which emits closed() before it returns.
void ModalDialog::_choose(const QString &id)
{
    if (!isOpen()) return;
    _action = id;
    close();
}

QWidget *ModalDialog::initialFocus() const
{
    if (QPushButton *button = actionButton(_defaultAction)) return button;
    // With no action at all this is null, and Overlay puts the focus on itself so that keys still
    // arrive.
    return actionButton(_firstAction);
}

void ModalDialog::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && actionButton(_defaultAction)) {
        event->accept();
        _choose(_defaultAction);
        return;
    }
    if (key == Qt::Key_Escape && actionButton(_escapeAction)) {
        event->accept();
        _choose(_escapeAction);
        return;
    }
    Overlay::keyPressEvent(event);
}

QString ModalDialog::title() const { return _titleLabel->text(); }

QString ModalDialog::message() const { return _messageLabel->text(); }

QPushButton *ModalDialog::actionButton(const QString &id) const
{
    // Finds the button by object name anywhere in the card, setContent() widgets included, so a
    // button there must not share an action's name. An unknown id gives null, which the key
    // handling relies on.
    return _card->findChild<QPushButton *>(id + QStringLiteral("_button"));
}

void ModalDialog::layoutPanel()
{
    const QRect area = rect();
    // The width is the window less both insets, held between two limits: a 1000 px window gives
    // 920, cut to 560, and a 360 px one gives 280. Below 296 px the lower limit shrinks with the
    // window, so 260 gives 244.
    const int width = std::clamp(area.width() - 2 * kInsetX, std::min(kMinWidth, area.width() - 16), kMaxWidth);
    const QMargins m = _card->body()->contentsMargins();
    const int inner = width - m.left() - m.right();
    const int spacing = _card->body()->spacing();
    // The buttons stand side by side while they fit, one under the other when they don't.
    _actions->setDirection(ButtonRow::sideBySideWidth(_actions) > inner ? QBoxLayout::TopToBottom
                                                                         : QBoxLayout::LeftToRight);
    // Measured only after the direction is set, since stacked buttons need more height than a
    // single row.
    const int wanted = m.top() + heightFor(_header, inner) + spacing + heightFor(_bodyLayout, inner) + spacing +
                       _actions->sizeHint().height() + m.bottom();
    // If 900 is wanted in a 700 px window, the dialog gets 652 and the scroll area gives up the
    // difference.
    const int height = std::min(wanted, area.height() - 2 * kInsetY);
    _card->setGeometry(QRect((area.width() - width) / 2, (area.height() - height) / 2, width, height));
}

}  // namespace tessaro
