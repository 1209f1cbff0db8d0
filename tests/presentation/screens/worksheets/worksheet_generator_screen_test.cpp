// The worksheet generator: settings, the live paper preview and both exports, driven
// through the screen's own menus, switch and buttons, with the folders in a temporary
// directory and a fake in place of the system's file opener.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "domain/models/local_date_time.h"
#include "domain/models/user_profile.h"
#include "engines/question_generator.h"
#include "platform/file_opener.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/message_bar.h"
#include "presentation/frame/toggle_switch.h"
#include "presentation/screens/worksheets/worksheet_export.h"
#include "presentation/screens/worksheets/worksheet_generator_screen.h"
#include "presentation/screens/worksheets/worksheet_paper_view.h"
#include "support/app_test_fixture.h"
#include "support/bidi_layout.h"

namespace tessaro {
namespace {

// The clock stands at this instant for each test of the fixture. The literal date 2025-03-07 in
// the expected texts and the millisecond count in the expected ".doc" name both come from it, so a
// change here has to be carried into those strings.
constexpr LocalDateTime kNow{2025, 3, 7, 10, 15, 0, 0};

// Notes the path before it decides the result, so a refused open still leaves its path in the
// list. With succeed set to false it acts like a system that has no program for the file, and it
// writes a reason only when the caller passed somewhere to put it.
class RecordingOpener : public FileOpener {
public:
    bool open(const QString &path, QString *errorText) override
    {
        opened.push_back(path);
        if (!succeed && errorText) *errorText = QStringLiteral("no application for this file");
        return succeed;
    }
    std::vector<QString> opened;
    bool succeed = true;
};

// A file that can't be opened reads as an empty array, the same as an empty file. Two missing
// files would therefore compare equal, which is why the test of both PDF copies first checks that
// one of them starts with "%PDF".
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int pdfPageCount(const QByteArray &pdf)
{
    // Counts page objects in the raw bytes of the PDF. The lookahead leaves out "/Type /Pages",
    // the node that groups pages, because a letter follows "/Page" there. Latin-1 turns each byte
    // into one character, so binary streams can't upset the decoding. Page objects kept inside
    // compressed streams would not be seen.
    return static_cast<int>(
        QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
}

// The saved path as a message shows it: set apart to read left to right inside Arabic text,
// with a place to wrap after each separator.
QString isolated(const QString &path)
{
    // The separators become native first, since the next step searches for the native one.
    QString shown = QDir::toNativeSeparators(path);
    // A zero-width space after each separator gives the label a place to break a long path: "/a/b"
    // becomes separator, space, "a", separator, space, "b". The spaces are part of the text, so a
    // path taken from a message is not equal to the path on disk.
    shown.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
    // U+2066 opens a left-to-right isolate and U+2069 closes it. Each is one character, which lets
    // the PDF test strip them by dropping one character from either end.
    return QChar(0x2066) + shown + QChar(0x2069);
}

// The bar is as tall and as wide as its content needs and lies inside its window.
void expectWhollyShown(MessageBar *bar)
{
    // Pending layout and resize events have to run first, or the sizes below would be those from
    // before the text was laid out.
    QCoreApplication::processEvents();
    ASSERT_NE(bar->layout(), nullptr);
    // Wrapped text needs more height the narrower it gets, so a layout with height-for-width is
    // asked for its height at the width the bar really has. The plain minimum height serves when
    // height doesn't depend on width.
    const QSize needed = bar->layout()->hasHeightForWidth()
                             ? QSize(bar->layout()->minimumSize().width(), bar->layout()->totalHeightForWidth(bar->width()))
                             : bar->layout()->minimumSize();
    EXPECT_GE(bar->height(), needed.height()) << "the bar cuts its last line";
    EXPECT_GE(bar->width(), bar->layout()->minimumSize().width()) << "the bar cuts its text at the side";
    // The bar's corner is mapped to window coordinates, because its own geometry is relative to
    // its parent.
    EXPECT_TRUE(bar->window()->rect().contains(QRect(bar->mapTo(bar->window(), QPoint(0, 0)), bar->size())));
    // Direct children only: their geometry is in the bar's coordinates, while that of deeper
    // widgets is relative to some other parent and couldn't be compared with the bar's rectangle.
    for (QWidget *child : bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible()) EXPECT_TRUE(bar->rect().contains(child->geometry())) << child->objectName().toStdString();
}

// Gives each test a screen whose surroundings are under its control: folders in a temporary
// directory, a standing clock, a seeded generator and a recording opener. These are process-wide
// settings, so SetUp puts them in place before a screen exists and TearDown takes them back after
// it is gone. A test calls open() before it uses child(), choose() or preview(), since these look
// inside the open screen.
class WorksheetScreenTest : public testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        clock::setNowForTesting([] { return kNow; });
        // A fixed seed makes the sheets the same from run to run, so a failure can be repeated.
        QuestionGenerator::seedForTesting(7);
        ASSERT_TRUE(dir.isValid());
        // Just the three base folders are made. The "worksheets" folder that worksheetsPath()
        // expects below them is left for the export to create.
        for (const char *sub : {"cwd", "docs", "tmp"}) ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(sub)));
        where.currentFolder = dir.filePath(QStringLiteral("cwd"));
        where.documentsFolder = dir.filePath(QStringLiteral("docs"));
        where.temporaryFolder = dir.filePath(QStringLiteral("tmp"));
        where.fontPath = WorksheetLocations::system().fontPath;
        // Has to happen before an export starts, or files would go to the real user folders. The
        // font path is the system's own, so the PDFs are drawn with the real font unless a test
        // changes it.
        WorksheetExport::setLocationsForTesting(where);
        opener = std::make_shared<RecordingOpener>();
        // The opener that was current is kept so that TearDown can put it back for tests that run
        // later in the same process.
        _previousOpener = FileOpener::setCurrent(opener);
    }

    // The order matters. The screen goes first, while the fake opener, folders and clock still
    // stand, and the short wait lets queued events run against them. After that the globals are
    // put back, and the base fixture is torn down last, mirroring SetUp.
    void TearDown() override
    {
        screen.reset();
        QTest::qWait(1);
        FileOpener::setCurrent(_previousOpener);
        WorksheetExport::setLocationsForTesting(std::nullopt);
        clock::setNowForTesting({});
        AppTest::TearDown();
    }

    // Opens the screen the way the dashboard does, for a learner at `level`.
    WorksheetGeneratorScreen *open(int level, const std::string &name = "Lina")
    {
        // The learner is changed before the screen is built, because the screen takes its starting
        // level and name from the session.
        session->update([&](UserProfile &learner) {
            learner.currentLevel = level;
            learner.studentName = name;
        });
        // A second open() in the same test replaces the screen, and the old one is destroyed here.
        // Pointers from an earlier child(), preview() or open() are dangling from then on, so the
        // looping tests look their widgets up again after each open().
        screen = std::make_unique<WorksheetGeneratorScreen>(*session);
        // Takes the application's direction as it is now, so a test that wants an Arabic screen
        // calls setArabic() before open().
        screen->setLayoutDirection(QApplication::layoutDirection());
        screen->resize(1000, 900);
        screen->show();
        // Lets the show and layout events run, so that geometry read by the tests is final.
        QCoreApplication::processEvents();
        return screen.get();
    }

    // SetUp has already handed over the folders by the time a test body runs. A test that edits
    // `where` calls this afterwards, before the export, for the edit to count.
    void applyLocations() { WorksheetExport::setLocationsForTesting(where); }

    template <typename T = QPushButton>
    T *child(const char *name) const
    {
        // Searches the whole widget tree below the screen and gives null when there is no widget
        // of that name and type. The type matters: the refresh button is a QToolButton and is not
        // found with the default QPushButton.
        return screen->findChild<T *>(QString::fromLatin1(name));
    }

    // A choice in a menu as the user makes it: the item becomes current and is activated.
    void choose(const char *menuName, const QString &text)
    {
        // The assertions here leave only this helper, not the test that called it: the failure is
        // recorded and the test goes on.
        auto *menu = child<QComboBox>(menuName);
        ASSERT_NE(menu, nullptr) << menuName;
        const int index = menu->findText(text);
        // findText gives -1 for a text the menu doesn't have, so a misspelt or untranslated item
        // stops here instead of clearing the selection.
        ASSERT_GE(index, 0) << text.toStdString();
        menu->setCurrentIndex(index);
        // QComboBox emits activated() for a user's choice but not for setCurrentIndex(), so the
        // signal is emitted by hand. Without it a screen that listens for user choices would not
        // react.
        Q_EMIT menu->activated(index);
        QCoreApplication::processEvents();
    }

    // What the closed menu shows: the current item, or the placeholder when no item is selected. A
    // missing menu gives an empty string, which then fails the caller's comparison.
    QString shown(const char *menuName) const
    {
        auto *menu = child<QComboBox>(menuName);
        return menu ? (menu->currentIndex() >= 0 ? menu->currentText() : menu->placeholderText()) : QString();
    }

    WorksheetPaperView *preview() const { return child<WorksheetPaperView>("paper_preview"); }

    // Returns a copy, so a test can hold the questions from before a change and compare them with
    // those after it. Without a preview the result is empty, which the size checks catch.
    std::vector<QuestionModel> sheetQuestions() const
    {
        return preview() ? preview()->content().questions : std::vector<QuestionModel>{};
    }

    // Lets the export queued by a click run, as the event loop would.
    static void runQueued()
    {
        // Several passes, so that work which queues further work when it runs gets its turn as
        // well.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    QString worksheetsPath(const QString &base, const QString &name) const
    {
        return base + QStringLiteral("/worksheets/") + name;
    }

    // Removes the folder and what is in it when destroyed. It is declared before the screen, so it
    // is destroyed after it.
    QTemporaryDir dir;
    WorksheetLocations where;
    const UserProfile &profile = session->profile();
    // Shared with FileOpener, which holds it as the current opener while the test reads its list
    // and sets its result.
    std::shared_ptr<RecordingOpener> opener;
    std::unique_ptr<WorksheetGeneratorScreen> screen;

private:
    std::shared_ptr<FileOpener> _previousOpener;
};

TEST_F(WorksheetScreenTest, OpensAtTheLearnersLevelWithThatLevelsDefaultsAndAFullPreview)
{
    struct Case {
        int level;
        const char *levelShown;
        const char *rule;
        const char *digits;
        const char *rows;
        int numbersPerQuestion;
        qreal boxWidth;
        qreal numberSize;
    };
    // Box width follows the digits: 52 for one, 62 for two and 72 for three. The type drops from
    // 13.5 to 12 at three digits. The three levels were chosen to cover these widths.
    const Case cases[] = {
        {6, "Level 6", "Big Friends (-10)", "2 Digits", "4 Rows", 4, 62, 13.5},
        {1, "Level 1", "Foundation (Direct)", "1 Digits", "3 Rows", 3, 52, 13.5},
        {10, "Level 10", "Grand Championship", "3 Digits", "6 Rows", 6, 72, 12},
        // Stored beyond the last level: the sheet is the last level's, never a level of none.
        {14, "Level 10", "Grand Championship", "3 Digits", "6 Rows", 6, 72, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        open(c.level);
        EXPECT_EQ(shown("level_menu"), QString::fromUtf8(c.levelShown));
        EXPECT_EQ(shown("rule_menu"), QString::fromUtf8(c.rule));
        EXPECT_EQ(shown("digits_menu"), QString::fromUtf8(c.digits));
        EXPECT_EQ(shown("rows_menu"), QString::fromUtf8(c.rows));
        EXPECT_EQ(shown("count_menu"), QStringLiteral("30 Qs"));
        ASSERT_NE(preview(), nullptr) << "the preview is there from the first frame";
        // For the stored level 14 this compares with the last level of the curriculum, so the
        // content itself has to hold the limited level, not just the menu.
        EXPECT_EQ(preview()->content().level, std::min(c.level, kCurriculumLevels));
        const SheetLayout layout = preview()->sheetLayout();
        const auto boxes = layout.piecesOf(SheetRole::questionBox);
        ASSERT_EQ(boxes.size(), 30u);
        // Widths may differ from the nominal one by about a unit of rounding, far less than the 10
        // units between two digit settings, so a box of the wrong setting still fails.
        for (const SheetPiece &box : boxes) EXPECT_NEAR(box.rect.width(), c.boxWidth, 1.01);
        const auto numbers = layout.piecesOf(SheetRole::questionNumber);
        // One piece for each printed number: level 6 has 30 questions of 4 rows, hence 120.
        EXPECT_EQ(numbers.size(), 30u * static_cast<unsigned>(c.numbersPerQuestion));
        for (const SheetPiece &number : numbers) EXPECT_EQ(number.fontSize, c.numberSize);
        EXPECT_EQ(child<QLabel>("question_count_chip")->text(), QStringLiteral("30 questions"));
        EXPECT_TRUE(layout.piecesOf(SheetRole::answerChip).empty()) << "the answer key is off until asked for";
    }
}

TEST_F(WorksheetScreenTest, ChoosingALevelReplacesAHandPickedRuleAndDigitsWithThatLevelsDefaults)
{
    open(6);
    // Neither choice is a default of level 6, so the values found after the level change can't be
    // left over from opening the screen. Four digits use the same box width and type size as
    // three.
    choose("rule_menu", QStringLiteral("Mental Anzan"));
    choose("digits_menu", QStringLiteral("4 Digits"));
    EXPECT_EQ(shown("rows_menu"), QStringLiteral("4 Rows")) << "other fields keep their values";
    for (const SheetPiece &box : preview()->sheetLayout().piecesOf(SheetRole::questionBox))
        EXPECT_NEAR(box.rect.width(), 72, 1.01);
    for (const SheetPiece &number : preview()->sheetLayout().piecesOf(SheetRole::questionNumber))
        EXPECT_EQ(number.fontSize, 12);

    // The level choice overrides the hand-picked rule and digits and also sets the rows, here from
    // 4 to 3. The preview has to follow too: its boxes go from 72 back to 52.
    choose("level_menu", QStringLiteral("Level 3"));

    EXPECT_EQ(shown("rule_menu"), QStringLiteral("Small Friends (+5)"));
    EXPECT_EQ(shown("digits_menu"), QStringLiteral("1 Digits"));
    EXPECT_EQ(shown("rows_menu"), QStringLiteral("3 Rows"));
    EXPECT_EQ(preview()->content().level, 3);
    for (const SheetPiece &box : preview()->sheetLayout().piecesOf(SheetRole::questionBox))
        EXPECT_NEAR(box.rect.width(), 52, 1.01);
}

TEST_F(WorksheetScreenTest, TheGeneratorReceivesExactlyTheChosenCombination)
{
    open(2);
    choose("rule_menu", QStringLiteral("Big Friends (-10)"));
    choose("count_menu", QStringLiteral("10 Qs"));
    choose("digits_menu", QStringLiteral("2 Digits"));
    // Seeded just before the last choice, because earlier choices draw questions of their own and
    // would use up part of the random sequence. From here a single redraw, with all four settings
    // in place, starts at the seed.
    QuestionGenerator::seedForTesting(99);
    choose("rows_menu", QStringLiteral("5 Rows"));

    QuestionGenerator::seedForTesting(99);
    // The same seed and arguments give the same questions, so equality shows that count, level,
    // rule, digits and rows each arrived. The rule is not that of level 2, so a generator call
    // that fell back on the level's default would differ. A further random draw by the screen
    // before generating would also break the match.
    const auto expected = QuestionGenerator::generateQuestions(10, 2, RuleType::bigFriendSub, 2, 5);
    EXPECT_EQ(sheetQuestions(), expected);
    EXPECT_EQ(child<QLabel>("question_count_chip")->text(), QStringLiteral("10 questions"));
    EXPECT_EQ(preview()->sheetLayout().piecesOf(SheetRole::questionBox).size(), 10u);
}

TEST_F(WorksheetScreenTest, TheAnswerKeySwitchKeepsTheNumbersAndRefreshAlwaysChangesThem)
{
    open(4);
    const auto before = sheetQuestions();
    ASSERT_EQ(before.size(), 30u);

    child<ToggleSwitch>("answer_key_switch")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(sheetQuestions(), before);
    EXPECT_TRUE(child<ToggleSwitch>("answer_key_switch")->isChecked());
    const auto chips = preview()->sheetLayout().piecesOf(SheetRole::answerChip);
    ASSERT_EQ(chips.size(), 30u);
    // Chips are numbered from 1 while the vector starts at 0, so chip 4 belongs to question 5. The
    // preview writes "#5 = "; the printed key uses the form "(5) = ".
    EXPECT_EQ(chips[4].text, QStringLiteral("#5 = ") + QString::number(before[4].answer));

    child<ToggleSwitch>("answer_key_switch")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(sheetQuestions(), before);
    EXPECT_TRUE(preview()->sheetLayout().piecesOf(SheetRole::answerChip).empty());

    auto *refresh = child<QToolButton>("generate_button");
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->toolTip(), QStringLiteral("Generate New"));
    // The settings stay as they are between the clicks, so a new set of questions can come only
    // from the button. Repeating the click shows that it doesn't switch between two sheets or work
    // just once.
    for (int i = 0; i < 3; ++i) {
        const auto previous = sheetQuestions();
        refresh->click();
        QCoreApplication::processEvents();
        EXPECT_NE(sheetQuestions(), previous);
        EXPECT_EQ(sheetQuestions().size(), 30u);
    }
}

TEST_F(WorksheetScreenTest, ABlankNameIsPrintedAsStudentInTheInterfaceLanguage)
{
    struct Case {
        bool arabic;
        const char *expected;
    };
    // English comes first because setArabic() stays in force for the rest of the test. The name is
    // three spaces rather than empty, so the screen has to treat blank text as no name. This
    // fallback word belongs to the preview; the PDF and the document print dots instead.
    for (const Case c : {Case{false, "👤 Student"}, Case{true, "👤 دارس جديد"}}) {
        SCOPED_TRACE(c.arabic);
        if (c.arabic) setArabic();
        open(2, "   ");
        const auto line = preview()->sheetLayout().piecesOf(SheetRole::learnerLine);
        ASSERT_EQ(line.size(), 1u);
        EXPECT_EQ(line[0].text, QString::fromUtf8(c.expected));
    }
}

TEST_F(WorksheetScreenTest, PreviewPillsStayArabicInEnglishAndTheBoxesFollowThePagesReadingDirection)
{
    open(6);
    choose("sheet_language_menu", QStringLiteral("العربية"));
    std::vector<QString> texts;
    // Gathers the text of each piece in all blocks, so the checks below don't depend on where on
    // the page a pill stands.
    for (const SheetBlock &block : preview()->sheetLayout().blocks)
        for (const SheetPiece &piece : block.pieces) texts.push_back(piece.text);
    const auto has = [&](const QString &text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    EXPECT_TRUE(has(QStringLiteral("المستوى 6")));
    EXPECT_TRUE(has(QStringLiteral("أصدقاء 10 الكبار (-10)")));
    EXPECT_TRUE(has(QStringLiteral("2 Digit | 4 Rows")));

    setArabic();
    open(6);
    EXPECT_EQ(shown("rule_menu"), QStringLiteral("أصدقاء 10 الكبار (-10)"));
    const SheetLayout layout = preview()->sheetLayout();
    const auto boxes = layout.piecesOf(SheetRole::questionBox);
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_GT(boxes[0].rect.left(), boxes[1].rect.left()) << "question 1 sits at the right, where Arabic begins";
    // The first box ends in the last quarter of the page width. Being to the right of box 2 alone
    // would also hold for a row pushed to the left.
    EXPECT_GT(boxes[0].rect.right(), layout.width * 3 / 4);
    // The answer key runs the same way.
    child<ToggleSwitch>("answer_key_switch")->click();
    QCoreApplication::processEvents();
    const auto chips = preview()->sheetLayout().piecesOf(SheetRole::answerChip);
    ASSERT_GE(chips.size(), 2u);
    EXPECT_GT(chips[0].rect.left(), chips[1].rect.left());
    // This reads the layout taken before the key was switched on. It is a separate copy, and the
    // switch leaves the questions as they were.
    for (const SheetPiece &number : layout.piecesOf(SheetRole::questionNumber)) {
        EXPECT_EQ(number.direction, Qt::LeftToRight) << "a minus sign stays before its digits";
        EXPECT_TRUE(number.alignment & Qt::AlignRight);
    }
    // The learner line starts at the right in Arabic.
    const auto line = layout.piecesOf(SheetRole::learnerLine);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_GT(line[0].rect.center().x(), layout.width / 2);

    // The printed sheet starts in the interface's language: its boxes and key both start
    // where that language reads from.
    for (const bool arabic : {true, false}) {
        SCOPED_TRACE(arabic);
        if (!arabic) {
            // setArabic() changed both the locale and the application's direction, so both are set
            // back by hand before the English screen opens.
            AppLocale::setLocale(QStringLiteral("en"));
            QApplication::setLayoutDirection(Qt::LeftToRight);
        }
        open(6);
        // A copy of the preview's content: turning the key on here changes the printed layout but
        // not the open screen.
        WorksheetContent sheet = preview()->content();
        sheet.includeAnswerKey = true;
        const SheetLayout printed = WorksheetExport::pdfLayout(sheet, where.fontPath);
        const auto printedBoxes = printed.piecesOf(SheetRole::questionBox);
        const auto printedChips = printed.piecesOf(SheetRole::answerChip);
        ASSERT_GE(printedBoxes.size(), 2u);
        ASSERT_GE(printedChips.size(), 2u);
        // One comparison serves both languages: the first box lies further right than the second
        // exactly when the page reads from the right.
        EXPECT_EQ(printedBoxes[0].rect.left() > printedBoxes[1].rect.left(), arabic);
        EXPECT_EQ(printedChips[0].rect.left() > printedChips[1].rect.left(), arabic);
    }
    // In English the preview's page reads left to right, boxes first at the left.
    const SheetLayout english = preview()->sheetLayout();
    const auto englishBoxes = english.piecesOf(SheetRole::questionBox);
    ASSERT_GE(englishBoxes.size(), 2u);
    EXPECT_LT(englishBoxes[0].rect.left(), englishBoxes[1].rect.left());
}

// The preview is painted, not built of labels: read its pixels where the pieces are.
TEST_F(WorksheetScreenTest, ThePaintedPreviewShowsTheBoxesAndTheKeyOnlyWhenSwitchedOn)
{
    // Paints the view into a transparent image, so a pixel the view doesn't paint can't pass for
    // white or green.
    const auto render = [](WorksheetPaperView *view) {
        QImage image(view->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        view->render(&image);
        return image;
    };
    // The fill expected behind the chips. The comparison is exact, so a changed shade in the
    // painter has to be changed here as well.
    const QColor keyGreen(0xE8, 0xF5, 0xE9);
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic);
        if (arabic) setArabic();
        open(3);
        child<ToggleSwitch>("answer_key_switch")->click();
        QCoreApplication::processEvents();
        WorksheetPaperView *view = preview();
        const SheetLayout layout = view->sheetLayout();
        const QImage withKey = render(view);
        // Inside the first box, just below its top border: the box's white.
        const QRectF box = layout.piecesOf(SheetRole::questionBox).front().rect.translated(
            WorksheetPaperView::kPadding, WorksheetPaperView::kPadding);
        // Piece rectangles are in sheet coordinates and the view paints the sheet inset by
        // kPadding, hence the shift above. Three units below the top edge is past the border line
        // but still above the numbers.
        EXPECT_EQ(withKey.pixelColor(QPointF(box.center().x(), box.top() + 3).toPoint()), QColor(Qt::white));
        const QRectF chip = layout.piecesOf(SheetRole::answerChip).front().rect.translated(
            WorksheetPaperView::kPadding, WorksheetPaperView::kPadding);
        // Just outside the first chip lies the key's green box.
        const QPoint beside(static_cast<int>(chip.center().x()), static_cast<int>(chip.top() - 3));
        // Three units above the chip is outside the chip but within the box around the key, so the
        // colour read is that of the box.
        EXPECT_EQ(withKey.pixelColor(beside), keyGreen);

        child<ToggleSwitch>("answer_key_switch")->click();
        QCoreApplication::processEvents();
        const QImage withoutKey = render(preview());
        EXPECT_LT(withoutKey.height(), withKey.height()) << "the sheet ends after the boxes";
        bool anyGreen = false;
        // Looks at every second pixel in both directions, a quarter of the image. The key's box is
        // many pixels wide and high, so a painted one could not fall between the samples.
        for (int y = 0; y < withoutKey.height() && !anyGreen; y += 2)
            for (int x = 0; x < withoutKey.width() && !anyGreen; x += 2) anyGreen = withoutKey.pixelColor(x, y) == keyGreen;
        EXPECT_FALSE(anyGreen);
    }
}

TEST_F(WorksheetScreenTest, SharePdfWritesBothCopiesOpensTheWorksheetsCopyAndConfirms)
{
    struct Case {
        bool arabic;
        const char *message;
        const char *savedIn;
        const char *showFolder;
    };
    for (const Case c : {Case{false, "PDF ready ✅", "Saved in: ", "Show Folder"},
                         Case{true, "تم تجهيز ملف PDF بنجاح ✅", "تم الحفظ في: ", "عرض المجلد"}}) {
        SCOPED_TRACE(c.arabic);
        if (c.arabic) setArabic();
        // Both passes share one opener, so the paths of the first are dropped before the second
        // checks for exactly one.
        opener->opened.clear();
        open(6);
        auto *share = child("share_pdf_button");
        ASSERT_NE(share, nullptr);
        // The click only starts the export: the work is queued, and until runQueued() lets it run
        // the button is disabled and shows the busy text. That text is the same Arabic one in both
        // interface languages. Running events between these lines would hide the busy state.
        share->click();
        share = child("share_pdf_button");
        EXPECT_FALSE(share->isEnabled());
        EXPECT_EQ(shownText(share), QStringLiteral("جاري التجهيز..."));
        share->click();  // a second press while busy does nothing
        runQueued();

        const QString name = QStringLiteral("TESSARO_Worksheet_Level_6.pdf");
        const QString saved = worksheetsPath(where.currentFolder, name);
        // Exactly one path, although the button was pressed twice. It is the copy in the
        // worksheets folder that is opened, not the temporary one.
        ASSERT_EQ(opener->opened, std::vector<QString>{saved});
        const QByteArray bytes = readAll(saved);
        EXPECT_TRUE(bytes.startsWith("%PDF"));
        EXPECT_EQ(readAll(where.temporaryFolder + QLatin1Char('/') + name), bytes);
        auto *bar = MessageBar::current(screen.get());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->text(), QString::fromUtf8(c.message) + QLatin1Char('\n') + QString::fromUtf8(c.savedIn) +
                                   isolated(saved));
        expectWhollyShown(bar);
        EXPECT_EQ(bar->background(), QColor(0x16, 0xA3, 0x4A));
        // The path reads left to right inside the Arabic message too, line by line.
        QLabel *message = nullptr;
        // The bar has several labels and text() gives the whole message, so the right label is the
        // one with that same text.
        for (QLabel *label : bar->findChildren<QLabel *>())
            if (label->text() == bar->text()) message = label;
        ASSERT_NE(message, nullptr);
        // Drops the opening and closing isolate marks and keeps the zero-width spaces, which gives
        // the characters as they stand inside the label.
        const QString shownPath = isolated(saved).mid(1).chopped(1);
        EXPECT_TRUE(testing::readsLeftToRightOnOneLine(message, shownPath, true, true));
        // The folder is one press away.
        auto *show = bar->findChild<QPushButton *>(QStringLiteral("show_folder_button"));
        ASSERT_NE(show, nullptr);
        EXPECT_EQ(show->text(), QString::fromUtf8(c.showFolder));
        show->click();
        // The folder goes through the same opener, so it is now the last path in the list after
        // the PDF itself.
        EXPECT_EQ(opener->opened.back(), where.currentFolder + QStringLiteral("/worksheets"));
        share = child("share_pdf_button");
        EXPECT_TRUE(share->isEnabled());
        EXPECT_EQ(shownText(share), c.arabic ? QStringLiteral("مشاركة PDF") : QStringLiteral("Share PDF"));
    }
}

TEST_F(WorksheetScreenTest, ThePdfRunsOntoAsManyA4PagesAsTheSheetNeeds)
{
    struct Case {
        int count;
        int digits;
        int rows;
        bool key;
        int minPages;
        int maxPages;
    };
    // A key adds at least a page of its own.
    const Case cases[] = {{10, 1, 3, false, 1, 1}, {30, 2, 4, true, 2, 3}, {50, 3, 8, false, 2, 4},
                          {50, 3, 8, true, 3, 5}};
    // The page limits are a range per case; the exact number is checked by comparing the layout's
    // own pages with those in the finished PDF.
    for (const Case &c : cases) {
        // The leading colons are needed: within this namespace plain `testing` means
        // tessaro::testing, which has no Message.
        SCOPED_TRACE(::testing::Message() << c.count << " questions, " << c.digits << " digits, " << c.rows << " rows");
        WorksheetContent sheet;
        sheet.level = 10;
        sheet.rule = RuleType::grandMastery;
        sheet.questionCount = c.count;
        sheet.digits = c.digits;
        sheet.rows = c.rows;
        sheet.includeAnswerKey = c.key;
        sheet.questions = QuestionGenerator::generateQuestions(c.count, 10, RuleType::grandMastery, c.digits, c.rows);
        sheet.date = QStringLiteral("2025-03-07");

        const QByteArray pdf = WorksheetExport::generatePdfBytes(sheet, where.fontPath);
        ASSERT_TRUE(pdf.startsWith("%PDF"));
        // The same sheet and font as for the bytes above, so the pages worked out here can be
        // compared with those written.
        const SheetLayout layout = WorksheetExport::pdfLayout(sheet, where.fontPath);
        const auto pages = layout.paginate(WorksheetExport::pdfContentHeight());
        EXPECT_EQ(pdfPageCount(pdf), static_cast<int>(pages.size()));
        EXPECT_GE(static_cast<int>(pages.size()), c.minPages);
        EXPECT_LE(static_cast<int>(pages.size()), c.maxPages);
        // Every box is whole on its page.
        int boxes = 0;
        for (const SheetPage &page : pages)
            for (const auto &[index, top] : page.placed) {
                const SheetBlock &block = layout.blocks[static_cast<std::size_t>(index)];
                // Each placed entry is a block index with its top on that page. A block that
                // started on one page and ran over its end would exceed the content height; the
                // 0.01 only absorbs rounding.
                EXPECT_LE(top + block.height, WorksheetExport::pdfContentHeight() + 0.01);
                // The comparison adds 1 or 0. Together with the check after the loop it shows that
                // no box is lost or placed twice at a page break.
                for (const SheetPiece &piece : block.pieces) boxes += piece.role == SheetRole::questionBox;
            }
        EXPECT_EQ(boxes, c.count);
        // With the key switched off the sheet ends after the boxes.
        EXPECT_EQ(layout.piecesOf(SheetRole::answerChip).size(), c.key ? static_cast<std::size_t>(c.count) : 0u);
        const SheetBlock &last = layout.blocks.back();
        const bool lastIsBoxes = std::any_of(last.pieces.begin(), last.pieces.end(),
                                             [](const SheetPiece &p) { return p.role == SheetRole::questionBox; });
        // Without a key the final block holds question boxes, and with one it doesn't, so nothing
        // trails behind the boxes on a sheet printed without its key.
        EXPECT_EQ(lastIsBoxes, !c.key);
    }
}

TEST_F(WorksheetScreenTest, AMissingFontAssetStillGivesTheTeacherTheirPdf)
{
    where.fontPath = dir.filePath(QStringLiteral("no_such_font.ttf"));
    applyLocations();
    open(5);
    child("share_pdf_button")->click();
    runQueued();
    // The font is loaded from a path that doesn't exist, yet the export has to end in the ordinary
    // success: one opened file with real PDF content and the usual message.
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_TRUE(readAll(opener->opened[0]).startsWith("%PDF"));
    ASSERT_NE(MessageBar::current(screen.get()), nullptr);
    EXPECT_TRUE(MessageBar::current(screen.get())->text().startsWith(QStringLiteral("PDF ready ✅\n")));
}

TEST_F(WorksheetScreenTest, TwoPdfsOfOneLevelLeaveOneFileHoldingTheNewerSheet)
{
    open(3);
    child("share_pdf_button")->click();
    runQueued();
    // The name holds the level but neither date nor number, so a second PDF of the level lands on
    // the same path. That is why the first file's bytes are read before the second export.
    const QString saved = worksheetsPath(where.currentFolder, QStringLiteral("TESSARO_Worksheet_Level_3.pdf"));
    const QByteArray first = readAll(saved);
    child<QToolButton>("generate_button")->click();
    child("share_pdf_button")->click();
    runQueued();
    const QByteArray second = readAll(saved);
    EXPECT_TRUE(second.startsWith("%PDF"));
    EXPECT_NE(first, second);
    // The listing has to match exactly, so a leftover temporary or numbered file in the folder
    // would fail here too.
    EXPECT_EQ(QDir(where.currentFolder + QStringLiteral("/worksheets")).entryList(QDir::Files),
              QStringList{QStringLiteral("TESSARO_Worksheet_Level_3.pdf")});
    EXPECT_EQ(opener->opened.size(), 2u);
}

TEST_F(WorksheetScreenTest, TheDocumentHoldsEveryQuestionAndTheNameAsText)
{
    // The name has outer spaces, a tag, an ampersand and quotes, so it shows both the trimming and
    // the escaping for HTML.
    open(5, "  <b>Tom & \"Jerry\"</b> ");
    choose("sheet_language_menu", QStringLiteral("العربية"));
    // Unlike the PDF, the document is written during the click itself, so its file is there
    // without runQueued().
    child("word_button")->click();

    ASSERT_EQ(opener->opened.size(), 1u);
    const QString path = opener->opened[0];
    EXPECT_EQ(path, worksheetsPath(where.currentFolder,
                                   QStringLiteral("TESSARO_Level_5_") +
                                       QString::number(kNow.millisecondsSinceEpoch()) + QStringLiteral(".doc")));
    const QString html = QString::fromUtf8(readAll(path));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>\n<html dir=\"rtl\" lang=\"ar\">\n")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("المستوى: 5 | التاريخ: 2025-03-07 | الطالب: "
                                             "&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;</p>")));
    // If the name went in unescaped, its tag would become part of the markup.
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    EXPECT_FALSE(html.contains(QStringLiteral("Answer Key"))) << "the document never has an answer key";
    const auto questions = sheetQuestions();
    for (std::size_t q = 0; q < questions.size(); ++q) {
        // Builds the expected cell content of each question from the preview's numbers: the label
        // counted from 1, then a line per number. A number of zero or more gets a non-breaking
        // space where a minus sign would stand, so that 3 and -1 keep their digits in line.
        QString box = QStringLiteral("<div dir=\"ltr\" style=\"font-size:9px;color:#94a3b8;white-space:nowrap;\">#") +
                      QString::number(q + 1) + QStringLiteral("</div>");
        for (std::int64_t n : questions[q].numbers)
            box += QStringLiteral(
                       "<div dir=\"ltr\" style=\"font-size:14px;font-weight:bold;text-align:right;direction:ltr;\">") +
                   (n >= 0 ? QStringLiteral("&nbsp;") : QString()) + QString::number(n) + QStringLiteral("</div>");
        EXPECT_TRUE(html.contains(box)) << "question " << q + 1;
    }
    auto *bar = MessageBar::current(screen.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), QStringLiteral("Word document ready ✅\nSaved in: ") + isolated(path));
    expectWhollyShown(bar);
    EXPECT_EQ(bar->background(), QColor(0x16, 0xA3, 0x4A));
}

TEST_F(WorksheetScreenTest, TheDocumentHasTheFixedShape)
{
    // Fields left unset show the defaults of the content: the Arabic sheet direction, one-digit
    // boxes, no key, and dots for the missing name.
    WorksheetContent sheet;
    sheet.level = 2;
    sheet.date = QStringLiteral("2025-03-07");
    QuestionModel question;
    // One positive, one negative and a zero, to show that zero takes the leading space like a
    // positive number.
    question.numbers = {3, -1, 0};
    question.answer = 2;
    sheet.questions = {question};
    const QString box = QStringLiteral(
        "<td width=\"10%\" valign=\"top\" style=\"border:1px solid #334155;background:#fff;\">"
        "<div dir=\"ltr\" style=\"font-size:9px;color:#94a3b8;white-space:nowrap;\">#1</div>"
        "<div dir=\"ltr\" style=\"font-size:14px;font-weight:bold;text-align:right;direction:ltr;\">&nbsp;3</div>"
        "<div dir=\"ltr\" style=\"font-size:14px;font-weight:bold;text-align:right;direction:ltr;\">-1</div>"
        "<div dir=\"ltr\" style=\"font-size:14px;font-weight:bold;text-align:right;direction:ltr;\">&nbsp;0</div>"
        "<p style=\"border-top:1px solid #000;margin:4px 0 0 0;font-size:14px;\">&nbsp;</p></td>");
    // One question in a line made for eight one-digit boxes: the rest of the line is empty.
    const QString rest = QStringLiteral("<td width=\"2%\"></td><td width=\"10%\"></td>").repeated(7) +
                         QStringLiteral("<td width=\"6%\"></td>");
    // The cell widths fill the line exactly: eight boxes of 10%, seven gaps of 2% and a closing
    // cell of 6% make 80 + 14 + 6 = 100. Unused boxes stay as empty cells of the same width, so a
    // lone box isn't stretched across the page.
    EXPECT_EQ(WorksheetExport::buildDocHtml(sheet),
              QStringLiteral("<!DOCTYPE html>\n<html dir=\"rtl\" lang=\"ar\">\n"
                             "<head><meta charset=\"utf-8\"><title>TESSARO Level 2</title></head>\n"
                             "<body style=\"font-family:Arial,sans-serif;margin:20px;\">\n"
                             "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>\n"
                             "  <h2>TESSARO LUMORA — ورقة تدريب الحساب الذهني</h2>\n"
                             "  <p>المستوى: 2 | التاريخ: 2025-03-07 | الطالب: .......................</p>\n"
                             "  <hr>\n"
                             "  <table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" "
                             "style=\"page-break-inside:avoid;\"><tr>") +
                  box + rest + QStringLiteral("</tr></table>\n</td></tr></table>\n</body>\n</html>"));
    // The file starts with a byte-order mark: LibreOffice reads HTML behind a ".doc" name
    // only with it, and opens the source text without it.
    const QString path = WorksheetExport::saveDoc(sheet, where, 1);
    const QByteArray bytes = readAll(path);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<!DOCTYPE html>\n"));
    // The byte-order mark takes three bytes in UTF-8. What follows has to be the built HTML
    // unchanged.
    EXPECT_EQ(bytes.mid(3), WorksheetExport::buildDocHtml(sheet).toUtf8());
}

TEST_F(WorksheetScreenTest, TheDocumentPutsAsManyBoxesOnALineAsThePrintedSheet)
{
    struct Case {
        int digits;
        int count;
        int perRow;
    };
    // The counts give a last line with one box (17 at 8 a line, 13 at 6), two full lines (14 at 7)
    // and a single full line (6 at 6).
    const Case cases[] = {{1, 17, 8}, {2, 14, 7}, {3, 13, 6}, {4, 6, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.digits);
        WorksheetContent sheet;
        sheet.level = 9;
        sheet.digits = c.digits;
        sheet.questions = QuestionGenerator::generateQuestions(c.count, 9, RuleType::grandMastery, c.digits, 3);
        const QString html = WorksheetExport::buildDocHtml(sheet);
        // One table, never split by a page, per line of boxes.
        // The first table holds the whole sheet.
        const QStringList lines = html.split(QStringLiteral("<table "), Qt::SkipEmptyParts).mid(2);
        // The split leaves the page head first and the outer table second, and the line above
        // drops both, leaving one entry per line of boxes. The count is rounded up: 17 boxes at 8
        // a line give (17 + 7) / 8 = 3.
        ASSERT_EQ(lines.size(), (c.count + c.perRow - 1) / c.perRow);
        int boxes = 0;
        for (const QString &line : lines) {
            EXPECT_TRUE(line.startsWith(QStringLiteral("width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" "
                                                       "style=\"page-break-inside:avoid;\">")));
            EXPECT_EQ(line.count(QStringLiteral("<tr>")), 1);
            // Boxes, the narrow cells between them and the one that closes the line.
            EXPECT_EQ(line.count(QStringLiteral("<td")), 2 * c.perRow);
            const int here = static_cast<int>(line.count(QStringLiteral("style=\"border:1px solid #334155;")));
            EXPECT_EQ(line.count(QStringLiteral("border-top:1px solid #000")), here) << "each box has its answer line";
            boxes += here;
        }
        EXPECT_EQ(boxes, c.count);
        // The printed sheet fits the same number on a line.
        sheet.questionCount = c.count;
        const SheetLayout layout = WorksheetExport::pdfLayout(sheet, where.fontPath);
        const auto printed = layout.piecesOf(SheetRole::questionBox);
        // Counts the boxes that share the top of the first one. Both sides of the comparison get 1
        // added because qFuzzyCompare works with relative differences and is of no use near zero.
        int firstLine = 0;
        while (firstLine < static_cast<int>(printed.size()) &&
               qFuzzyCompare(printed[static_cast<std::size_t>(firstLine)].rect.top() + 1, printed[0].rect.top() + 1))
            ++firstLine;
        EXPECT_EQ(firstLine, std::min(c.perRow, c.count));
    }
}

// The text poppler reads from one page of a PDF; empty when pdftotext is not installed.
QString pdfPageText(const QByteArray &pdf, int page)
{
    // Callers treat an empty result as "can't be checked here" or as a failure, depending on
    // whether they need the tool.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QTemporaryDir scratch;
    if (tool.isEmpty() || !scratch.isValid()) return {};
    const QString path = scratch.filePath(QStringLiteral("sheet.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return {};
    // Closed before the tool starts, so that the bytes are out of the buffer and on disk when it
    // reads them.
    file.close();
    QProcess run;
    // The same number as first and last page limits the output to that page, and "-" sends the
    // text to standard output. Pages count from 1, unlike the indexes of a paginated layout.
    run.start(tool, {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), path,
                     QStringLiteral("-")});
    run.waitForFinished(60000);
    return QString::fromUtf8(run.readAllStandardOutput());
}

// A complete sheet built without a screen. The level and rule are fixed, and each call draws new
// questions, so two calls with the same arguments need not give the same sheet.
WorksheetContent sheetOf(int count, int digits, int rows, SheetLanguage language)
{
    WorksheetContent sheet;
    sheet.level = 5;
    sheet.rule = RuleType::bigFriendAdd;
    sheet.questionCount = count;
    sheet.digits = digits;
    sheet.rows = rows;
    sheet.language = language;
    sheet.studentName = QStringLiteral("Lina");
    sheet.date = QStringLiteral("2025-03-07");
    sheet.questions = QuestionGenerator::generateQuestions(count, 5, RuleType::bigFriendAdd, digits, rows);
    return sheet;
}

TEST_F(WorksheetScreenTest, ThePrintedSheetAndTheDocumentSpeakTheChosenLanguageInItsDirection)
{
    struct Case {
        SheetLanguage language;
        Qt::LayoutDirection direction;
        const char *settingsLine;
        const char *learner;
        const char *htmlStart;
        const char *htmlLine;
        const char *pdfWords;  // words poppler finds on the page, in Latin letters
    };
    const Case cases[] = {
        {SheetLanguage::arabic, Qt::RightToLeft,
         "المستوى: 5  |  القاعدة: أصدقاء 10 الكبار (+10)  |  الخانات: 1  |  الصفوف: 3  |  المسائل: 12",
         "اسم الطالب: Lina", "<!DOCTYPE html>\n<html dir=\"rtl\" lang=\"ar\">\n",
         "  <p>المستوى: 5 | التاريخ: 2025-03-07 | الطالب: Lina</p>\n", "Lina"},
        {SheetLanguage::english, Qt::LeftToRight,
         "Level: 5  |  Rule: Big Friends (+10)  |  Digits: 1  |  Rows: 3  |  Questions: 12", "Student: Lina",
         "<!DOCTYPE html>\n<html dir=\"ltr\" lang=\"en\">\n",
         "  <p>Level: 5 | Date: 2025-03-07 | Student: Lina</p>\n", "Student: Lina"},
    };
    // The interface stays English for both cases, so the direction and words checked here can come
    // only from the language of the sheet.
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        WorksheetContent sheet = sheetOf(12, 1, 3, c.language);
        const SheetLayout layout = WorksheetExport::pdfLayout(sheet, where.fontPath);
        std::vector<SheetPiece> header;
        // The header is the first block of the layout. Only its text pieces are kept, since the
        // lines and frames there have no words to compare.
        for (const SheetPiece &piece : layout.blocks.front().pieces)
            if (piece.kind == SheetPiece::Kind::text) header.push_back(piece);
        const auto settings = std::find_if(header.begin(), header.end(), [&](const SheetPiece &p) {
            return p.text == QString::fromUtf8(c.settingsLine);
        });
        ASSERT_NE(settings, header.end());
        EXPECT_EQ(settings->direction, c.direction);
        // The brand column stands where the reader starts, the score box at the other end.
        const bool startsRight = c.direction == Qt::RightToLeft;
        EXPECT_EQ(settings->rect.center().x() > layout.width / 2, startsRight);
        const auto line = layout.piecesOf(SheetRole::learnerLine);
        ASSERT_EQ(line.size(), 1u);
        EXPECT_EQ(line[0].text, QString::fromUtf8(c.learner));
        EXPECT_EQ(line[0].rect.center().x() > layout.width / 2, startsRight);
        const auto boxes = layout.piecesOf(SheetRole::questionBox);
        ASSERT_GE(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].rect.left() > boxes[1].rect.left(), startsRight) << "question 1 where reading starts";
        for (const SheetPiece &number : layout.piecesOf(SheetRole::questionNumber))
            EXPECT_EQ(number.direction, Qt::LeftToRight) << "numbers run left to right in both languages";

        const QString html = WorksheetExport::buildDocHtml(sheet);
        EXPECT_TRUE(html.startsWith(QString::fromUtf8(c.htmlStart)));
        EXPECT_TRUE(html.contains(QString::fromUtf8(c.htmlLine)));

        const QByteArray pdf = WorksheetExport::generatePdfBytes(sheet, where.fontPath);
        const QString text = pdfPageText(pdf, 1);
        // Layout and document have been checked by now; only the reading of the finished PDF is
        // left out when its text can't be had.
        if (text.isEmpty()) continue;  // no poppler here; the lumora script installs it
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.pdfWords))) << text.toStdString();
        // The English settings line is found on the English page and has to be absent from the
        // Arabic one.
        EXPECT_EQ(text.contains(QStringLiteral("Questions: 12")), c.language == SheetLanguage::english);
    }
}

TEST_F(WorksheetScreenTest, APrintedAnswerKeyStartsAPageOfItsOwnThatNoQuestionShares)
{
    struct Case {
        int count, digits, rows;
        SheetLanguage language;
        int pages;  // 0: whatever the sheet needs
    };
    // Twelve one-digit questions fit on one page, so the key makes two. The long sheet has no
    // fixed number and is only compared with its own layout.
    const Case cases[] = {
        {12, 1, 3, SheetLanguage::english, 2},
        {12, 1, 3, SheetLanguage::arabic, 2},
        {50, 3, 8, SheetLanguage::arabic, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " questions, language " << static_cast<int>(c.language));
        WorksheetContent sheet = sheetOf(c.count, c.digits, c.rows, c.language);
        sheet.includeAnswerKey = true;
        const SheetLayout layout = WorksheetExport::pdfLayout(sheet, where.fontPath);
        const auto pages = layout.paginate(WorksheetExport::pdfContentHeight());
        const QByteArray pdf = WorksheetExport::generatePdfBytes(sheet, where.fontPath);
        EXPECT_EQ(pdfPageCount(pdf), static_cast<int>(pages.size()));
        if (c.pages > 0) {
            EXPECT_EQ(static_cast<int>(pages.size()), c.pages);
        }

        // Where the key's heading and the last question box are printed.
        int keyPage = -1;
        int lastBoxPage = -1;
        qreal keyTop = -1;
        // Pages are visited in order, so lastBoxPage ends as the last page with a box. The
        // starting -1 means "not found", which the assertion after the loop catches for the key.
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const auto &[index, top] : pages[p].placed)
                for (const SheetPiece &piece : layout.blocks[static_cast<std::size_t>(index)].pieces) {
                    if (piece.role == SheetRole::answerKeyHeading) {
                        keyPage = static_cast<int>(p);
                        keyTop = top;
                    }
                    if (piece.role == SheetRole::questionBox) lastBoxPage = static_cast<int>(p);
                }
        ASSERT_GE(keyPage, 0);
        EXPECT_GT(keyPage, lastBoxPage) << "no question shares the key's page";
        // A top of 0 is the start of the content area, so no other block can stand above the
        // heading.
        EXPECT_EQ(keyTop, 0) << "the key opens its page";
        // Poppler reads the chips of a left-to-right page in their written order.
        const QString keyText = c.language == SheetLanguage::english ? pdfPageText(pdf, keyPage + 1) : QString();
        // Page indexes start at 0 and the tool counts from 1, hence the added 1. The text is empty
        // for the Arabic sheet or without the tool, and then this part is passed over.
        if (!keyText.isEmpty()) {
            EXPECT_TRUE(keyText.contains(QStringLiteral("(1) = ") + QString::number(sheet.questions[0].answer)));
            EXPECT_FALSE(pdfPageText(pdf, lastBoxPage + 1).contains(QStringLiteral("(1) = ")));
        }
        // The document breaks the page before its key, and has none when it is off.
        const QString html = WorksheetExport::buildDocHtml(sheet);
        EXPECT_TRUE(html.contains(QStringLiteral("page-break-before:always")));
        EXPECT_TRUE(html.contains(answerKeyPageHeading(sheet).toHtmlEscaped()));
        sheet.includeAnswerKey = false;
        // One search serves both languages, because the Arabic heading also carries the English
        // words in brackets.
        EXPECT_FALSE(WorksheetExport::buildDocHtml(sheet).contains(QStringLiteral("Answer Key")));
        const SheetLayout without = WorksheetExport::pdfLayout(sheet, where.fontPath);
        EXPECT_TRUE(without.piecesOf(SheetRole::answerKeyHeading).empty());
    }
}

TEST_F(WorksheetScreenTest, TheSheetStartsInTheInterfaceLanguageWithoutAKeyAndBothCanBeChanged)
{
    struct Case {
        bool arabic;
        const char *shownLanguage;
        SheetLanguage starts;
        const char *other;
        const char *docStartOfOther;
        const char *keyHeadingOfOther;
    };
    const Case cases[] = {
        {false, "English", SheetLanguage::english, "العربية", "<!DOCTYPE html>\n<html dir=\"rtl\" lang=\"ar\">\n",
         "🔑 نموذج إجابة المعلم (Answer Key) — المستوى 5"},
        {true, "العربية", SheetLanguage::arabic, "English", "<!DOCTYPE html>\n<html dir=\"ltr\" lang=\"en\">\n",
         "🔑 Answer Key — Level 5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arabic);
        if (c.arabic) setArabic();
        opener->opened.clear();
        open(5);
        // Held as the reference for the steps below: neither a new sheet language nor the key may
        // draw other questions.
        const auto before = sheetQuestions();
        EXPECT_EQ(shown("sheet_language_menu"), QString::fromUtf8(c.shownLanguage));
        EXPECT_EQ(preview()->content().language, c.starts);
        auto *key = child<ToggleSwitch>("answer_key_switch");
        ASSERT_NE(key, nullptr);
        EXPECT_FALSE(key->isChecked()) << "the key is off until asked for";
        EXPECT_TRUE(preview()->sheetLayout().piecesOf(SheetRole::answerChip).empty());
        EXPECT_EQ(child<ToggleSwitch>("answer_key_page_switch"), nullptr) << "a key always has its own page";

        choose("sheet_language_menu", QString::fromUtf8(c.other));
        EXPECT_EQ(sheetQuestions(), before);
        EXPECT_NE(preview()->content().language, c.starts);
        key->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(sheetQuestions(), before);
        EXPECT_EQ(preview()->sheetLayout().piecesOf(SheetRole::answerChip).size(), before.size());

        child("word_button")->click();
        // The opener's list gives the order of the exports: the document is entry 0 here and the
        // PDF becomes entry 1.
        ASSERT_EQ(opener->opened.size(), 1u);
        const QString html = QString::fromUtf8(readAll(opener->opened[0]));
        EXPECT_TRUE(html.startsWith(QString::fromUtf8(c.docStartOfOther)));
        EXPECT_TRUE(html.contains(QStringLiteral("<h3 style=\"page-break-before:always;\">") +
                                  QString::fromUtf8(c.keyHeadingOfOther) + QStringLiteral("</h3>")));

        child("share_pdf_button")->click();
        runQueued();
        ASSERT_EQ(opener->opened.size(), 2u);
        const QByteArray pdf = readAll(opener->opened[1]);
        // The preview's content is what was just exported, key and language included, so its
        // layout has to have as many pages as the file.
        WorksheetContent printed = preview()->content();
        const auto pages = WorksheetExport::pdfLayout(printed, where.fontPath).paginate(WorksheetExport::pdfContentHeight());
        EXPECT_EQ(pdfPageCount(pdf), static_cast<int>(pages.size()));
        printed.includeAnswerKey = false;
        const auto withoutKey =
            WorksheetExport::pdfLayout(printed, where.fontPath).paginate(WorksheetExport::pdfContentHeight());
        // Taking the key away saves exactly one page, so the questions fill the same pages with or
        // without it.
        EXPECT_EQ(pages.size(), withoutKey.size() + 1) << "the key on a page of its own after the questions";
    }
}

TEST_F(WorksheetScreenTest, TwoDocumentsInOneMillisecondAreTwoFiles)
{
    open(2);
    child("word_button")->click();
    child("word_button")->click();
    // The clock stands still, so both documents would get the same name from level and time. The
    // second has to find another name rather than replace the first.
    ASSERT_EQ(opener->opened.size(), 2u);
    EXPECT_NE(opener->opened[0], opener->opened[1]);
    const QStringList docs = QDir(where.currentFolder + QStringLiteral("/worksheets"))
                                 .entryList({QStringLiteral("TESSARO_Level_2_*.doc")}, QDir::Files);
    EXPECT_EQ(docs.size(), 2);
}

TEST_F(WorksheetScreenTest, AnUnwritableCurrentFolderSendsBothFilesToTheDocumentsFolder)
{
    // An ordinary file takes the place of the current folder. No folder can be created below a
    // file, whatever rights the user has, whereas a write-protected folder would not stop an
    // administrator.
    QFile blocker(dir.filePath(QStringLiteral("not_a_folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    where.currentFolder = blocker.fileName();
    applyLocations();
    open(4);
    child("share_pdf_button")->click();
    runQueued();
    child("word_button")->click();
    ASSERT_EQ(opener->opened.size(), 2u);
    EXPECT_EQ(opener->opened[0], worksheetsPath(where.documentsFolder, QStringLiteral("TESSARO_Worksheet_Level_4.pdf")));
    // The name goes on with the time, so just its beginning is compared.
    EXPECT_TRUE(opener->opened[1].startsWith(where.documentsFolder + QStringLiteral("/worksheets/TESSARO_Level_4_")));
    EXPECT_TRUE(QFile::exists(opener->opened[1]));
}

TEST_F(WorksheetScreenTest, AFailedExportShowsTheRedErrorBarAndOpensNothing)
{
    QFile blocker(dir.filePath(QStringLiteral("not_a_folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        const char *button;
        bool arabic;
    };
    // The Arabic case is last because the language is not set back within the test.
    for (const Case c : {Case{"share_pdf_button", false}, Case{"word_button", false}, Case{"share_pdf_button", true}}) {
        SCOPED_TRACE(::testing::Message() << c.button << (c.arabic ? " ar" : " en"));
        if (c.arabic) setArabic();
        where.currentFolder = blocker.fileName();
        where.documentsFolder = blocker.fileName();
        // Both folders now point at the plain file, so the fallback to the documents folder fails
        // as well and the export has nowhere left to save.
        applyLocations();
        open(7);
        child(c.button)->click();
        runQueued();
        EXPECT_TRUE(opener->opened.empty());
        auto *bar = MessageBar::current(screen.get());
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->text().startsWith(QStringLiteral("خطأ: "))) << bar->text().toStdString();
        // The prefix is five characters long, in either interface language, so a longer text means
        // that a reason follows it.
        EXPECT_GT(bar->text().size(), 5) << "the failure says what went wrong";
        EXPECT_EQ(bar->background(), MessageBar::error);
        EXPECT_TRUE(child("share_pdf_button")->isEnabled()) << "the PDF button is usable again";
    }
    // The temporary copy written before the failure stays.
    EXPECT_TRUE(QFile::exists(where.temporaryFolder + QStringLiteral("/TESSARO_Worksheet_Level_7.pdf")));
}

TEST_F(WorksheetScreenTest, AFileWrittenButNotOpenedIsStillASuccessThatSaysWhereItIs)
{
    // The files are written as usual; only the opening is refused, which separates this from a
    // failed export.
    opener->succeed = false;
    struct Case {
        const char *button;
        bool arabic;
        const char *headline;
        const char *notOpened;
    };
    const Case cases[] = {
        {"share_pdf_button", false, "PDF ready ✅", "No program here could open it; open it from its folder."},
        {"word_button", false, "Word document ready ✅", "No program here could open it; open it from its folder."},
        {"share_pdf_button", true, "تم تجهيز ملف PDF بنجاح ✅", "لا يوجد برنامج هنا يفتحه؛ افتحه من مجلده."},
        {"word_button", true, "تم تجهيز ملف Word بنجاح ✅", "لا يوجد برنامج هنا يفتحه؛ افتحه من مجلده."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.button << (c.arabic ? " ar" : " en"));
        if (c.arabic) setArabic();
        opener->opened.clear();
        open(1);
        child(c.button)->click();
        runQueued();
        ASSERT_EQ(opener->opened.size(), 1u);
        const QString path = opener->opened[0];
        EXPECT_TRUE(QFile::exists(path));
        auto *bar = MessageBar::current(screen.get());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->background(), QColor(0x16, 0xA3, 0x4A)) << "never the red error bar";
        const QStringList lines = bar->text().split(QLatin1Char('\n'));
        // Headline, place and the note that nothing could open the file, a line each. An opened
        // file has just the first two.
        ASSERT_EQ(lines.size(), 3) << bar->text().toStdString();
        EXPECT_EQ(lines[0], QString::fromUtf8(c.headline));
        EXPECT_TRUE(lines[1].endsWith(isolated(path)));
        expectWhollyShown(bar);
        EXPECT_EQ(lines[2], QString::fromUtf8(c.notOpened));
        // The folder button matters most here, as it is the remaining way from the message to the
        // file.
        EXPECT_NE(bar->findChild<QPushButton *>(QStringLiteral("show_folder_button")), nullptr);
    }
}

// LibreOffice, the word processor most families without Word have, opens the exported
// document: through its own guess of the format and through its Writer HTML filter. Each
// way gives PDF pages that poppler reads back as text and pixels.
class OfficeDocumentTest : public WorksheetScreenTest {
protected:
    // The base goes first, as the folder and the opener come from it. Without LibreOffice the skip
    // ends SetUp and the test body doesn't run; with it, a missing pdftoppm is a failure, since
    // the pages could not be turned into images.
    void SetUp() override
    {
        WorksheetScreenTest::SetUp();
        office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (office.isEmpty()) office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
        pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (office.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed; the lumora script installs it";
        ASSERT_FALSE(pdftoppm.isEmpty()) << "poppler-utils come with the lumora script";
    }

    // The document converted to PDF; `writerFilter` picks the Writer HTML import instead
    // of LibreOffice's own guess.
    QByteArray convert(const QString &doc, bool writerFilter)
    {
        // Each way of importing has its own output folder, so a PDF left by one can't be taken for
        // the result of the other.
        const QString out = dir.filePath(writerFilter ? QStringLiteral("writer") : QStringLiteral("guessed"));
        QStringList arguments{// A profile of its own in the test's folder: nothing touches the user's office setup.
                              QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("office")),
                              QStringLiteral("--headless")};
        if (writerFilter)
            arguments << QStringLiteral("--infilter=HTML (StarWriter)") << QStringLiteral("--convert-to")
                      << QStringLiteral("pdf:writer_pdf_Export");
        else
            arguments << QStringLiteral("--convert-to") << QStringLiteral("pdf");
        arguments << QStringLiteral("--outdir") << out << doc;
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The home folder is moved into the test's directory too, for files the program keeps
        // outside its profile.
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        run.setProcessEnvironment(env);
        run.start(office, arguments);
        // A conversion that takes over three minutes gives empty bytes, which the caller's check
        // for "%PDF" reports.
        if (!run.waitForFinished(180000)) return {};
        // LibreOffice names the result after the document with its last suffix replaced, so
        // "x.doc" becomes "x.pdf" in the output folder.
        return readAll(out + QLatin1Char('/') + QFileInfo(doc).completeBaseName() + QStringLiteral(".pdf"));
    }

    // One page rendered at 72 dots per inch: one pixel per point.
    QImage page(const QByteArray &pdf, int number)
    {
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return {};
        file.close();
        const QString image = dir.filePath(QStringLiteral("page"));
        QProcess run;
        // With -singlefile the tool adds ".png" to the given name and no page number, which is the
        // name read back below. If nothing was written, the image is null.
        run.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), QString::number(number),
                             QStringLiteral("-l"), QString::number(number), QStringLiteral("-singlefile"),
                             QStringLiteral("-png"), path, image});
        run.waitForFinished(60000);
        return QImage(image + QStringLiteral(".png"));
    }

    QString office;
    QString pdftoppm;
};

// Dark enough to be a line or a digit. The box border #334155 has a grey value of 63 and counts;
// the pale question label #94a3b8 comes to 161 and just doesn't. The point has to lie inside the
// image.
bool ink(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 160; }

// Vertical strokes at least `length` long: their x (one per stroke, however many pixels
// wide it is drawn), top and bottom.
struct Stroke {
    int x, top, bottom;
};
// Goes through the image column by column and keeps runs of ink that are long enough. The result
// is ordered from left to right, which the box test relies on when it takes the sides in pairs.
std::vector<Stroke> verticalStrokes(const QImage &image, int length)
{
    std::vector<Stroke> strokes;
    for (int x = 0; x < image.width(); ++x) {
        int run = 0;
        // Runs one step past the last row, so that a stroke reaching the bottom edge is closed and
        // counted too.
        for (int y = 0; y <= image.height(); ++y) {
            if (y < image.height() && ink(image, x, y)) {
                ++run;
                continue;
            }
            if (run >= length) {
                // The run ended just above y: with 40 dark pixels and y at 140 the stroke goes
                // from 100 to 139.
                const Stroke stroke{x, y - run, y - 1};
                // A stroke drawn two pixels wide is one stroke.
                const auto same = std::find_if(strokes.begin(), strokes.end(), [&stroke](const Stroke &s) {
                    // The column directly to the left with nearly the same top belongs to the same
                    // line. Its x then moves along, so a line three pixels wide is joined as well,
                    // and x ends as its rightmost column.
                    return s.x == stroke.x - 1 && std::abs(s.top - stroke.top) <= 2;
                });
                if (same != strokes.end())
                    same->x = x;
                else
                    strokes.push_back(stroke);
            }
            run = 0;
        }
    }
    return strokes;
}

TEST_F(OfficeDocumentTest, TheDocumentOpensWithItsTitleBoxesAndAnswerLinesInsideTheMarginsAndNoBlankPage)
{
    struct Case {
        bool arabic;
        bool writerFilter;
        bool key;
    };
    // LibreOffice's guess once printed a sheet without page breaks after a blank page.
    const Case cases[] = {{true, false, false}, {true, true, true}, {false, false, true}, {false, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.arabic ? "Arabic" : "English")
                                          << (c.writerFilter ? ", Writer filter" : ", LibreOffice's guess")
                                          << (c.key ? ", with its key" : ""));
        if (c.arabic) setArabic();
        opener->opened.clear();
        open(5);
        if (c.key) {
            child<ToggleSwitch>("answer_key_switch")->click();
            QCoreApplication::processEvents();
        }
        child("word_button")->click();
        ASSERT_EQ(opener->opened.size(), 1u);
        const QString doc = opener->opened[0];
        ASSERT_TRUE(doc.endsWith(QStringLiteral(".doc")));
        const QByteArray pdf = convert(doc, c.writerFilter);
        ASSERT_TRUE(pdf.startsWith("%PDF")) << "the conversion gave no PDF";
        const int pages = pdfPageCount(pdf);
        // A key needs a page of its own, so a sheet with one has two pages at the least.
        ASSERT_GE(pages, c.key ? 2 : 1);

        // Read as HTML, not as its own source text; the title opens the first page, and
        // every page carries something.
        const QString first = pdfPageText(pdf, 1);
        EXPECT_TRUE(first.contains(QStringLiteral("TESSARO LUMORA"))) << first.toStdString();
        EXPECT_FALSE(first.contains(QStringLiteral("<td"))) << "the markup itself was printed";
        for (int p = 1; p <= pages; ++p)
            EXPECT_FALSE(pdfPageText(pdf, p).simplified().isEmpty()) << "page " << p << " is blank";
        // All thirty boxes, then the key alone on the last page.
        const int boxPages = c.key ? pages - 1 : pages;
        QString boxesText;
        for (int p = 1; p <= boxPages; ++p) boxesText += pdfPageText(pdf, p);
        for (int q = 1; q <= 30; ++q)
            EXPECT_TRUE(boxesText.contains(QLatin1Char('#') + QString::number(q))) << "box " << q;
        EXPECT_FALSE(boxesText.contains(QStringLiteral("Answer Key")));
        if (c.key) {
            const QString keyText = pdfPageText(pdf, pages);
            EXPECT_TRUE(keyText.contains(QStringLiteral("Answer Key"))) << keyText.toStdString();
            EXPECT_FALSE(keyText.contains(QStringLiteral("#1"))) << "no box shares the key's page";
        }

        const QImage image = page(pdf, 1);
        ASSERT_FALSE(image.isNull());
        // Every mark lies inside the page's margins (LibreOffice's are at least 1 cm).
        constexpr int kMargin = 26;
        // The limits start inside out, so the first dark pixel sets all four. A page without ink
        // would keep these values and pass the margin checks; the search for box sides below
        // catches that.
        int left = image.width(), right = -1, top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (ink(image, x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // A centimetre is 72 / 2.54, or about 28.3 pixels at this scale, so a margin of 26 leaves
        // some two pixels for rounding and soft edges.
        EXPECT_GE(left, kMargin);
        EXPECT_LE(right, image.width() - 1 - kMargin);
        EXPECT_GE(top, kMargin);
        EXPECT_LE(bottom, image.height() - 1 - kMargin);

        // The first line of boxes: a line's worth of bordered boxes side by side, each with
        // a left and a right side as tall as the box.
        const std::size_t perLine = static_cast<std::size_t>(WorksheetExport::docBoxesPerRow(preview()->content().digits));
        // Forty pixels is more than the height of a digit or letter in the sheet, so what remains
        // are box sides.
        std::vector<Stroke> sides = verticalStrokes(image, 40);
        ASSERT_FALSE(sides.empty()) << "no box borders";
        const int firstTop = std::min_element(sides.begin(), sides.end(), [](const Stroke &a, const Stroke &b) {
                                 return a.top < b.top;
                             })->top;
        // Keeps the sides that start level with the topmost one, within 3 pixels, which leaves the
        // first line of boxes and drops those below it.
        std::erase_if(sides, [firstTop](const Stroke &s) { return std::abs(s.top - firstTop) > 3; });
        std::string found;
        for (const Stroke &side : sides) found += std::to_string(side.x) + " ";
        // With 8 boxes to a line this is 16. A missing border or a box moved to the next line
        // changes the number, and the listed positions show where.
        ASSERT_EQ(sides.size(), 2 * perLine) << "two sides a box; found at x " << found;
        // Across the inside of each box: its top border, its answer line and its bottom border.
        for (std::size_t b = 0; b + 1 < sides.size(); b += 2) {
            SCOPED_TRACE(::testing::Message() << "box at x " << sides[b].x);
            // Three pixels in from either side, so that the side borders themselves don't add ink
            // to the rows.
            const int from = sides[b].x + 3, to = sides[b + 1].x - 3;
            ASSERT_GT(to - from, 20);
            int rules = 0;
            bool inRule = false;
            for (int y = sides[b].top - 2; y <= sides[b].bottom + 2; ++y) {
                int dark = 0;
                for (int x = from; x <= to; ++x) dark += ink(image, x, y);
                // A row counts as a rule when at least 60% of it is dark, worked out in whole
                // numbers: of 50 pixels, 30 are needed. Rows of digits stay below that.
                const bool rule = dark * 10 >= (to - from + 1) * 6;
                // Counted on entering a dark stretch, so a line two pixels thick is still one
                // rule. The rows start and end 2 pixels beyond the sides to take in both borders.
                if (rule && !inRule) ++rules;
                inRule = rule;
            }
            EXPECT_EQ(rules, 3) << "top border, answer line, bottom border";
        }
    }
}

TEST_F(WorksheetScreenTest, ANamelessLearnerGetsDotsOnThePdfAndTheDocument)
{
    open(2, " ");
    choose("sheet_language_menu", QStringLiteral("العربية"));
    // The learner line is read from the printed layout, not the preview, because the two differ
    // for a blank name: dots here to write on, a general word there.
    const WorksheetContent sheet = preview()->content();
    const auto line = WorksheetExport::pdfLayout(sheet, where.fontPath).piecesOf(SheetRole::learnerLine);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].text, QStringLiteral("اسم الطالب: ......................."));
    child("word_button")->click();
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_TRUE(QString::fromUtf8(readAll(opener->opened[0])).contains(QStringLiteral("الطالب: .......................</p>")));
}

TEST_F(WorksheetScreenTest, AnExportFinishingAfterTheScreenClosedShowsNothing)
{
    open(2);
    child("share_pdf_button")->click();
    // Comes between the click that queues the export and the events that run it. The screen object
    // still exists, so the test can ask whether a message appeared on it.
    screen->aboutToClose();
    runQueued();
    EXPECT_EQ(MessageBar::current(screen.get()), nullptr);
}

}  // namespace
}  // namespace tessaro
