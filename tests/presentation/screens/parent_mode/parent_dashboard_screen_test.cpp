// The teacher guide: which level it opens on, the recovery alert, the roadmap chips and
// the blueprint they choose, the lesson tiles, where each button leads, the free abacus
// sheet, and a language change in the middle of it all.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include <gtest/gtest.h>

#include "data/curriculum_data.h"
#include "domain/models/user_profile.h"
#include "presentation/frame/bottom_sheet.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/screens/championship/championship_screen.h"
#include "presentation/screens/exams/exams_hub_screen.h"
#include "presentation/screens/parent_mode/level_blueprint.h"
#include "presentation/screens/parent_mode/parent_dashboard_screen.h"
#include "presentation/screens/progress/progress_screen.h"
#include "presentation/screens/student_mode/lesson_player_screen.h"
#include "presentation/screens/training/daily_training_screen.h"
#include "presentation/screens/worksheets/worksheet_generator_screen.h"
#include "presentation/widgets/abacus/soroban_painter.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "support/app_test_fixture.h"
#include "support/press.h"

namespace tessaro {
namespace {

// Finds the label by object name anywhere below root. A null root or a missing label gives a
// marker such as "<no spec_value>" instead of a crash, so a failed comparison says which label was
// absent.
QString labelText(const QWidget *root, const QString &name)
{
    const auto *label = root ? root->findChild<QLabel *>(name) : nullptr;
    return label ? label->text() : QStringLiteral("<no %1>").arg(name);
}

// The case tables keep their expected texts as plain char literals. Those with Arabic, arrows or
// emoji must be decoded as UTF-8, since a Latin-1 conversion would garble them.
QString utf8(const char *text) { return QString::fromUtf8(text); }

// Shows one dashboard at a time in a real navigation stack and reaches its widgets by object name.
// The helpers search again at each call, so they hold no widget pointer across a redraw. Chip
// numbers count from 1, while tile indexes and the curriculum list count from 0.
class ParentDashboardScreenTest : public testing::AppTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the next line already changes the profile through
        // the session.
        AppTest::SetUp();
        // Level 4 is the baseline. Tests that set no level of their own rely on it when they
        // expect the star on chip 4 or read entry 3 of the curriculum.
        session->update([&](UserProfile &learner) { learner.currentLevel = 4; });
    }

    void TearDown() override
    {
        // The stack goes first, while the session that the screen was built on is still there. The
        // flush then carries out pending deleteLater calls, which would otherwise wait for an
        // event loop, before the base class tears down.
        stack.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppTest::TearDown();
    }

    // Builds a fresh stack and dashboard from the current profile and locale, so both must be set
    // beforehand. Calling it again destroys the previous stack, and screen then points to the new
    // dashboard. The ASSERT at the end leaves only this helper; the calling test carries on after
    // a failure.
    void open()
    {
        stack = std::make_unique<NavigationStack>();
        // Child widgets inherit the layout direction, so setting it on the stack mirrors the whole
        // page when the test has switched to Arabic.
        stack->setLayoutDirection(AppLocale::layoutDirection());
        screen = new ParentDashboardScreen(*session);
        stack->push(screen);
        // The width matters: the chip scrolling test needs the ten level chips to overflow the row
        // at this size, and asserts that they do.
        stack->resize(600, 900);
        stack->show();
        // Presses and geometry checks work with real positions, so the window has to be on screen
        // before a test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stack.get()));
    }

    // A failing skill: answered often enough, right well under half of the time.
    void addFailingSkill(RuleType rule)
    {
        session->update([&](UserProfile &learner) {
            // The first four answers are right and the other eight wrong: 4 of 12, about 33%.
            for (int i = 0; i < 12; ++i) learner.addPracticeResult(i < 4, rule, 5.0);
        });
    }

    QAbstractButton *levelChip(int number)
    {
        // The number is the level number, one more than the screen's index: chip 6 corresponds to
        // selectedLevelIndex() 5.
        return screen->findChild<QAbstractButton *>(QStringLiteral("level_chip_%1").arg(number));
    }
    QWidget *blueprint() { return screen->findChild<QWidget *>(QStringLiteral("level_blueprint")); }
    // Gives null for an index past the last lesson. openTiles() uses that as its end mark, and a
    // test uses it to prove that there are no surplus tiles.
    QWidget *tile(int index) { return screen->findChild<QWidget *>(QStringLiteral("lesson_tile_%1").arg(index)); }
    void tapTile(int index)
    {
        // The tile must exist, since it is dereferenced without a check. The press lands on the
        // head, 10 pixels from its left edge and halfway down, and toggles the tile: an open one
        // closes, a closed one opens and any other closes.
        QWidget *head = tile(index)->findChild<QWidget *>(QStringLiteral("lesson_tile_head"));
        ASSERT_NE(head, nullptr);
        EXPECT_TRUE(testing::pressAt(head, QPoint(10, head->height() / 2)));
    }
    // The indexes of the open lesson tiles, in order.
    std::vector<int> openTiles()
    {
        std::vector<int> open;
        // Walks up from index 0 until a tile is missing, so tile names must be numbered without
        // gaps. A tile counts as open when it contains a mastery gate, which a closed tile does
        // not build.
        for (int i = 0; tile(i); ++i)
            if (tile(i)->findChild<QWidget *>(QStringLiteral("mastery_gate"))) open.push_back(i);
        return open;
    }
    QString specValue(const char *row)
    {
        // The value label has the same name in each row, so the row is found first and the search
        // is limited to it. An unknown row gives a null root, which labelText() turns into its
        // marker text.
        auto *spec = screen->findChild<QWidget *>(QStringLiteral("worksheet_spec_") + QLatin1String(row));
        return labelText(spec, QStringLiteral("spec_value"));
    }
    // If several widgets share a name, the first match is returned. The step_action buttons belong
    // to a lesson tile, so press them while just the intended tile is open.
    QPushButton *button(const QString &name) { return screen->findChild<QPushButton *>(name); }
    // Searches from the stack rather than the dashboard, so the sheet is found wherever in the
    // stack's widget tree it is attached.
    BottomSheet *sheet() { return stack->findChild<BottomSheet *>(QStringLiteral("free_abacus_bottom_sheet")); }

    const UserProfile &profile = session->profile();
    std::unique_ptr<NavigationStack> stack;
    ParentDashboardScreen *screen = nullptr;
};

// Levels 1 to 9 have their own row; 10 and numbers outside the roadmap, tried here with 0, -2 and
// 11, share the championship row. The texts are written out in the table, so a change of wording
// in the data has to be made here too.
TEST(LevelBlueprintData, EachLevelHasItsOwnAdviceAndEveryOtherNumberTheChampionshipRow)
{
    struct Case {
        int level;
        const char *duration;
        const char *rule;
        const char *count;
        const char *digitsRows;
    };
    const Case cases[] = {
        {1, "1 - 2 Weeks", "Foundation (Direct)", "20 to 30 Questions", "1 Digit | 2 to 3 Rows"},
        {2, "2 Weeks", "Direct Add/Sub", "30 to 40 Questions", "1 Digit | 3 to 4 Rows"},
        {3, "2 - 3 Weeks", "Small Friends (+5)", "30 to 40 Questions", "1-2 Digits | 3-4 Rows"},
        {4, "2 - 3 Weeks", "Small Friends (-5)", "30 to 40 Questions", "1-2 Digits | 4 Rows"},
        {5, "3 Weeks", "Big Friends (+10)", "40 Questions", "2 Digits | 4 Rows"},
        {6, "3 Weeks", "Big Friends (-10)", "40 to 50 Questions", "2 Digits | 4 to 5 Rows"},
        {7, "3 - 4 Weeks", "Mixed Friends Add", "40 to 50 Questions", "2 Digits | 5 Rows"},
        {8, "3 - 4 Weeks", "Mixed Friends Sub", "50 Questions", "2-3 Digits | 5 Rows"},
        {9, "1 Month", "Mental Anzan", "50 Questions", "2-3 Digits | 6 Rows"},
        {10, "Continuous (Championship Mastery)", "Grand Championship", "50 Questions", "3-4 Digits | 6 Rows"},
        {0, "Continuous (Championship Mastery)", "Grand Championship", "50 Questions", "3-4 Digits | 6 Rows"},
        {-2, "Continuous (Championship Mastery)", "Grand Championship", "50 Questions", "3-4 Digits | 6 Rows"},
        {11, "Continuous (Championship Mastery)", "Grand Championship", "50 Questions", "3-4 Digits | 6 Rows"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        const QMap<QString, QString> data = levelBlueprintData(c.level, false);
        // The size check catches an added or dropped key. The table covers four of the five; the
        // fifth, worksheetGoal, is compared for selected levels after the loop.
        EXPECT_EQ(data.size(), 5);
        EXPECT_EQ(data.value(QStringLiteral("recommendedDuration")), utf8(c.duration));
        EXPECT_EQ(data.value(QStringLiteral("worksheetRule")), utf8(c.rule));
        EXPECT_EQ(data.value(QStringLiteral("worksheetCount")), utf8(c.count));
        EXPECT_EQ(data.value(QStringLiteral("worksheetDigitsRows")), utf8(c.digitsRows));
    }
    EXPECT_EQ(levelBlueprintData(4, false).value(QStringLiteral("worksheetGoal")),
              QStringLiteral("Seamless blend of +5 and -5 without hesitation."));
    EXPECT_EQ(levelBlueprintData(9, false).value(QStringLiteral("worksheetGoal")),
              QStringLiteral("Solving mental sums in air at <0.5s per digit flash."));

    // Arabic keeps the same rows.
    EXPECT_EQ(levelBlueprintData(4, true).value(QStringLiteral("worksheetRule")), utf8("أصدقاء 5 الصغار (-5)"));
    EXPECT_EQ(levelBlueprintData(4, true).value(QStringLiteral("worksheetDigitsRows")), utf8("1 إلى 2 خانة | 4 صفوف"));
    EXPECT_EQ(levelBlueprintData(-1, true).value(QStringLiteral("recommendedDuration")),
              utf8("مستمر (مرحلة البطولة والاحتراف)"));
    EXPECT_EQ(levelBlueprintData(10, true).value(QStringLiteral("worksheetGoal")),
              utf8("المنافسة في بطولات الحساب الذهني الدولية وتحقيق مراكز متقدمة."));
}

// The lesson index counts from 0 but the text counts from 1, so index 0 of 4 points to lesson 2
// and index 2 to lesson 4. The last index, count - 1, points to the final exam instead; in a level
// with one lesson that is already index 0.
TEST(LevelBlueprintData, ArabicGateNamesTheNextLessonOrTheFinalExam)
{
    struct Case {
        int index;
        int count;
        const char *lastLine;
    };
    const Case cases[] = {
        {0, 4, "← تهانينا! انتقل فوراً إلى الدرس التالي (الدرس 2)."},
        {2, 4, "← تهانينا! انتقل فوراً إلى الدرس التالي (الدرس 4)."},
        {3, 4, "← تهانينا! انتقل فوراً إلى الدرس التالي (امتحان نهاية المستوى)."},
        {0, 1, "← تهانينا! انتقل فوراً إلى الدرس التالي (امتحان نهاية المستوى)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        // The Arabic text has seven lines: four for a result under 90%, an empty separator at
        // index 4, and two for a pass. The last line is the one that depends on the lesson.
        const QStringList lines = masteryGateText(c.index, c.count, true).split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 7);
        EXPECT_EQ(lines.first(), utf8("🛑 إذا حصل التلميذ على أقل من 90% في أسئلة التدريب:"));
        EXPECT_TRUE(lines[4].isEmpty());
        EXPECT_EQ(lines.last(), utf8(c.lastLine));
    }
    // English says the same for every lesson.
    EXPECT_EQ(masteryGateText(0, 4, false), masteryGateText(3, 4, false));
    // The English text is one line shorter: three lines for a result under 90%, the empty
    // separator, then two for a pass. It names no lesson, which is why the index makes no
    // difference.
    EXPECT_EQ(masteryGateText(3, 4, false).split(QLatin1Char('\n')),
              (QStringList{utf8("🛑 Under 90% accuracy:"), utf8("← STOP new lessons immediately!"),
                           utf8("← Open Practice Center for 20 extra drills + Fun Games."), QString(),
                           utf8("✅ 90%+ accuracy reached:"), utf8("← Advance immediately to next lesson!")}));
}

// The selection is clamped to 1 to 10 but the star is not: a learner on level 15 gets chip 10
// selected and no chip starred, and one on level 0 gets chip 1, also without a star.
TEST_F(ParentDashboardScreenTest, OpensOnTheLearnersLevelClampedToTheRoadmap)
{
    struct Case {
        int currentLevel;
        int selectedChip;
        int starredChip;  // 0: none
    };
    const Case cases[] = {{1, 1, 1}, {4, 4, 4}, {10, 10, 10}, {0, 1, 0}, {-3, 1, 0}, {15, 10, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.currentLevel);
        session->update([&](UserProfile &learner) { learner.currentLevel = c.currentLevel; });
        open();
        // Checks all ten chips, so a second checked or starred chip would fail as well as a
        // missing one.
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(n);
            ASSERT_NE(levelChip(n), nullptr);
            EXPECT_EQ(levelChip(n)->isChecked(), n == c.selectedChip);
            EXPECT_EQ(levelChip(n)->property("starred").toBool(), n == c.starredChip);
        }
        EXPECT_EQ(levelChip(1)->text(), QStringLiteral("Level 1"));
        // The header chip is expected in Arabic even though the interface is in English here,
        // unlike the level chips, whose text follows the language.
        EXPECT_EQ(labelText(screen, QStringLiteral("selected_level_chip")),
                  utf8("المستوى ") + QString::number(c.selectedChip) + utf8(" من 10"));
        // The curriculum list starts at 0, so chip 1 is entry 0 and chip 10 is entry 9.
        EXPECT_EQ(labelText(blueprint(), QStringLiteral("blueprint_title")),
                  QString::fromStdString(CurriculumData::getAllLevels()[c.selectedChip - 1]->titleEn));
        EXPECT_EQ(openTiles(), std::vector<int>{0});
        // Closes this window before the next one is built. Without it, open() would create the new
        // stack while the old one still existed.
        stack.reset();
    }
}

TEST_F(ParentDashboardScreenTest, TheLearnersChipStartsInViewInANarrowWindowInBothDirections)
{
    // Level 10 is the chip at the far end of the row, so it can be in view only if the row was
    // scrolled to it.
    session->update([&](UserProfile &learner) { learner.currentLevel = 10; });
    // English has to come first, because nothing in the loop switches back from Arabic.
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic);
        if (arabic) setArabic();
        open();
        // Lets events still queued after the window was shown, such as layout requests, run before
        // positions are measured.
        QCoreApplication::processEvents();
        auto *scroll = screen->findChild<QScrollArea *>(QStringLiteral("level_chip_scroll"));
        ASSERT_NE(scroll, nullptr);
        ASSERT_GT(scroll->horizontalScrollBar()->maximum(), 0) << "the row must overflow for this test";
        // Translates the chip's rectangle into viewport coordinates. contains() then requires the
        // whole chip to be visible, not just a part of it.
        const QRect chip(levelChip(10)->mapTo(scroll->viewport(), QPoint(0, 0)), levelChip(10)->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(chip));
        stack.reset();
    }
}

// The alert needs both enough answers and a low enough success rate. Each condition is first left
// unmet on its own, with a different skill, and then both are met by a third.
TEST_F(ParentDashboardScreenTest, RecoveryAlertAppearsOnlyForAFailingSkillAndNamesIt)
{
    // Enough answers but not failing, and failing with too few answers: no alert.
    session->update([&](UserProfile &learner) {
        // Five right out of ten is exactly 50%, which must not yet count as failing.
        for (int i = 0; i < 10; ++i) learner.addPracticeResult(i < 5, RuleType::directAddSub, 4.0);
    });
    session->update([&](UserProfile &learner) {
        // No answer is right here, but four answers are too few to judge the skill.
        for (int i = 0; i < 4; ++i) learner.addPracticeResult(false, RuleType::bigFriendAdd, 4.0);
    });
    open();
    EXPECT_EQ(screen->findChild<QWidget *>(QStringLiteral("recovery_alert")), nullptr);
    // The roadmap header comes straight after the prescription card.
    auto *column = screen->findChild<QVBoxLayout *>(QStringLiteral("parent_dashboard_column"));
    ASSERT_NE(column, nullptr);
    const int prescription = column->indexOf(screen->findChild<QWidget *>(QStringLiteral("prescription_card")));
    // indexOf() returns -1 for a widget that is not in the layout. Without this guard a missing
    // card would make the next check expect the header at position 0.
    ASSERT_GE(prescription, 0);
    EXPECT_EQ(column->indexOf(screen->findChild<QWidget *>(QStringLiteral("roadmap_header"))), prescription + 1);

    // The check runs again at the next redraw.
    addFailingSkill(RuleType::smallFriendSub);
    // Only the profile has changed so far; the dashboard on screen reads it again when it is
    // rebuilt.
    screen->rebuild();
    auto *alert = screen->findChild<QWidget *>(QStringLiteral("recovery_alert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(labelText(alert, QStringLiteral("recovery_title")), QStringLiteral("Recovery Plan for: Small Friends (Sub)"));
    EXPECT_EQ(labelText(alert, QStringLiteral("recovery_advice")),
              QStringLiteral("Repeated mistakes detected. We recommend 10 minutes of slow, focused finger technique "
                             "before speed drills."));
    // The column is looked up again, as are the alert and the card, because a pointer taken before
    // the rebuild may refer to a widget that has been replaced.
    column = screen->findChild<QVBoxLayout *>(QStringLiteral("parent_dashboard_column"));
    EXPECT_EQ(column->indexOf(alert),
              column->indexOf(screen->findChild<QWidget *>(QStringLiteral("prescription_card"))) + 1);

    setArabic();
    screen->rebuild();
    alert = screen->findChild<QWidget *>(QStringLiteral("recovery_alert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(labelText(alert, QStringLiteral("recovery_title")),
              utf8("خطة علاجية مخصصة لمهارة: الأصدقاء الصغار (الطرح)"));
}

TEST_F(ParentDashboardScreenTest, PrescriptionNamesTheLearnersLevelAndStartsDailyTraining)
{
    // Level 7 differs from the fixture's level 4, so the sentence must take its number from the
    // profile.
    session->update([&](UserProfile &learner) { learner.currentLevel = 7; });
    open();
    EXPECT_EQ(labelText(screen, QStringLiteral("prescription_text")),
              QStringLiteral("Today's Recommended Prescription: 2-min clearing warm-up, Level 7 lesson, followed by "
                             "10-min calculation and mental math in air."));
    EXPECT_TRUE(testing::press(button(QStringLiteral("start_prescription_button"))));
    EXPECT_NE(qobject_cast<DailyTrainingScreen *>(stack->top()), nullptr);
    // Depth 2 means that the training screen was pushed on top of the dashboard and did not
    // replace it.
    EXPECT_EQ(stack->depth(), 2);
}

TEST_F(ParentDashboardScreenTest, TheProgressPageOpensFromThePrescriptionCard)
{
    open();
    EXPECT_TRUE(testing::press(button(QStringLiteral("progress_button"))));
    // qobject_cast gives null for a screen of any other class, so this checks which page was
    // opened and not merely that one was.
    EXPECT_NE(qobject_cast<ProgressScreen *>(stack->top()), nullptr);
    EXPECT_EQ(stack->depth(), 2);
}

TEST_F(ParentDashboardScreenTest, ChoosingALevelShowsItsBlueprintAndUnfoldsItsFirstLesson)
{
    open();
    // Opens the second lesson first. Had the first stayed open, the later check for tile 0 would
    // pass even if choosing a level left the open tile alone.
    tapTile(1);
    ASSERT_EQ(openTiles(), std::vector<int>{1});

    EXPECT_TRUE(testing::press(levelChip(6)));
    // The index counts from 0, so chip 6 is index 5, the same position as in the curriculum list.
    EXPECT_EQ(screen->selectedLevelIndex(), 5);
    EXPECT_TRUE(levelChip(6)->isChecked());
    EXPECT_FALSE(levelChip(4)->isChecked());
    // The header chip follows the chosen level, the star stays with the learner's.
    EXPECT_EQ(labelText(screen, QStringLiteral("selected_level_chip")), utf8("المستوى 6 من 10"));
    EXPECT_TRUE(levelChip(4)->property("starred").toBool());
    EXPECT_FALSE(levelChip(6)->property("starred").toBool());

    const LevelModel &level6 = *CurriculumData::getAllLevels()[5];
    EXPECT_EQ(labelText(blueprint(), QStringLiteral("blueprint_title")), QString::fromStdString(level6.titleEn));
    EXPECT_EQ(labelText(blueprint(), QStringLiteral("blueprint_description")),
              QString::fromStdString(level6.descriptionEn));
    EXPECT_EQ(labelText(blueprint(), QStringLiteral("blueprint_level_chip")), utf8("المستوى 6 / 10"));
    EXPECT_EQ(labelText(blueprint(), QStringLiteral("blueprint_duration_chip")), utf8("⏱️ 3 Weeks"));
    EXPECT_EQ(specValue("target_level"), utf8("المستوى 6"));
    EXPECT_EQ(specValue("rule"), QStringLiteral("Big Friends (-10)"));
    EXPECT_EQ(specValue("count"), QStringLiteral("40 to 50 Questions"));
    EXPECT_EQ(specValue("digits_rows"), QStringLiteral("2 Digits | 4 to 5 Rows"));
    EXPECT_EQ(specValue("goal"), QStringLiteral("Rapid tens borrowing and solving under 2s."));

    // One tile per lesson, titled as the curriculum has it; the first one open again.
    for (int i = 0; i < static_cast<int>(level6.lessons.size()); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(tile(i), nullptr);
        EXPECT_EQ(labelText(tile(i), QStringLiteral("lesson_title")),
                  QString::fromStdString(level6.lessons[static_cast<std::size_t>(i)].titleEn));
    }
    // There must be no tile after the last lesson; one left over from level 4, which has more than
    // two lessons, would show up here.
    EXPECT_EQ(tile(static_cast<int>(level6.lessons.size())), nullptr);
    EXPECT_EQ(openTiles(), std::vector<int>{0});

    // Level 4's own row, and the return to it after closing every tile.
    tapTile(0);
    // With everything closed, choosing a level must still unfold its first lesson, so the choice
    // sets the open tile and does not just move an existing one.
    EXPECT_TRUE(openTiles().empty());
    EXPECT_TRUE(testing::press(levelChip(4)));
    EXPECT_EQ(openTiles(), std::vector<int>{0});
    EXPECT_EQ(labelText(blueprint(), QStringLiteral("blueprint_duration_chip")), utf8("⏱️ 2 - 3 Weeks"));
    EXPECT_EQ(specValue("rule"), QStringLiteral("Small Friends (-5)"));
    EXPECT_EQ(specValue("count"), QStringLiteral("30 to 40 Questions"));
    EXPECT_EQ(specValue("digits_rows"), QStringLiteral("1-2 Digits | 4 Rows"));
}

TEST_F(ParentDashboardScreenTest, TappingTilesOpensOneAtATimeAndTheOpenOneCloses)
{
    open();
    // Entry 3 is level 4, the level the fixture gives the learner.
    const int lessons = static_cast<int>(CurriculumData::getAllLevels()[3]->lessons.size());
    // Tiles 0, 1 and 2 are used below, and a missing one would be dereferenced.
    ASSERT_GE(lessons, 3);
    EXPECT_EQ(openTiles(), std::vector<int>{0});
    // An open tile shows the four steps and the gate; a closed one only its head.
    for (int step = 1; step <= 4; ++step)
        EXPECT_NE(tile(0)->findChild<QWidget *>(QStringLiteral("lesson_step_%1").arg(step)), nullptr) << step;
    EXPECT_EQ(tile(1)->findChild<QWidget *>(QStringLiteral("lesson_step_1")), nullptr);

    tapTile(2);
    EXPECT_EQ(openTiles(), std::vector<int>{2});
    EXPECT_EQ(screen->expandedLessonIndex(), 2);
    tapTile(2);
    EXPECT_TRUE(openTiles().empty());
    // -1 stands for no open lesson; 0 would mean the first one.
    EXPECT_EQ(screen->expandedLessonIndex(), -1);
    tapTile(lessons - 1);
    EXPECT_EQ(openTiles(), std::vector<int>{lessons - 1});
}

TEST_F(ParentDashboardScreenTest, ArabicGateOfAFourLessonLevelLeadsToLessonTwoThenTheFinalExam)
{
    const auto levels = CurriculumData::getAllLevels();
    int fourLessonLevel = 0;
    // Takes the first level with four lessons from the curriculum rather than a fixed number, so
    // the test survives changes to the catalogue as long as one such level exists.
    for (const LevelModel *level : levels)
        if (level->lessons.size() == 4) {
            fourLessonLevel = level->levelNumber;
            break;
        }
    ASSERT_GT(fourLessonLevel, 0);
    session->update([&](UserProfile &learner) { learner.currentLevel = fourLessonLevel; });
    setArabic();
    open();
    // The gate text exists only in an open tile. Called for a closed one, this would return the
    // marker text of labelText() and the comparison would fail.
    auto gateLastLine = [this](int index) {
        return labelText(tile(index), QStringLiteral("mastery_gate_text")).split(QLatin1Char('\n')).last();
    };
    EXPECT_EQ(gateLastLine(0), utf8("← تهانينا! انتقل فوراً إلى الدرس التالي (الدرس 2)."));
    // Lesson index 3 is the last of four, so its gate leads to the exam. The tap also closes tile
    // 0, whose text therefore had to be read before.
    tapTile(3);
    EXPECT_EQ(gateLastLine(3), utf8("← تهانينا! انتقل فوراً إلى الدرس التالي (امتحان نهاية المستوى)."));
    EXPECT_EQ(labelText(tile(3), QStringLiteral("mastery_gate_heading")),
              utf8("قاعدة الـ 90% الذهبية (شرط التوقف أو الانتقال):"));
}

// The lesson count in the title comes from the level. Arabic has a special form for two, so level
// 10 expects the dual word and no digit, while level 4 expects the number 9.
TEST_F(ParentDashboardScreenTest, GraduationBoxStatesTheFinalExamThatOpensTheNextLevelAfterTheLastLesson)
{
    struct Case {
        int level;
        bool arabic;
        const char *title;
        const char *examLine;
        const char *markLine;
    };
    // Level 4 has nine lessons and level 10 two; the final exam is the catalogue's at every level.
    const Case cases[] = {
        {4, false, "Level Graduation Protocol (After Lesson 9):",
         "1. Open Official Exams Hub and take the 25-question timed exam.",
         "2. Pass mark: 80%+ to earn official diploma and unlock next level."},
        {10, false, "Level Graduation Protocol (After Lesson 2):",
         "1. Open Official Exams Hub and take the 25-question timed exam.",
         "2. Pass mark: 80%+ to earn official diploma and unlock next level."},
        {4, true, "ختام المستوى والاعتماد الرسمي (بعد إنهاء الـ 9 دروس):",
         "1. افتح شاشة «مركز الامتحانات الرسمية» وأجرِ اختبار المستوى (25 مسألة بمؤقت زمني).",
         "2. شرط اعتماد الشهادة وفتح المستوى التالي: تحقيق 80% فأعلى."},
        {10, true, "ختام المستوى والاعتماد الرسمي (بعد إنهاء الدرسين):",
         "1. افتح شاشة «مركز الامتحانات الرسمية» وأجرِ اختبار المستوى (25 مسألة بمؤقت زمني).",
         "2. شرط اعتماد الشهادة وفتح المستوى التالي: تحقيق 80% فأعلى."},
    };
    // The English cases stand first in the table because setArabic() is not undone between rounds.
    // Each open() replaces the window of the round before.
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.level << (c.arabic ? " ar" : " en"));
        if (c.arabic) setArabic();
        session->update([&](UserProfile &learner) { learner.currentLevel = c.level; });
        open();
        EXPECT_EQ(labelText(blueprint(), QStringLiteral("graduation_title")), utf8(c.title));
        const QStringList lines = labelText(blueprint(), QStringLiteral("graduation_text")).split(QLatin1Char('\n'));
        // Three lines are required, but only the exam line and the pass mark are compared word for
        // word.
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], utf8(c.examLine));
        EXPECT_EQ(lines[1], utf8(c.markLine));
        // The gate of the open lesson is the lesson player's.
        EXPECT_EQ(labelText(tile(0), QStringLiteral("mastery_gate_heading")),
                  c.arabic ? utf8("قاعدة الـ 90% الذهبية (شرط التوقف أو الانتقال):")
                           : utf8("The 90% Mastery Gate (Stop or Advance):"));
        if (!c.arabic) {
            EXPECT_EQ(labelText(blueprint(), QStringLiteral("lessons_hint")),
                      utf8("Tap any lesson to see exact step-by-step app screens, exercises, and 90% mastery gate:"));
        }
    }
}

// Covers the buttons that push a screen. The second step is left out because it opens the free
// abacus sheet, which has its own test.
TEST_F(ParentDashboardScreenTest, EachBlueprintButtonOpensItsScreen)
{
    struct Case {
        const char *button;
        std::function<bool(ScreenWidget *)> isExpected;
    };
    const Case cases[] = {
        {"step_action_1", [](ScreenWidget *s) { return qobject_cast<LessonPlayerScreen *>(s) != nullptr; }},
        {"step_action_3", [](ScreenWidget *s) { return qobject_cast<DailyTrainingScreen *>(s) != nullptr; }},
        {"step_action_4", [](ScreenWidget *s) { return qobject_cast<WorksheetGeneratorScreen *>(s) != nullptr; }},
        {"open_worksheet_generator_button",
         [](ScreenWidget *s) { return qobject_cast<WorksheetGeneratorScreen *>(s) != nullptr; }},
        {"exams_hub_button", [](ScreenWidget *s) { return qobject_cast<ExamsHubScreen *>(s) != nullptr; }},
        {"championship_button", [](ScreenWidget *s) { return qobject_cast<ChampionshipScreen *>(s) != nullptr; }},
    };
    // The first lesson is open from the start, which is what makes the step_action buttons
    // available without a tap.
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        QPushButton *pressed = button(QString::fromLatin1(c.button));
        ASSERT_NE(pressed, nullptr);
        EXPECT_TRUE(testing::press(pressed));
        // A hard check: if nothing had been pushed, top() would still be the dashboard and the
        // pop() below would act on it.
        ASSERT_EQ(stack->depth(), 2);
        EXPECT_TRUE(c.isExpected(stack->top()));
        stack->pop();
        // Finishes any deferred deletion of the popped screen now, so no widgets from it linger
        // into the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(stack->top(), screen);
    }
}

TEST_F(ParentDashboardScreenTest, StartLessonPlaysTheLessonOfTheOpenTileOfTheChosenLevel)
{
    open();
    // The learner stays on level 4. Level 7 and its second lesson differ from both defaults, so
    // the player can show the right title only by following the choices made on the dashboard.
    EXPECT_TRUE(testing::press(levelChip(7)));
    tapTile(1);
    EXPECT_TRUE(testing::press(button(QStringLiteral("step_action_1"))));
    auto *player = qobject_cast<LessonPlayerScreen *>(stack->top());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(labelText(player, QStringLiteral("lesson_title_label")),
              QString::fromStdString(CurriculumData::getAllLevels()[6]->lessons[1].titleEn));
}

TEST_F(ParentDashboardScreenTest, LanguageChangeKeepsTheChosenLevelAndOpenLesson)
{
    open();
    // Neither level 7 nor tile 1 is what a new dashboard would show (4 and 0), so a rebuild that
    // lost the choices would be noticed.
    EXPECT_TRUE(testing::press(levelChip(7)));
    tapTile(1);
    setArabic();
    screen->rebuild();

    EXPECT_TRUE(levelChip(7)->isChecked());
    EXPECT_EQ(levelChip(7)->text(), utf8("المستوى 7"));
    EXPECT_EQ(openTiles(), std::vector<int>{1});
    const LevelModel &level7 = *CurriculumData::getAllLevels()[6];
    EXPECT_EQ(labelText(blueprint(), QStringLiteral("blueprint_title")), QString::fromStdString(level7.titleAr));
    EXPECT_EQ(labelText(tile(1), QStringLiteral("lesson_title")), QString::fromStdString(level7.lessons[1].titleAr));
    EXPECT_EQ(specValue("rule"), utf8("العائلة المركبة جمع"));
    EXPECT_EQ(labelText(blueprint(), QStringLiteral("blueprint_duration_chip")), utf8("⏱️ 3 إلى 4 أسابيع"));
    // The level codes read the same in both languages.
    EXPECT_EQ(labelText(blueprint(), QStringLiteral("blueprint_level_chip")), utf8("المستوى 7 / 10"));
    EXPECT_EQ(specValue("target_level"), utf8("المستوى 7"));
    EXPECT_EQ(shownText(button(QStringLiteral("exams_hub_button"))), utf8("مركز الامتحانات"));
}

TEST_F(ParentDashboardScreenTest, ToolsPanelOpensAndClosesFromItsButton)
{
    open();
    QPushButton *toggle = button(QStringLiteral("tools_toggle_button"));
    EXPECT_EQ(shownText(toggle), QStringLiteral("View"));
    // findChild() also finds hidden widgets, so null means that the closed panel does not exist at
    // all, not just that it is invisible.
    EXPECT_EQ(screen->findChild<QWidget *>(QStringLiteral("abacus_specs_and_tools")), nullptr);
    EXPECT_TRUE(testing::press(toggle));
    // The button is searched for again after each press instead of reusing toggle, because the
    // redraw may have replaced it.
    EXPECT_EQ(shownText(button(QStringLiteral("tools_toggle_button"))), QStringLiteral("Hide"));
    EXPECT_NE(screen->findChild<QWidget *>(QStringLiteral("abacus_specs_and_tools")), nullptr);
    EXPECT_TRUE(testing::press(button(QStringLiteral("tools_toggle_button"))));
    EXPECT_EQ(shownText(button(QStringLiteral("tools_toggle_button"))), QStringLiteral("View"));
    EXPECT_EQ(screen->findChild<QWidget *>(QStringLiteral("abacus_specs_and_tools")), nullptr);
}

// The value must outlive the sheet widget: a bead moved in one sheet is still moved in the next,
// until the reset button clears it.
TEST_F(ParentDashboardScreenTest, FreeAbacusSheetKeepsItsBeadsUntilReset)
{
    open();
    EXPECT_TRUE(testing::press(button(QStringLiteral("step_action_2"))));
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(labelText(sheet(), QStringLiteral("free_abacus_title")), QStringLiteral("Free Abacus Practice"));
    EXPECT_EQ(labelText(sheet(), QStringLiteral("free_abacus_value")), QStringLiteral("Current Value: 0"));

    // Tap the heaven bead of the units rod: the value line follows at once.
    auto *soroban = sheet()->findChild<SorobanWidget *>(QStringLiteral("free_abacus_soroban"));
    ASSERT_NE(soroban, nullptr);
    ASSERT_EQ(soroban->abacusState().rodCount, 5);
    // Repeats the widget's own layout calculation to find where the bead is drawn. Bead centres
    // are relative to the drawing area, so its top left corner is added to get widget coordinates.
    const QRectF area = sorobanDrawingArea(QRectF(soroban->rect()));
    const SorobanGeometry geometry = sorobanGeometry(soroban->abacusState(), area.size());
    QPointF heaven;
    for (const SorobanBead &bead : geometry.beads)
        if (bead.rod == soroban->abacusState().unitRodIndex && bead.upper) heaven = bead.center + area.topLeft();
    EXPECT_TRUE(testing::pressAt(soroban, heaven.toPoint()));
    EXPECT_EQ(labelText(sheet(), QStringLiteral("free_abacus_value")), QStringLiteral("Current Value: 5"));

    EXPECT_TRUE(testing::press(sheet()->findChild<QPushButton *>(QStringLiteral("free_abacus_close_button"))));
    // Runs deferred deletions; otherwise a closed sheet still waiting to be deleted would be found
    // by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheet(), nullptr);

    EXPECT_TRUE(testing::press(button(QStringLiteral("step_action_2"))));
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(labelText(sheet(), QStringLiteral("free_abacus_value")), QStringLiteral("Current Value: 5"));
    EXPECT_TRUE(testing::press(sheet()->findChild<QPushButton *>(QStringLiteral("free_abacus_reset_button"))));
    EXPECT_EQ(labelText(sheet(), QStringLiteral("free_abacus_value")), QStringLiteral("Current Value: 0"));
    // Checks the abacus itself as well as the label, so the beads have to go back too and not only
    // the text.
    EXPECT_EQ(sheet()->findChild<SorobanWidget *>(QStringLiteral("free_abacus_soroban"))->abacusState().totalValue(), 0);
}

}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {

// Every day of the week a coach plans has something to do, in either language.
TEST_F(ParentDashboardScreenTest, EveryDayOfTheWeeklyScheduleHasItsActivity)
{
    for (const char *language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        // The locale is set before open(), so the screen is built in that language from the start.
        AppLocale::setLocale(QString::fromLatin1(language));
        open();
        int days = 0;
        // Rows count from 1 and the loop ends at the first missing one, so a gap in the numbering
        // would cut it short.
        for (int row = 1;; ++row) {
            auto *day = screen->findChild<QWidget *>(QStringLiteral("day_row_%1").arg(row));
            if (!day) break;
            ++days;
            EXPECT_FALSE(labelText(day, QStringLiteral("day_activity")).trimmed().isEmpty()) << row;
        }
        // Without this count the test would pass with no rows at all, since the loop would end
        // before checking anything.
        EXPECT_EQ(days, 5);
        stack.reset();
    }
}

}  // namespace
}  // namespace tessaro
