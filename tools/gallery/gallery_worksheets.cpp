// The worksheet generator in the gallery: as it opens for the demo learner, with the
// answer key switched off, and with a long multi-digit sheet.

#include <QComboBox>

#include "gallery.h"
#include "presentation/frame/toggle_switch.h"
#include "engines/question_generator.h"
#include "presentation/screens/worksheets/worksheet_export.h"
#include "presentation/screens/worksheets/worksheet_generator_screen.h"

namespace tessaro::gallery {
namespace {

QWidget *makeWorksheets(Context &context) { return new WorksheetGeneratorScreen(context.session); }

void switchAnswerKeyOff(QWidget *screen)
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

// An English sheet whose answer key prints on a page of its own.
void chooseEnglishSheetWithKeyPage(QWidget *screen)
{
    chooseLastItem(screen, "sheet_language_menu");
    if (auto *toggle = screen->findChild<ToggleSwitch *>(QStringLiteral("answer_key_page_switch"))) toggle->click();
}

// The printed sheet of a level-5 learner, in one language, its key on the same page or
// on a page of its own.
QByteArray printSheet(Context &context, SheetLanguage language, bool keyOnOwnPage)
{
    WorksheetContent sheet;
    sheet.level = 5;
    sheet.rule = RuleType::bigFriendAdd;
    sheet.questionCount = 30;
    sheet.digits = 2;
    sheet.rows = 4;
    sheet.language = language;
    sheet.answerKeyOnOwnPage = keyOnOwnPage;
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
    Entry{QStringLiteral("worksheet_generator_no_key"), makeWorksheets, switchAnswerKeyOff},
    Entry{QStringLiteral("worksheet_generator_level10"), makeWorksheets, chooseLongSheet},
    Entry{QStringLiteral("worksheet_generator_english_sheet"), makeWorksheets, chooseEnglishSheetWithKeyPage},
};

}  // namespace
}  // namespace tessaro::gallery
