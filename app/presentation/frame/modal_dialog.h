#pragma once

#include <QColor>
#include <QString>

#include "presentation/frame/button_style.h"
#include "presentation/frame/overlay.h"

class QLabel;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tessaro {

class Card;

// A modal dialog over the whole window: an optional icon before the title, a message,
// optional custom content, and a row of actions at the trailing end. It does not block:
// open() returns at once and the choice arrives through finished().
//
//   auto *dialog = new ModalDialog(this, pick("Confirm Reset", "تأكيد إعادة الضبط"));
//   dialog->setIcon(QStringLiteral("⚠"), AppTheme::error);
//   dialog->setMessage(...);
//   dialog->addAction(QStringLiteral("cancel"), pick("Cancel", "إلغاء"));
//   dialog->addAction(QStringLiteral("reset"), pick(...), ButtonStyle::danger);
//   connect(dialog, &ModalDialog::finished, this, [this](const QString &action) { ... });
//   dialog->open();
//
// Pressing an action hides the dialog, then emits finished() with the action's id; a
// tap outside or Escape (unless setDismissible(false)) emits it with an empty id. The
// dialog deletes itself afterwards.
//
// From the keyboard, Enter presses the focused action, or else the default action: the
// last filled one unless setDefaultAction() names another. The default action has the
// focus when the dialog opens (the first action when there is none). Escape presses the
// action named by setEscapeAction(), or else dismisses the dialog when it is dismissible. Texts are fixed when the dialog is made: it shows
// the language that was current when it opened.
class ModalDialog : public Overlay {
    Q_OBJECT
public:
    ModalDialog(QWidget *anchor, const QString &title);

    // A symbol before the title, e.g. "⚠" in red.
    void setIcon(const QString &glyph, const QColor &color);
    void setMessage(const QString &text);
    // Extra content under the message; the dialog takes ownership. It scrolls when the
    // window is too short.
    void setContent(QWidget *content);
    // Adds an action after the ones already added (reading order). `id` is reported by
    // finished() and names the button "<id>_button".
    QPushButton *addAction(const QString &id, const QString &text, ButtonStyle style = ButtonStyle::text);
    // The action Enter presses when the focus is not on another action.
    void setDefaultAction(const QString &id);
    // The action Escape presses, also in a dialog that cannot be dismissed.
    void setEscapeAction(const QString &id);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] QPushButton *actionButton(const QString &id) const;

Q_SIGNALS:
    // Exactly once: the chosen action's id, or an empty string when dismissed.
    void finished(const QString &action);

protected:
    void layoutPanel() override;
    [[nodiscard]] QWidget *initialFocus() const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void _choose(const QString &id);

    Card *const _card;
    QHBoxLayout *const _header;
    QLabel *const _titleLabel;
    QWidget *const _body;
    QVBoxLayout *const _bodyLayout;
    QLabel *const _messageLabel;
    QScrollArea *const _scroll;
    QHBoxLayout *const _actions;
    // The action being reported; empty for a dismissal.
    QString _action;
    QString _defaultAction;
    bool _defaultChosen = false;
    QString _escapeAction;
    QString _firstAction;
};

}  // namespace tessaro
