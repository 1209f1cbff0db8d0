/*
 * Runs the real application over a stored profile and checks what the dashboard shows and which
 * screens it opens. A test fills a UserProfile and passes it to start(), which saves it and
 * launches the application on it; the test then reads labels and presses buttons by object name.
 * Pending events are settled after each click(), so the next lookup sees the finished state.
 * Opened screens lie on the navigation stack above the dashboard, so a depth of 1 is the dashboard
 * alone. Object names and exact texts tie these tests to the screens, and renaming either breaks
 * them.
 */
#include <QRegularExpression>
#include <QAbstractButton>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "data/curriculum_data.h"
#include "engines/question_generator.h"
#include "domain/models/curriculum_models.h"
#include "main.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/responsive_grid.h"
#include "presentation/screens/dashboard/dashboard_screen.h"
#include "presentation/screens/student_mode/lesson_player_screen.h"
#include "presentation/screens/student_mode/level_preview_screen.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "presentation/screens/student_mode/student_mode_test_support.h"
#include "support/app_test_fixture.h"
#include "support/press.h"

namespace tessaro {
namespace {

// Owns the running application for one test. A test may call start() several times, once per case,
// and each call replaces the application of the case before.
class DashboardScreenTest : public testing::AppTest {
protected:
    void SetUp() override
    {
        // The style sheet and palette belong to the one QApplication, which outlives the test, so
        // they are noted here and put back in TearDown.
        AppTest::SetUp();
        _styleSheet = qApp->styleSheet();
        _palette = qApp->palette();
    }
    void TearDown() override
    {
        // The widgets go first, so that none are alive to be restyled when the style sheet is put
        // back, and the base fixture is torn down only after the application is gone.
        root.reset();
        qApp->setStyleSheet(_styleSheet);
        qApp->setPalette(_palette);
        AppTest::TearDown();
    }

    // Starts the application over a stored profile that has finished the first-run setup.
    void start(UserProfile profile)
    {
        profile.hasCompletedOnboarding = true;
        // startApplication() takes no argument, so storage is the only way to hand it the profile,
        // and the save has to come first.
        StorageService::saveProfile(profile);
        // The new application is built before reset() deletes the old one, so in a loop of cases
        // both exist for a moment.
        root.reset(startApplication());
        ASSERT_TRUE(root);
        root->resize(1000, 800);
        root->show();
        settle();
    }
    // Lets the effects of an action finish. processEvents() does not promise to carry out
    // deleteLater() requests made at this level, so these are sent explicitly; without that,
    // closed screens and dialogs could still be found by name. Three rounds are run because
    // handling one event can post others.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Searches again on each call, so a test never holds a dashboard pointer from an application
    // that start() has since replaced.
    DashboardScreen *dashboard() const { return root->findChild<DashboardScreen *>(); }
    // An absent label gives "<missing>", so the comparison in the test fails with a readable value
    // where a null pointer would crash.
    QString text(const char *name) const
    {
        const auto *label = dashboard()->findChild<QLabel *>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<missing>");
    }
    // Presses the button with this name anywhere below scope. The scope matters because names can
    // recur between screens: the dashboard and the lesson player both have a lesson_title_label,
    // for one. A failed ASSERT here leaves click() only, and the calling test goes on with its
    // next line.
    void click(QWidget *scope, const char *name)
    {
        auto *button = scope->findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(testing::press(button));
        settle();
    }
    NavigationStack *stack() const { return root->navigationStack(); }

    std::unique_ptr<TessaroLumoraApp> root;

private:
    QString _styleSheet;
    QPalette _palette;
};

TEST_F(DashboardScreenTest, ContinueCardFindsTheCurrentLevelAndLesson)
{
    const auto levels = CurriculumData::getAllLevels();
    // Levels count from 1 and lesson indexes from 0, in the stored values as in the expected ones.
    struct Case {
        int currentLevel;
        int currentLessonIndex;
        int shownLevel;
        int shownLesson;
    };
    // The stored index is in range, too high and negative in turn. Level 10 turns 7 into 1, its
    // last lesson, and level 2 turns -3 into 0.
    const Case cases[] = {
        {3, 2, 3, 2},
        // An index past the level's end shows its last lesson.
        {10, 7, 10, 1},
        {2, -3, 2, 0},
    };
    for (const Case &c : cases) {
        // Gives each case its own number in a failure message: level 3 with index 2 reads 302, and
        // level 10 with index 7 reads 1007.
        SCOPED_TRACE(c.currentLevel * 100 + c.currentLessonIndex);
        UserProfile profile;
        profile.currentLevel = c.currentLevel;
        profile.currentLessonIndex = c.currentLessonIndex;
        start(profile);
        // The list is in level order, so level 10 is at position 9; at() throws if a case names a
        // level that does not exist.
        const LevelModel &level = *levels.at(static_cast<std::size_t>(c.shownLevel - 1));
        // Compares addresses: the dashboard has to refer to the curriculum's own LevelModel, and
        // an equal copy would fail.
        EXPECT_EQ(&dashboard()->currentLevel(), &level);
        EXPECT_EQ(dashboard()->currentLessonIndex(), c.shownLesson);
        EXPECT_EQ(text("continue_chip"), QStringLiteral("Continue • Level %1").arg(c.shownLevel));
        EXPECT_EQ(text("lesson_title_label"),
                  QString::fromStdString(level.lessons.at(static_cast<std::size_t>(c.shownLesson)).titleEn));
    }
}

TEST_F(DashboardScreenTest, AfterTheLastFinalTheContinueCardSaysTheCurriculumIsCompleteAndAllStaysOpen)
{
    // A passed official final of the last level, the record that marks the curriculum as complete
    // for a learner still stored at level 10. The word final is reserved only in certain places in
    // C++, so it can name a variable.
    ExamResult final;
    final.type = ExamType::levelFinalExam;
    final.levelNumber = 10;
    final.isOfficialAttempt = true;
    final.passed = true;
    final.accuracyPercentage = 96;
    struct Case {
        const char *name;
        int storedLevel;
        bool arabic;
        const char *chip;
        const char *title;
        const char *subtitle;
        const char *button;
        const char *line;
    };
    const Case cases[] = {
        // A profile kept from before the curriculum's end says level 11: it is level 10, complete.
        {"stored level 11", 11, false, "Curriculum complete • Level 10", "All 10 levels complete 🎓",
         "Practice, training, exams and the championship stay open", "Review lessons",
         "Level 10 • Curriculum complete 🎓"},
        {"level 10 with its final passed", 10, false, "Curriculum complete • Level 10", "All 10 levels complete 🎓",
         "Practice, training, exams and the championship stay open", "Review lessons",
         "Level 10 • Curriculum complete 🎓"},
        {"Arabic", 10, true, "اكتمل المنهج • المستوى 10", "أتممت المستويات العشرة 🎓",
         "التدريب والتمارين والامتحانات والبطولة ما زالت مفتوحة", "مراجعة الدروس", "المستوى 10 • اكتمل المنهج 🎓"},
    };
    const auto levels = CurriculumData::getAllLevels();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before start(), so that the dashboard is built in this language from the beginning.
        StorageService::setLanguage(QString::fromLatin1(c.arabic ? "ar" : "en"));
        UserProfile profile;
        profile.currentLevel = c.storedLevel;
        profile.currentLessonIndex = 1;
        // The level 11 case gets no exam history, which shows that the stored level alone is
        // enough to count as complete.
        if (c.storedLevel == 10) profile.examHistory = {final};
        start(profile);
        EXPECT_EQ(&dashboard()->currentLevel(), levels.back());
        // The expected texts hold bullets, emoji and Arabic, so they are read as UTF-8; fromLatin1
        // would turn each byte into a character of its own.
        EXPECT_EQ(text("continue_chip"), QString::fromUtf8(c.chip));
        EXPECT_EQ(text("lesson_title_label"), QString::fromUtf8(c.title));
        EXPECT_EQ(text("lesson_subtitle_label"), QString::fromUtf8(c.subtitle));
        EXPECT_EQ(text("level_line_label"), QString::fromUtf8(c.line));
        auto *review = dashboard()->findChild<QPushButton *>(QStringLiteral("start_lesson_button"));
        ASSERT_NE(review, nullptr);
        EXPECT_EQ(shownText(review), QString::fromUtf8(c.button));

        // Going over the lessons starts from the last level's preview, never from level 1.
        click(dashboard(), "start_lesson_button");
        auto *preview = qobject_cast<LevelPreviewScreen *>(stack()->top());
        ASSERT_NE(preview, nullptr);
        auto *levelTitle = preview->findChild<QLabel *>(QStringLiteral("level_title"));
        ASSERT_NE(levelTitle, nullptr);
        EXPECT_EQ(levelTitle->text(), QString::fromStdString(c.arabic ? levels.back()->titleAr : levels.back()->titleEn));
        // Returns to the dashboard, so that the tile loop below takes the dashboard as its home
        // screen.
        stack()->popScreen(preview);
        settle();

        // Practice, exams, the championship and the trainers stay open.
        for (const char *tile : {"module_tile_1", "module_tile_2", "module_tile_5", "module_tile_6", "module_tile_7", "module_tile_11"}) {
            SCOPED_TRACE(tile);
            ScreenWidget *home = stack()->top();
            click(dashboard(), tile);
            EXPECT_NE(stack()->top(), home) << "the module opens";
            // Pops only when something opened. If a tile did nothing, popping would remove the
            // dashboard itself and spoil the checks of the remaining tiles.
            if (stack()->top() != home) stack()->popScreen(stack()->top());
            settle();
        }
    }
}

TEST_F(DashboardScreenTest, ProfileHeaderShowsPlaceholdersAndCounters)
{
    struct Case {
        std::string student;
        std::string teacher;
        const char *name;
        const char *line;
    };
    // Names are shown without surrounding spaces. A blank student name becomes "Student", and a
    // blank teacher name drops the bullet along with the name, leaving "Level 4".
    const Case cases[] = {
        {"  Lina ", " Mona ", "Lina", "Level 4 • Mona"},
        {"   ", "", "Student", "Level 4"},
        {"", "   ", "Student", "Level 4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UserProfile profile;
        profile.studentName = c.student;
        profile.teacherName = c.teacher;
        profile.studentAge = 7;
        profile.currentLevel = 4;
        profile.totalStars = 128;
        profile.streakDays = 6;
        start(profile);
        EXPECT_EQ(text("student_name_label"), QString::fromLatin1(c.name));
        EXPECT_EQ(text("level_line_label"), QString::fromUtf8(c.line));
        EXPECT_EQ(text("age_chip"), QStringLiteral("7 Yrs"));
        // Goes through stars_counter first, so that a counter_value label belonging to another
        // part of the dashboard cannot be read by mistake.
        EXPECT_EQ(dashboard()->findChild<QWidget *>(QStringLiteral("stars_counter"))
                      ->findChild<QLabel *>(QStringLiteral("counter_value"))
                      ->text(),
                  QStringLiteral("128"));
    }
    // The application of the last case, with both names blank, is still running. rebuild() has to
    // bring up the Arabic placeholders without a restart.
    setArabic();
    dashboard()->rebuild();
    settle();
    EXPECT_EQ(text("student_name_label"), QStringLiteral("دارس جديد"));
    EXPECT_EQ(text("level_line_label"), QStringLiteral("المستوى 4"));
    EXPECT_EQ(text("age_chip"), QStringLiteral("7 سنوات"));
}

TEST_F(DashboardScreenTest, StartGoesThroughThePreviewOnlyAtTheFirstLesson)
{
    // Index 0 is the start of the level and leads to its preview; index 3 is in the middle of the
    // level and goes straight to the player.
    for (const int index : {0, 3}) {
        SCOPED_TRACE(index);
        UserProfile profile;
        profile.currentLevel = 4;
        profile.currentLessonIndex = index;
        start(profile);
        click(dashboard(), "start_lesson_button");
        // The dashboard plus exactly one screen; the check also stops the test before the type of
        // the top screen is looked at.
        ASSERT_EQ(stack()->depth(), 2);
        if (index == 0)
            EXPECT_NE(qobject_cast<LevelPreviewScreen *>(stack()->top()), nullptr);
        else
            EXPECT_NE(qobject_cast<LessonPlayerScreen *>(stack()->top()), nullptr);
    }
}

TEST_F(DashboardScreenTest, FinishingALessonAdvancesTheCurrentLessonButNotPastTheLevel)
{
    struct Case {
        int level;
        int indexBefore;
        int indexAfter;
    };
    // Level 7 has three lessons: the last one stays put.
    const Case cases[] = {{7, 1, 2}, {7, 2, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.indexBefore);
        UserProfile profile;
        profile.currentLevel = c.level;
        profile.currentLessonIndex = c.indexBefore;
        start(profile);
        // Both cases begin above index 0, so this opens the player directly, with no preview to
        // pass through.
        click(dashboard(), "start_lesson_button");
        auto *player = qobject_cast<LessonPlayerScreen *>(stack()->top());
        ASSERT_NE(player, nullptr);
        // Has to come before finishing: the completion dialog offers "continue" only for a lesson
        // that has passed its gate.
        testing::masterLesson(player);
        click(player, "finish_lesson_button");
        // Searched from the application root, so the dialog is found wherever it sits in the
        // widget tree.
        auto *dialog = root->findChild<ModalDialog *>(QStringLiteral("completion_dialog"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(testing::press(dialog->actionButton(QStringLiteral("continue"))));
        settle();
        EXPECT_EQ(stack()->depth(), 1);
        EXPECT_EQ(root->profile().currentLessonIndex, c.indexAfter);
        // The running profile and the stored one are both checked, since an index advanced only in
        // memory would be lost at the next start.
        EXPECT_EQ(StorageService::loadProfile().currentLessonIndex, c.indexAfter);
        // Position 6 is level 7, the level used by both cases. A case for another level would need
        // this position to follow c.level.
        EXPECT_EQ(text("lesson_title_label"),
                  QString::fromStdString(
                      CurriculumData::getAllLevels().at(6)->lessons.at(static_cast<std::size_t>(c.indexAfter)).titleEn));
    }
}

TEST_F(DashboardScreenTest, BeginningTheLevelFromItsPreviewOpensTheLearnersCurrentLesson)
{
    UserProfile profile;
    profile.currentLevel = 4;
    // Index 0 makes the start button open the preview, which then stays on the stack below each
    // lesson player.
    profile.currentLessonIndex = 0;
    start(profile);
    click(dashboard(), "start_lesson_button");
    auto *preview = qobject_cast<LevelPreviewScreen *>(stack()->top());
    ASSERT_NE(preview, nullptr);
    // Level 4, at position 3 of the list.
    const LevelModel &level = *CurriculumData::getAllLevels().at(3);
    // Lesson after lesson from the same preview: each Begin opens the next one.
    for (std::size_t lesson = 0; lesson < 3; ++lesson) {
        SCOPED_TRACE(lesson);
        // The same button is pressed each time round. It must read the learner's index at the
        // press, opening lessons 0, 1 and 2 in turn, and not keep the one that was current when
        // the preview was built.
        click(preview, "start_level_button");
        auto *player = qobject_cast<LessonPlayerScreen *>(stack()->top());
        ASSERT_NE(player, nullptr);
        const auto *title = player->findChild<QLabel *>(QStringLiteral("lesson_title_label"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QString::fromStdString(level.lessons.at(lesson).titleEn));
        testing::masterLesson(player);
        click(player, "finish_lesson_button");
        auto *dialog = root->findChild<ModalDialog *>(QStringLiteral("completion_dialog"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(testing::press(dialog->actionButton(QStringLiteral("continue"))));
        settle();
        // Closing the lesson has to uncover the same preview object, because the next round
        // presses its button through this pointer.
        ASSERT_EQ(stack()->top(), preview);
        // Runs through 1, 2 and 3. The index stops at a level's last lesson, so reaching 3 relies
        // on level 4 having at least four lessons.
        EXPECT_EQ(root->profile().currentLessonIndex, static_cast<int>(lesson) + 1);
    }
}

TEST_F(DashboardScreenTest, ALessonLeftBelowTheGateDoesNotAdvance)
{
    UserProfile profile;
    profile.currentLevel = 7;
    profile.currentLessonIndex = 1;
    start(profile);
    click(dashboard(), "start_lesson_button");
    auto *player = qobject_cast<LessonPlayerScreen *>(stack()->top());
    ASSERT_NE(player, nullptr);
    // Jumps to the summary without working through the steps, so the lesson is finished
    // unmastered. The pointer from constData() belongs to a temporary that lives until the end of
    // this whole statement, long enough for click(); keeping it in a variable would leave it
    // dangling.
    click(player, QStringLiteral("step_chip_%1").arg(LessonPlayerScreen::kSummaryStep).toLatin1().constData());
    click(player, "finish_lesson_button");
    auto *dialog = root->findChild<ModalDialog *>(QStringLiteral("completion_dialog"));
    ASSERT_NE(dialog, nullptr);
    // A null button is the expected result here: below the gate the dialog has no "continue"
    // action, and "leave" is the way out.
    EXPECT_EQ(dialog->actionButton(QStringLiteral("continue")), nullptr);
    EXPECT_TRUE(testing::press(dialog->actionButton(QStringLiteral("leave"))));
    settle();
    EXPECT_EQ(stack()->depth(), 1);
    EXPECT_EQ(root->profile().currentLessonIndex, 1);
}

TEST_F(DashboardScreenTest, AScreenClosedByItsBackArrowLeavesTheDashboardShowingTheProfileAsItIsNow)
{
    // Each screen changes the learner through the session; closing it must not leave the
    // dashboard showing the old figures.
    const auto setBeads = [this](std::int64_t value) {
        auto *soroban = stack()->top()->findChild<SorobanWidget *>(QStringLiteral("soroban"));
        ASSERT_NE(soroban, nullptr);
        // Sets the value on the abacus state directly, so an answer can be entered without working
        // out which beads to tap.
        soroban->abacusState().setNumber(value);
    };
    struct Case {
        const char *name;
        // Opens a screen from the dashboard, changes the learner there and leaves that screen
        // open, so that the shared loop below can close it with the back arrow.
        std::function<void()> work;
        // The total expected afterwards, counted from the 10 stars each case starts with.
        int stars;
        QString student;
    };
    const std::vector<Case> cases = {
        {"daily training", [&] {
             // Seeding twice with the same number makes the screen draw the same questions as the
             // batch generated here, so its first answer is known in advance. The arguments must
             // match those the screen uses, and the second seeding must come after the local
             // batch, or the screen would continue the sequence from further on.
             QuestionGenerator::seedForTesting(77);
             const auto batch = QuestionGenerator::generateForLevel(4, 1, RuleType::foundation);
             QuestionGenerator::seedForTesting(77);
             click(dashboard(), "module_tile_2");
             setBeads(batch.front().answer);
             click(stack()->top(), "answer_button");
         },
         11, QStringLiteral("Lina")},
        {"super training", [&] {
             // The same method as for daily training, with the questions this screen asks for. One
             // right answer here takes the total from 10 to 12.
             QuestionGenerator::seedForTesting(78);
             const auto batch = QuestionGenerator::generateQuestions(15, 7, RuleType::speedMultiDigit, 2, 4, 3);
             QuestionGenerator::seedForTesting(78);
             click(dashboard(), "module_tile_7");
             setBeads(batch.front().answer);
             click(stack()->top(), "answer_button");
         },
         12, QStringLiteral("Lina")},
        {"activities", [&] {
             click(dashboard(), "module_tile_4");
             auto *card = stack()->top()->findChild<QWidget *>(QStringLiteral("game_card_number_recognition"));
             ASSERT_NE(card, nullptr);
             EXPECT_TRUE(testing::press(card));
             settle();
             // The missing term, worked out from the two shown terms beside it or past it.
             QWidget *game = stack()->top();
             // Holds the position and value of each term that is shown, in order of position.
             std::vector<std::pair<int, int>> known;
             int hidden = -1;
             for (int i = 0; i < 4; ++i) {
                 auto *term = game->findChild<QLabel *>(QStringLiteral("pattern_term_%1").arg(i));
                 ASSERT_NE(term, nullptr);
                 if (term->text() == QStringLiteral("?")) hidden = i;
                 else known.emplace_back(i, term->text().toInt());
             }
             ASSERT_GE(hidden, 0);
             // With one term hidden out of four, the first and last shown terms are different
             // ones, so j - i below is never zero.
             const auto [i, a] = known.front();
             const auto [j, b] = known.back();
             // Follows the constant step between terms. For 2, ?, 6, 8 the known ends are 2 at
             // position 0 and 8 at position 3, giving 2 + 1 * 6 / 3 = 4. A hidden first term works
             // too: ?, 4, 6, 8 gives 4 + (-1) * 4 / 2 = 2.
             const QString missing = QString::number(a + (hidden - i) * (b - a) / (j - i));
             for (const char *choice : {"answer_button_0", "answer_button_1", "answer_button_2"})
                 if (game->findChild<QPushButton *>(QString::fromLatin1(choice))->text() == missing) click(game, choice);
             // The game lies above the activities screen, so it is closed here to bring the stack
             // back to the depth of 2 that the loop expects.
             click(stack()->top(), "close_game_button");
         },
         11, QStringLiteral("Lina")},
        {"settings", [&] {
             click(dashboard(), "settings_button");
             auto *field = stack()->top()->findChild<QLineEdit *>(QStringLiteral("name_field"));
             ASSERT_NE(field, nullptr);
             field->setText(QStringLiteral("Yara"));
             // Saving leaves the settings screen open, so this case too ends with the back arrow.
             click(stack()->top(), "save_button");
         },
         10, QStringLiteral("Yara")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UserProfile profile;
        profile.studentName = "Lina";
        profile.currentLevel = 1;
        profile.totalStars = 10;
        start(profile);
        c.work();
        // Also catches work that stopped early, since a failed ASSERT inside a lambda leaves only
        // the lambda. At any other depth the back button pressed next would belong to the wrong
        // screen.
        ASSERT_EQ(stack()->depth(), 2);
        click(stack()->top(), "back_button");
        ASSERT_EQ(stack()->depth(), 1);
        EXPECT_EQ(dashboard()->findChild<QWidget *>(QStringLiteral("stars_counter"))
                      ->findChild<QLabel *>(QStringLiteral("counter_value"))
                      ->text(),
                  QString::number(c.stars >= 0 ? c.stars : root->profile().totalStars));
        EXPECT_EQ(text("student_name_label"), c.student);
    }
}

TEST_F(DashboardScreenTest, ModuleGridColumnsFollowTheAvailableWidth)
{
    struct Case {
        int width;
        int columns;
    };
    // Pairs on both sides of each limit: three columns need more than 950, two need more than 580,
    // and 580 itself already gives one.
    const Case cases[] = {{951, 3}, {950, 2}, {581, 2}, {580, 1}, {320, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(DashboardScreen::moduleColumnsForWidth(c.width), c.columns);
    }
    start(UserProfile{});
    auto *grid = dashboard()->findChild<ResponsiveGrid *>(QStringLiteral("modules_grid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->count(), 11);
    // Uses the grid's own width and not the window's, so the check holds whatever margins surround
    // the grid.
    EXPECT_EQ(grid->columnCount(), DashboardScreen::moduleColumnsForWidth(grid->width()));
}

TEST_F(DashboardScreenTest, FreeAbacusKeepsItsValueBetweenOpeningsAndResets)
{
    start(UserProfile{});
    click(dashboard(), "module_tile_3");
    // Searched from the root, since the abacus opens in a sheet and not as a screen on the stack.
    auto *soroban = root->findChild<SorobanWidget *>(QStringLiteral("free_abacus_soroban"));
    ASSERT_NE(soroban, nullptr);
    // The units rod is the rightmost; a tap on its upper deck sets the five-bead.
    EXPECT_TRUE(testing::pressAt(soroban, QPoint(soroban->width() - 40, 30)));
    settle();
    // The value is held by the dashboard and not by the sheet, which is what lets it survive
    // closing.
    const std::int64_t afterTap = dashboard()->freeAbacus().totalValue();
    EXPECT_EQ(afterTap, 5);
    auto *value = root->findChild<QLabel *>(QStringLiteral("free_abacus_value"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(), QStringLiteral("Current Value: %1").arg(afterTap));

    click(root.get(), "close_sheet_button");
    settle();
    // Shows that the sheet was really destroyed, so the value seen after reopening cannot come
    // from a widget that was merely hidden.
    EXPECT_EQ(root->findChild<SorobanWidget *>(QStringLiteral("free_abacus_soroban")), nullptr);
    click(dashboard(), "module_tile_3");
    // Looked up again because the earlier pointer belonged to the sheet that has been closed.
    value = root->findChild<QLabel *>(QStringLiteral("free_abacus_value"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(), QStringLiteral("Current Value: %1").arg(afterTap)) << "kept while the sheet was closed";

    click(root.get(), "reset_free_abacus_button");
    EXPECT_EQ(dashboard()->freeAbacus().totalValue(), 0);
    // The label of the open sheet has to follow the reset at once, without being reopened.
    EXPECT_EQ(value->text(), QStringLiteral("Current Value: 0"));
}

TEST_F(DashboardScreenTest, ModuleTilesAndTheBannerOpenTheirScreens)
{
    struct Case {
        const char *button;
        const char *screenClass;
    };
    // module_tile_3 is left out because it opens the free abacus sheet, which does not add a
    // screen to the stack.
    const Case cases[] = {
        {"module_tile_1", "tessaro::PracticeCenterScreen"},  {"module_tile_2", "tessaro::DailyTrainingScreen"},
        {"module_tile_4", "tessaro::ActivitiesHubScreen"},   {"module_tile_5", "tessaro::ExamsHubScreen"},
        {"module_tile_6", "tessaro::ChampionshipScreen"},    {"module_tile_7", "tessaro::SuperTrainingScreen"},
        {"module_tile_8", "tessaro::ParentDashboardScreen"}, {"module_tile_9", "tessaro::WorksheetGeneratorScreen"},
        {"module_tile_10", "tessaro::AchievementsScreen"},   {"open_prep_button", "tessaro::TeacherPrepCenterScreen"},
        {"settings_button", "tessaro::SettingsScreen"},     {"module_tile_11", "tessaro::FlashAnzanScreen"},
        {"progress_button", "tessaro::ProgressScreen"},
    };
    start(UserProfile{});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        click(dashboard(), c.button);
        ASSERT_EQ(stack()->depth(), 2);
        // className() gives the name with its namespace, as the table spells it. It comes from
        // Qt's meta-object, so a screen class without Q_OBJECT would report its base class here.
        EXPECT_STREQ(stack()->top()->metaObject()->className(), c.screenClass);
        // Goes back to the dashboard, so the depth of 2 holds for the next button as well.
        stack()->pop();
        settle();
    }
}

}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {

// The level hint under each tile is read whole: it wraps in its tile rather than ending
// in "…", at the widths families use, in both languages.
TEST_F(DashboardScreenTest, EveryTileHintIsShownWhole)
{
    for (const char *language : {"en", "ar"}) {
        for (const int width : {1005, 1280, 1366}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(width));
            StorageService::setLanguage(QString::fromLatin1(language));
            start(UserProfile{});
            // start() shows the window at 1000 by 800, so the width under test is set afterwards
            // and then settled to let the layout and the wrapping follow.
            root->resize(width, 800);
            settle();
            const auto tiles = dashboard()->findChildren<QAbstractButton *>(QRegularExpression(QStringLiteral("^module_tile_")));
            // Without this, a change of the tile names would leave the loop below with nothing to
            // check and the test would still pass.
            ASSERT_FALSE(tiles.isEmpty());
            for (const QAbstractButton *tile : tiles) {
                const auto *hint = tile->findChild<QLabel *>(QStringLiteral("tile_level_hint"));
                ASSERT_NE(hint, nullptr) << tile->objectName().toStdString();
                EXPECT_FALSE(hint->text().contains(QChar(0x2026))) << tile->objectName().toStdString();
                // One line that fits, or lines that wrap: never a line cut at the edge.
                EXPECT_TRUE(hint->wordWrap() ||
                            hint->fontMetrics().horizontalAdvance(hint->text()) <= hint->contentsRect().width())
                    << tile->objectName().toStdString();
                // A wrapped text needs more height as its width shrinks; a label lower than this
                // would cut off its last line.
                EXPECT_GE(hint->height(), hint->heightForWidth(hint->width())) << tile->objectName().toStdString();
                // The hint's geometry is relative to its parent, which need not be the tile, so it
                // is shifted by the parent's place in the tile. A hint at (8, 40) in a box at (12,
                // 10) is checked at (20, 50).
                EXPECT_TRUE(tile->rect().contains(hint->geometry().translated(hint->parentWidget()->mapTo(tile, QPoint(0, 0)))))
                    << tile->objectName().toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace tessaro
