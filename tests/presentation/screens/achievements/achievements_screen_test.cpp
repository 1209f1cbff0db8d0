/*
 * Builds the achievements screen over a learner profile and reads its widgets back by object name,
 * checking the level cards, the summary values and the level texts. The two static helpers turn a
 * missing widget into a value that no expectation here matches, so a lookup that finds nothing
 * fails as a plain comparison and not as a null dereference. Both tests put the profile into the
 * session before they construct the screen. The second then changes the live session and expects
 * the same screen object to show the new content.
 */
#include <QLabel>

#include <gtest/gtest.h>

#include "data/curriculum_data.h"
#include "domain/models/curriculum_models.h"
#include "presentation/frame/card.h"
#include "presentation/screens/achievements/achievements_screen.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

class AchievementsScreenTest : public testing::AppTest {
protected:
    // Reads the state from the card's levelState property, so the check does not depend on colours
    // or icons.
    static QString stateOf(const AchievementsScreen &screen, int level)
    {
        const auto *card = screen.findChild<Card *>(QStringLiteral("level_card_%1").arg(level));
        return card ? card->property("levelState").toString() : QStringLiteral("missing");
    }
    // Looks up in two steps because summary_value is searched for inside the named item; a search
    // from the screen could return another item's value.
    static QString valueOf(const AchievementsScreen &screen, const char *item)
    {
        const auto *widget = screen.findChild<QWidget *>(QString::fromLatin1(item));
        const auto *label = widget ? widget->findChild<QLabel *>(QStringLiteral("summary_value")) : nullptr;
        return label ? label->text() : QString();
    }
};

TEST_F(AchievementsScreenTest, RoadmapMarksLevelsAgainstTheCurrentLevel)
{
    struct Case {
        int currentLevel;
        int completed;
        int current;  // 0: none
    };
    // 11 follows a passed final exam of the last level: everything is completed.
    const Case cases[] = {{1, 0, 1}, {4, 3, 4}, {10, 9, 10}, {11, 10, 0}};
    // With {4, 3, 4}, levels 1 to 3 are completed, 4 is current and 5 to 10 are locked. In the
    // last case current is 0, which the level loop never reaches, so all ten must be completed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.currentLevel);
        UserProfile profile;
        profile.currentLevel = c.currentLevel;
        setProfile(profile);
        AchievementsScreen screen(*session);
        for (int level = 1; level <= 10; ++level) {
            SCOPED_TRACE(level);
            const QString expected = level <= c.completed ? QStringLiteral("completed")
                                     : level == c.current ? QStringLiteral("current")
                                                          : QStringLiteral("locked");
            EXPECT_EQ(stateOf(screen, level), expected);
        }
        const auto requirements = screen.findChildren<QLabel *>(QStringLiteral("level_requirement"));
        // Must be fatal: first() below is only valid on a list that has an element.
        ASSERT_EQ(requirements.size(), c.current ? 1 : 0);
        if (c.current) {
            // The final exam's mark at every level, not the catalogue's mastery figure.
            EXPECT_EQ(requirements.first()->text(), QStringLiteral("80% Req"));
            EXPECT_EQ(requirements.first()->toolTip(), QStringLiteral("Final exam of 25 questions, passed at 80%"));
        }
        // One award for each completed level, so 0, 3, 9 and 10 over the four cases.
        EXPECT_EQ(screen.findChildren<QWidget *>(QStringLiteral("level_award")).size(), c.completed);
    }
}

TEST_F(AchievementsScreenTest, SummaryAndRoadmapFollowTheLanguage)
{
    UserProfile profile;
    profile.totalStars = 128;
    profile.streakDays = 6;
    profile.currentLevel = 3;
    setProfile(profile);
    AchievementsScreen screen(*session);
    EXPECT_EQ(valueOf(screen, "summary_stars"), QStringLiteral("128"));
    EXPECT_EQ(valueOf(screen, "summary_streak"), QStringLiteral("6 Days"));
    EXPECT_EQ(valueOf(screen, "summary_level"), QStringLiteral("Level 3"));
    // The title is looked up by name alone, so the comparison relies on that search reaching the
    // first level's label before any other.
    const LevelModel &first = *CurriculumData::getAllLevels().front();
    EXPECT_EQ(screen.findChild<QLabel *>(QStringLiteral("level_title"))->text(), QString::fromStdString(first.titleEn));

    setArabic();
    // The screen follows the learner: a change rebuilds it, in the language now set.
    session->update([](UserProfile &learner) { learner.totalStars = 130; });
    EXPECT_EQ(valueOf(screen, "summary_stars"), QStringLiteral("130"));
    EXPECT_EQ(valueOf(screen, "summary_streak"), QStringLiteral("6 أيام"));
    EXPECT_EQ(valueOf(screen, "summary_level"), QStringLiteral("Level 3")) << "the same in both languages";
    EXPECT_EQ(screen.findChild<QLabel *>(QStringLiteral("roadmap_heading"))->text(),
              QStringLiteral("خارطة طريق إتقان المستويات الـ 10:"));
    EXPECT_EQ(screen.findChild<QLabel *>(QStringLiteral("level_title"))->text(), QString::fromStdString(first.titleAr));
    // Searched for again after the update, because the rebuild may have replaced the label.
    auto *requirement = screen.findChild<QLabel *>(QStringLiteral("level_requirement"));
    EXPECT_EQ(requirement->text(), QStringLiteral("80% Req"));
    EXPECT_EQ(requirement->toolTip(), QStringLiteral("امتحان نهائي من 25 مسألة، يُجتاز بنسبة 80%"));
}

}  // namespace
}  // namespace tessaro
