// The worksheet generator in the gallery: as it opens for the demo learner, with the
// answer key switched on, and with a long multi-digit sheet.

#include <QComboBox>

#include "gallery.h"
#include "presentation/frame/toggle_switch.h"
#include "engines/question_generator.h"
#include "presentation/screens/worksheets/worksheet_export.h"
#include "presentation/screens/worksheets/worksheet_generator_screen.h"

namespace tessaro::gallery {
namespace {

QWidget *makeWorksheets(Context &context) { return new WorksheetGeneratorScreen(context.session); }

void switchAnswerKeyOn(QWidget *screen)
{
    if (auto *toggle = screen->findChild<ToggleSwitch *>(QStringLiteral("answer_key_switch"))) toggle->click();
}

void chooseLastItem(QWidget *screen, const char *menuName)
{
    auto *menu = screen->findChild<QComboBox *>(QString::fromLatin1(menuName));
    if (!menu) return;
    const int last = menu->count() - 1;
    menu->setCurrentIndex(last);
    Q_EMIT menu->activated(last);
}

void chooseLongSheet(QWidget *screen)
{
    chooseLastItem(screen, "level_menu");
    chooseLastItem(screen, "digits_menu");
    chooseLastItem(screen, "rows_menu");
}

// The sheet in the language the interface does not speak, with its answer key.
void chooseOtherLanguageSheetWithKey(QWidget *screen)
{
    if (auto *menu = screen->findChild<QComboBox *>(QStringLiteral("sheet_language_menu"))) {
        const int other = menu->currentIndex() == 0 ? 1 : 0;
        menu->setCurrentIndex(other);
        Q_EMIT menu->activated(other);
    }
    switchAnswerKeyOn(screen);
}

// The printed sheet of a level-5 learner, in one language, with or without its key
// (which prints on a page of its own).
QByteArray printSheet(Context &context, SheetLanguage language, bool withKey)
{
    WorksheetContent sheet;
    sheet.level = 5;
    sheet.rule = RuleType::bigFriendAdd;
    sheet.questionCount = 30;
    sheet.digits = 2;
    sheet.rows = 4;
    sheet.language = language;
    sheet.includeAnswerKey = withKey;
    sheet.studentName = QString::fromStdString(context.profile().studentName);
    sheet.date = QString::fromStdString(clock::now().toIsoString()).left(10);
    sheet.questions = QuestionGenerator::generateQuestions(30, 5, RuleType::bigFriendAdd, 2, 4);
    return WorksheetExport::generatePdfBytes(sheet, WorksheetLocations::system().fontPath);
}

const DocumentRegistrar documents{
    Document{QStringLiteral("worksheet_arabic_sheet"),
             [](Context &context) { return printSheet(context, SheetLanguage::arabic, false); }},
    Document{QStringLiteral("worksheet_english_sheet_key_page"),
             [](Context &context) { return printSheet(context, SheetLanguage::english, true); }},
};

const Registrar registrar{
    Entry{QStringLiteral("worksheet_generator"), makeWorksheets},
    Entry{QStringLiteral("worksheet_generator_with_key"), makeWorksheets, switchAnswerKeyOn},
    Entry{QStringLiteral("worksheet_generator_level10"), makeWorksheets, chooseLongSheet},
    Entry{QStringLiteral("worksheet_generator_other_language_sheet"), makeWorksheets, chooseOtherLanguageSheetWithKey},
};

}  // namespace
}  // namespace tessaro::gallery
