// The level preview: what it shows of a level in both languages, and which callback each
// tap reaches.

#include "presentation/screens/student_mode/level_preview_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/frame/button_style.h"
#include "presentation/frame/title_bar.h"
#include "session/learner_session.h"
#include "support/app_test_fixture.h"
#include "support/press.h"
#include "student_mode_test_support.h"

namespace tessaro {
namespace {

// Puts the level preview on a real navigation stack and inspects it through child widgets found by
// object name. The two callbacks handed to the screen write into the fixture, one counting starts
// and the other appending lesson ids, so a test can tell which tap reached which callback and in
// what order. Titles are compared with the same catalogue level the screen was given, while
// figures and button labels are spelled out. Language and profile are set before open() where the
// first build is under test, and changed afterwards where refreshing is.
class LevelPreviewScreenTest : public testing::AppTest {
protected:
    // Builds the screen from the language and profile in force at the call, so those must be set
    // first. The level is counted from 1, because levelNumber() subtracts one before its
    // bounds-checked lookup. A second call replaces the pointer but leaves the earlier screen on
    // the stack, which is why the looping tests pop before opening again.
    LevelPreviewScreen *open(int level)
    {
        screen = new LevelPreviewScreen(
            testing::levelNumber(level), *session, [this] { ++starts; },
            [this](const LessonModel &lesson) { selected.push_back(lesson.id); });
        host.show(screen, {600, 900});
        return screen;
    }

    // A missing card comes back as the text "<missing>", so the comparison fails with a readable
    // message instead of a null dereference. The value label inside a card that does exist is
    // taken for granted.
    [[nodiscard]] QString statValue(const char *card) const
    {
        auto *stat = screen->findChild<QWidget *>(QString::fromLatin1(card));
        if (!stat) return QStringLiteral("<missing>");
        return stat->findChild<QLabel *>(QStringLiteral("stat_value"))->text();
    }

    testing::StackWindow host;
    LevelPreviewScreen *screen = nullptr;
    // Neither record is cleared by open(), so both hold the whole history of one test.
    int starts = 0;
    std::vector<std::string> selected;
};

TEST_F(LevelPreviewScreenTest, ShowsTheLevelsFiguresAndEveryLessonInCatalogueOrder)
{
    struct Case {
        int level;
        bool arabic;
        const char *title;
        const char *lessons;
        const char *mastery;
        const char *masteryDetail;
        const char *time;
    };
    // The mark is the final exam's, the one that opens the next level, whatever mastery
    // figure the catalogue carries for the level.
    const Case cases[] = {
        {4, false, "Level 4 Preview", "9 Lessons", "80% Pass", "Final exam of 25 questions; each lesson 90%",
         "1-2 Weeks"},
        {10, false, "Level 10 Preview", "2 Lessons", "80% Pass", "Final exam of 25 questions; each lesson 90%",
         "1-2 Weeks"},
        // The chip and the pass mark keep their English wording in Arabic.
        {4, true, "نظرة عامة على المستوى 4", "9 دروس", "80% Pass", "امتحان نهائي من 25 مسألة، وكل درس 90%",
         "1 - 2 أسابيع"},
    };
    // The Arabic case has to stay last: nothing in the loop goes back to English.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        if (c.arabic) setArabic();
        open(c.level);
        const LevelModel &level = testing::levelNumber(c.level);

        EXPECT_EQ(screen->findChild<TitleBar *>()->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(screen->findChild<QLabel *>(QStringLiteral("level_chip"))->text(),
                  QStringLiteral("Level %1").arg(c.level));
        EXPECT_EQ(screen->findChild<QLabel *>(QStringLiteral("level_title"))->text(),
                  QString::fromStdString(c.arabic ? level.titleAr : level.titleEn));
        EXPECT_EQ(statValue("lessons_stat"), QString::fromUtf8(c.lessons));
        EXPECT_EQ(statValue("mastery_stat"), QString::fromUtf8(c.mastery));
        EXPECT_EQ(screen->findChild<QWidget *>(QStringLiteral("mastery_stat"))
                      ->findChild<QLabel *>(QStringLiteral("stat_detail"))
                      ->text(),
                  QString::fromUtf8(c.masteryDetail));
        EXPECT_EQ(statValue("time_stat"), QString::fromUtf8(c.time));

        // Card names count from 0 and the printed numbers from 1, so lesson_card_0 shows "1". The
        // number is written in Western digits in Arabic as well.
        for (std::size_t i = 0; i < level.lessons.size(); ++i) {
            auto *card = screen->findChild<QWidget *>(QStringLiteral("lesson_card_%1").arg(i));
            // Fatal, because the lines below dereference the card.
            ASSERT_NE(card, nullptr) << i;
            EXPECT_EQ(card->findChild<QLabel *>(QStringLiteral("lesson_number"))->text(), QString::number(i + 1));
            const LessonModel &lesson = level.lessons[i];
            EXPECT_EQ(card->findChild<QLabel *>(QStringLiteral("lesson_title"))->text(),
                      QString::fromStdString(c.arabic ? lesson.titleAr : lesson.titleEn));
            EXPECT_EQ(card->findChild<QLabel *>(QStringLiteral("lesson_subtitle"))->text(),
                      QString::fromStdString(c.arabic ? lesson.subtitleAr : lesson.subtitleEn));
        }
        // The loop proves that no lesson is missing, this that there is no card too many: for the
        // nine lessons of level 4, lesson_card_9 must not exist.
        EXPECT_EQ(screen->findChild<QWidget *>(QStringLiteral("lesson_card_%1").arg(level.lessons.size())), nullptr);
        EXPECT_EQ(shownText(screen->findChild<QPushButton *>(QStringLiteral("start_level_button"))),
                  c.arabic ? QStringLiteral("بدء دروس هذا المستوى الآن") : QStringLiteral("Begin This Level Lessons"));
        // Leaves the blank home on top again for the next case.
        host.stack->popScreen(screen);
    }
}

TEST_F(LevelPreviewScreenTest, EachLessonCardStartsItsOwnLessonWhateverTheLearnersCurrentLesson)
{
    open(4);
    const LevelModel &level = testing::levelNumber(4);
    std::vector<std::string> expected;
    // The third card first: a lesson further on than the first one opens all the same.
    for (int i : {2, 0, 8}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(testing::press(screen->findChild<QWidget *>(QStringLiteral("lesson_card_%1").arg(i))));
        expected.push_back(level.lessons[static_cast<std::size_t>(i)].id);
        // The whole history is compared after each press, so a card that reports twice or reports
        // a neighbour's lesson fails at once.
        EXPECT_EQ(selected, expected);
    }
    // A literal id, so the test doesn't rest on the catalogue alone: index 2 is the third lesson
    // of level 4.
    EXPECT_EQ(selected.front(), "l4_3");
    EXPECT_EQ(starts, 0);

    // The keyboard reaches a card too.
    auto *second = screen->findChild<QWidget *>(QStringLiteral("lesson_card_1"));
    second->setFocus();
    // The key goes to the card itself and no mouse event is involved, so the card must handle
    // Space on its own.
    QTest::keyClick(second, Qt::Key_Space);
    EXPECT_EQ(selected.back(), "l4_2");
}

TEST_F(LevelPreviewScreenTest, BottomButtonStartsTheLevelAndNothingElse)
{
    open(4);
    ASSERT_TRUE(testing::press(screen->findChild<QPushButton *>(QStringLiteral("start_level_button"))));
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(selected.empty());
}

TEST_F(LevelPreviewScreenTest, LanguageChangeRebuildsTheTextsInPlace)
{
    open(10);
    setArabic();
    host.stack->rebuildAll();
    // The same screen object must still be on top: rebuilding changes its children, not the
    // screen, so the callbacks stay connected as the press below shows.
    EXPECT_EQ(host.stack->top(), screen);
    EXPECT_EQ(screen->findChild<TitleBar *>()->title(), QStringLiteral("نظرة عامة على المستوى 10"));
    EXPECT_EQ(statValue("lessons_stat"), QStringLiteral("2 دروس"));
    ASSERT_TRUE(testing::press(screen->findChild<QWidget *>(QStringLiteral("lesson_card_1"))));
    EXPECT_EQ(selected, std::vector<std::string>{"l10_2"});
}

// Which cards carry the done mark, "1" per finished card in catalogue order.
std::string doneMarks(const LevelPreviewScreen *screen, const LevelModel &level)
{
    // The tick takes the place of the number, so a card has exactly one of the two. A card with
    // both or neither yields '?', which matches no expected string. The cards are looked up anew
    // on each call, so the result holds after a rebuild too.
    std::string marks;
    for (std::size_t i = 0; i < level.lessons.size(); ++i) {
        auto *card = screen->findChild<QWidget *>(QStringLiteral("lesson_card_%1").arg(i));
        const bool tick = card->findChild<QWidget *>(QStringLiteral("lesson_done_mark")) != nullptr;
        const bool number = card->findChild<QLabel *>(QStringLiteral("lesson_number")) != nullptr;
        marks += tick && !number ? '1' : (!tick && number ? '0' : '?');
    }
    return marks;
}

TEST_F(LevelPreviewScreenTest, MarksTheLessonsTheLearnerHasFinished)
{
    struct Case {
        int learnerLevel;
        int learnerLesson;
        int shownLevel;
        const char *marks;
    };
    // With the learner at lesson index 3 of level 4, indices 0 to 2 are behind them and give
    // "111000000". A learner in a higher level has finished the whole level shown, one in a lower
    // level none of it, whatever their lesson index.
    const Case cases[] = {
        {4, 0, 4, "000000000"},
        {4, 3, 4, "111000000"},
        // The last lesson waits for the level's final exam before it counts.
        {4, 8, 4, "111111110"},
        {5, 0, 4, "111111111"},
        {3, 5, 4, "000000000"},
    };
    for (const bool arabic : {false, true}) {
        if (arabic) setArabic();
        for (const Case &c : cases) {
            SCOPED_TRACE(::testing::Message() << "learner at " << c.learnerLevel << "/" << c.learnerLesson
                                            << (arabic ? " Arabic" : " English"));
            UserProfile p;
            p.currentLevel = c.learnerLevel;
            p.currentLessonIndex = c.learnerLesson;
            // The profile goes in before the screen is built, so these cases test the first build
            // and not a refresh.
            setProfile(p);
            open(c.shownLevel);
            const LevelModel &level = testing::levelNumber(c.shownLevel);
            EXPECT_EQ(doneMarks(screen, level), c.marks);
            for (std::size_t i = 0; i < level.lessons.size(); ++i) {
                auto *card = screen->findChild<QWidget *>(QStringLiteral("lesson_card_%1").arg(i));
                // Reads the expected string by lesson index, so it needs one character per lesson
                // of the level shown.
                const bool done = c.marks[i] == '1';
                const QString title = QString::fromStdString(arabic ? level.lessons[i].titleAr : level.lessons[i].titleEn);
                EXPECT_EQ(card->findChild<QLabel *>(QStringLiteral("start_label"))->text(),
                          done ? (arabic ? QStringLiteral("مكتمل") : QStringLiteral("Done"))
                               : (arabic ? QStringLiteral("بدء") : QStringLiteral("Start")))
                    << i;
                // The tick is only a picture, so the accessible name has to say it in words; an
                // unfinished card is named by its title alone.
                EXPECT_EQ(card->accessibleName(),
                          done ? title + (arabic ? QStringLiteral("، مكتمل") : QStringLiteral(", done")) : title)
                    << i;
            }
            host.stack->popScreen(screen);
        }
    }
}

TEST_F(LevelPreviewScreenTest, ALessonFinishedFromThePreviewIsMarkedWhenTheLearnerComesBack)
{
    UserProfile p;
    p.currentLevel = 1;
    setProfile(p);
    open(1);
    const LevelModel &level = testing::levelNumber(1);
    ASSERT_EQ(doneMarks(screen, level).substr(0, 2), "00");
    // Changes the profile under an open screen. No rebuild is called and no events are processed
    // before the next check, so the screen has to refresh during the update itself.
    session->update([](UserProfile &profile) { profile.currentLessonIndex = 1; });
    EXPECT_EQ(doneMarks(screen, level).substr(0, 2), "10");
    // A finished lesson still opens when pressed.
    ASSERT_TRUE(testing::press(screen->findChild<QWidget *>(QStringLiteral("lesson_card_0"))));
    EXPECT_EQ(selected, std::vector<std::string>{level.lessons.front().id});
}

}  // namespace
}  // namespace tessaro
