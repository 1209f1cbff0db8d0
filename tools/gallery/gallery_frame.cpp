// The shared frame pieces in the gallery: cards, chips, switch, buttons, the grid, and
// the overlays opened over a plain page.

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "gallery.h"
#include "presentation/frame/bottom_sheet.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/message_bar.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/frame/responsive_grid.h"
#include "presentation/frame/toggle_switch.h"

namespace tessaro::gallery {
namespace {

// Builds sample pages out of the shared widgets and registers them under gallery names, some with
// a second function that opens an overlay on the finished page. The page function runs first and
// returns a widget, which the overlay function then takes as its anchor. Visible words go through
// pick with an English and an Arabic wording, so one page serves both languages. This helper makes
// the wrapped labels used throughout; wrapping lets the longer wording of either language fit a
// narrow card.
QLabel *text(const QString &s, const QString &style = QString())
{
    auto *label = new QLabel(s);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

// Stacks three cards in one column. Widgets are created without a parent and gain one when their
// layout is attached under the page, so a row left out of a card's body would neither show nor be
// freed with the page.
QWidget *makePieces(Context &)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    auto *card = new Card;
    auto *row = new QHBoxLayout;
    row->addWidget(new GlyphIcon(QStringLiteral("⚙"), AppTheme::primary, 22));
    row->addWidget(text(pick("A plain card", "بطاقة عادية"), "font-size: 17px; font-weight: 700;"), 1);
    row->addWidget(new Chip(pick("5 Yrs", "5 سنوات")));
    row->addWidget(new Chip(pick("Level 3", "المستوى 3"), QColor(0xEA, 0x58, 0x0C)));
    card->body()->addLayout(row);
    auto *chips = new QHBoxLayout;
    // A QButtonGroup is exclusive by default, so checking one chip clears the others. It is no
    // widget and sits in no layout, hence the card as its parent to free it.
    auto *group = new QButtonGroup(card);
    for (int i = 1; i <= 4; ++i) {
        auto *chip = new ChoiceChip(pick("Level ", "المستوى ") + QString::number(i));
        // Level 2 starts checked, so the picture shows the selected look beside the unselected
        // one.
        chip->setChecked(i == 2);
        group->addButton(chip, i);
        chips->addWidget(chip);
    }
    // The stretch takes the spare width; without it the chips would spread across the whole card.
    chips->addStretch(1);
    card->body()->addLayout(chips);
    auto *switchRow = new QHBoxLayout;
    switchRow->addWidget(text(pick("A switch, on and off", "مفتاح، مفعّل وغير مفعّل")), 1);
    auto *on = new ToggleSwitch;
    on->setChecked(true);
    // The one visible label covers both switches, so each gets its own accessible name to tell
    // them apart for a screen reader.
    on->setAccessibleName(pick("Switch on", "مفتاح مفعّل"));
    switchRow->addWidget(on);
    auto *off = new ToggleSwitch;
    off->setAccessibleName(pick("Switch off", "مفتاح غير مفعّل"));
    switchRow->addWidget(off);
    card->body()->addLayout(switchRow);
    auto *buttons = new QHBoxLayout;
    // One button per style, in display order; a style added here appears in the picture without
    // further code.
    const std::pair<ButtonStyle, QString> styles[] = {
        {ButtonStyle::filled, pick("Save", "حفظ")},
        {ButtonStyle::outlined, pick("Outlined", "محدد")},
        {ButtonStyle::text, pick("Cancel", "إلغاء")},
        {ButtonStyle::danger, pick("Delete", "حذف")},
    };
    for (const auto &[style, label] : styles) {
        auto *button = new QPushButton(label);
        applyButtonStyle(button, style);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    card->body()->addLayout(buttons);
    layout->addWidget(card);

    auto *note = new Card;
    note->setColors(QColor(0xF0, 0xFD, 0xF4), QColor(0xBB, 0xF7, 0xD0));
    auto *cloud = new GlyphIcon(QStringLiteral("☁"), AppTheme::primary, 22);
    cloud->setStruckThrough(true);
    auto *noteRow = new QHBoxLayout;
    noteRow->addWidget(cloud);
    noteRow->addWidget(text(pick("A pale box for a note", "صندوق فاتح لملاحظة")), 1);
    note->body()->addLayout(noteRow);
    layout->addWidget(note);

    auto *warning = new Card;
    warning->setColors(AppTheme::dangerPale, AppTheme::error);
    // The text colour is worked out from the error colour against the pale fill rather than used
    // raw, so it follows the theme if either colour changes.
    warning->body()->addWidget(text(pick("A red-bordered warning box", "صندوق تحذير بإطار أحمر"),
                                    QStringLiteral("color: %1; font-weight: 700;")
                                        .arg(AppTheme::css(AppTheme::readableOn(AppTheme::error, AppTheme::dangerPale)))));
    layout->addWidget(warning);
    return page;
}

// Ten tiles leave an uneven last row at three columns (3 + 3 + 3 + 1) and five full rows at two,
// so both cases can be seen by changing the width.
QWidget *makeGrid(Context &)
{
    // Width thresholds paired with column counts: three columns for the widest pages, two for the
    // middle range from 580 up to 950, and the final 1 for anything narrower.
    auto *grid = new ResponsiveGrid(ResponsiveGrid::columnsAbove({{950, 3}, {580, 2}}, 1));
    grid->setSpacing(12, 12);
    // The ratio is chosen from the current column count: 2.8 at two columns, 3.3 at one or three.
    // A lower ratio gives a taller tile for the same width.
    grid->setTileAspectRatio([](int columns) { return columns == 2 ? 2.8 : 3.3; });
    for (int i = 1; i <= 10; ++i) {
        auto *tile = new Card;
        tile->body()->addWidget(text(pick("Tile ", "مربع ") + QString::number(i), "font-weight: 700;"));
        tile->body()->addWidget(text(pick("Columns follow the width", "الأعمدة تتبع العرض")));
        grid->addWidget(tile);
    }
    return grid;
}

QWidget *makeBlank(Context &) { return text(pick("The page under the overlay", "الصفحة تحت الطبقة")); }

// Everything is set on the dialog before open, so it first appears complete. The action ids stay
// the same in both languages while their labels change.
void openDialog(QWidget *anchor)
{
    auto *dialog = new ModalDialog(anchor, pick("Confirm Reset", "تأكيد إعادة الضبط"));
    dialog->setIcon(QStringLiteral("⚠"), AppTheme::error);
    dialog->setMessage(pick("A dialog with a message and two actions at the trailing end.",
                            "نافذة برسالة وإجراءين في نهاية السطر."));
    dialog->addAction(QStringLiteral("cancel"), pick("Cancel", "إلغاء"));
    dialog->addAction(QStringLiteral("confirm"), pick("Yes, Reset Now", "نعم، امسح وابدأ من جديد"), ButtonStyle::danger);
    dialog->open();
}

// The content widget is laid out in full first and then handed to the sheet along with the anchor
// it opens over.
void openSheet(QWidget *anchor)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 8, 20, 20);
    auto *row = new QHBoxLayout;
    row->addWidget(text(pick("A bottom sheet", "لوحة سفلية"), "font-size: 18px; font-weight: 700;"), 1);
    auto *close = new QPushButton(QStringLiteral("✕"));
    // The button shows just a symbol, so the accessible name is what gives it words.
    close->setAccessibleName(pick("Close", "إغلاق"));
    applyButtonStyle(close, ButtonStyle::text);
    row->addWidget(close);
    layout->addLayout(row);
    layout->addWidget(text(pick("It rises from the bottom edge and closes on a tap outside.",
                                "ترتفع من الحافة السفلية وتُغلق بالنقر خارجها.")));
    // An empty block at least 220 pixels high, there to make the sheet tall enough to be seen as a
    // panel.
    auto *grow = new QWidget;
    grow->setMinimumHeight(220);
    layout->addWidget(grow);
    auto *sheet = new BottomSheet(anchor, content);
    sheet->setAccessibleName(pick("Bottom sheet", "لوحة سفلية"));
    sheet->open();
}

void showMessageBar(QWidget *anchor)
{
    MessageBar::showMessage(anchor, pick("Settings saved successfully", "تم حفظ التعديلات بنجاح"), MessageBar::success);
}

// Built during static initialisation, so the entries exist without a call from elsewhere. The
// three overlay entries share the blank page and differ in the function that follows it.
const Registrar registrar{
    Entry{QStringLiteral("frame_pieces"), makePieces},
    Entry{QStringLiteral("frame_grid"), makeGrid},
    Entry{QStringLiteral("frame_dialog"), makeBlank, openDialog},
    Entry{QStringLiteral("frame_bottom_sheet"), makeBlank, openSheet},
    Entry{QStringLiteral("frame_message_bar"), makeBlank, showMessageBar},
};

}  // namespace
}  // namespace tessaro::gallery
