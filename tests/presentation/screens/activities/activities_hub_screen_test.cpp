// The activities hub through its widgets: the catalogue per category, both arenas with
// their puzzles, rewards and saves, the game clock and its end dialog, the close button,
// and a language change in the middle of a game.

#include "presentation/screens/activities/activities_hub_screen.h"

#include <algorithm>
#include <functional>

#include <QPointer>
#include <QToolButton>

#include "core/theme/app_theme.h"
#include "domain/models/user_profile.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/responsive_grid.h"
#include "presentation/screens/training/training_parts.h"
#include "presentation/screens/training/training_test_support.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

using Event = testing::RecordingFeedbackDevice::Event;

// Tests compare the whole recorded list with these, so order and length both count. Clear
// feedback->events just before the action under test, or earlier presses end up in the comparison.
const std::vector<Event> kCelebrationSound{Event::click, Event::lightHaptic};
const std::vector<Event> kWrongSound{Event::mediumHaptic};

// Drives the hub without waiting for real time: tests call _onGameTimerTick once for each second
// of play and _onNextRoundDue to end the pause after a solved puzzle. Widgets are found by object
// name through the host, and totals are read from the session's profile.
class ActivitiesHubTest : public testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The starting totals differ from zero so that tests can tell an added star from an
        // overwritten total. Many expectations are absolute and build on them, such as 6 stars
        // after one solved puzzle and a totalScore that stays at 40.
        session->update([&](UserProfile &learner) {
            learner.totalStars = 5;
            learner.totalScore = 40;
        });
    }

    ActivitiesHubScreen *open()
    {
        screen = host.push(new ActivitiesHubScreen(*session));
        // A fixed seed makes the puzzles repeat from run to run. Tests that need another deal seed
        // again before they start a game.
        screen->seedRandomForTesting(1);
        return screen;
    }

    // A failed ASSERT leaves only this helper, not the calling test, so a missing chip is reported
    // here and the test carries on to its own checks.
    void selectCategory(const char *chip) const
    {
        auto *button = host.find<ChoiceChip>(chip);
        ASSERT_NE(button, nullptr) << chip;
        ASSERT_TRUE(testing::press(button));
    }

    // The card must belong to the category now selected, because the grid holds only that
    // category's games.
    void tapCard(const char *card) const
    {
        QWidget *widget = host.find(card);
        ASSERT_NE(widget, nullptr) << card;
        ASSERT_TRUE(testing::press(widget));
    }

    void startGame(const char *chip, const char *card) const
    {
        // The chip comes first: selecting the category is what puts the card into the grid.
        selectCategory(chip);
        tapCard(card);
    }

    // Starts the game again with one seed after another until its first puzzle is the
    // one wanted, so a test can hold a particular puzzle.
    void startGameDealing(const char *chip, const char *card, const std::function<bool()> &wanted)
    {
        // Tries seeds 1 to 19999 and stops at the first whose opening puzzle satisfies the
        // predicate, leaving that game open. The bound turns an impossible wish into a failure and
        // not an endless loop.
        for (std::uint64_t seed = 1; seed < 20000; ++seed) {
            // The chips and cards pressed by startGame belong to the hub page, so a game from the
            // previous seed has to be closed first.
            if (screen->isInGame()) host.find<QToolButton>("close_game_button")->click();
            // Seeding has to come before the start, because starting the game deals its first
            // puzzle.
            screen->seedRandomForTesting(seed);
            startGame(chip, card);
            if (wanted()) return;
        }
        FAIL() << "no seed dealt the wanted puzzle";
    }

    // Text that is not a number gives 0 here, so a missing target shows up as a wrong value and
    // not as an error of its own.
    [[nodiscard]] int target() const { return host.text("target_number_label").toInt(); }

    // Returned as text and not as numbers, because one of the four terms is shown as a question
    // mark.
    [[nodiscard]] std::vector<QString> terms() const
    {
        std::vector<QString> shown;
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid for the call. Storing that pointer in a variable first would leave it
        // dangling.
        for (int i = 0; i < 4; ++i) shown.push_back(host.text(QStringLiteral("pattern_term_%1").arg(i).toLatin1().constData()));
        return shown;
    }

    // Kept in the order of the button numbers, since the tests on placement and on repeatable
    // dealing compare positions as well as values.
    [[nodiscard]] std::vector<QString> choices() const
    {
        std::vector<QString> shown;
        for (int i = 0; i < 3; ++i)
            shown.push_back(host.buttonText(QStringLiteral("answer_button_%1").arg(i).toLatin1().constData()));
        return shown;
    }

    // The pattern on screen with its hidden term filled in from two shown neighbours.
    [[nodiscard]] std::vector<int> fullSequence() const
    {
        // Works out the evenly spaced pattern from the pair of neighbours that cannot include the
        // hidden term. For 4, ?, 10, 13 the hidden index is 1, so the pair starts at index 2:
        // first is 10, step is 3, and index 1 becomes 10 + (1 - 2) * 3 = 7.
        const std::vector<QString> shown = terms();
        int hidden = 0;
        while (hidden < 4 && shown[static_cast<std::size_t>(hidden)] != QStringLiteral("?")) ++hidden;
        // This cannot be an ASSERT, because the function returns a value. If no term is hidden the
        // failure is recorded and the first two terms are used, which keeps the indexes in range.
        EXPECT_LT(hidden, 4) << "no hidden term";
        // A hidden term in the first half leaves indexes 2 and 3 shown; one in the second half
        // leaves 0 and 1.
        const int known = hidden < 2 ? 2 : 0;
        const int first = shown[static_cast<std::size_t>(known)].toInt();
        const int step = shown[static_cast<std::size_t>(known + 1)].toInt() - first;
        std::vector<int> sequence;
        for (int i = 0; i < 4; ++i) sequence.push_back(first + (i - known) * step);
        // Two terms fix the sequence, so this loop is what proves that the third shown term also
        // fits the same step.
        for (int i = 0; i < 4; ++i) {
            if (i == hidden) continue;
            EXPECT_EQ(QString::number(sequence[static_cast<std::size_t>(i)]), shown[static_cast<std::size_t>(i)]);
        }
        return sequence;
    }

    [[nodiscard]] int missingTerm() const
    {
        const std::vector<QString> shown = terms();
        const std::vector<int> sequence = fullSequence();
        for (int i = 0; i < 4; ++i)
            if (shown[static_cast<std::size_t>(i)] == QStringLiteral("?")) return sequence[static_cast<std::size_t>(i)];
        // Reached only when no term is hidden. The value lies far below the patterns dealt here,
        // which start at 1 or more and rise, so it is not mistaken for a real answer.
        return -100;
    }

    // Finds the button by its number and not by its place, because the order of the choices is
    // shuffled.
    void clickChoice(int value) const
    {
        for (int i = 0; i < 3; ++i) {
            const QByteArray name = QStringLiteral("answer_button_%1").arg(i).toLatin1();
            if (host.buttonText(name.constData()) == QString::number(value)) {
                host.click(name.constData());
                // Returns straight after the click, since the click may change the row that the
                // loop is reading.
                return;
            }
        }
        FAIL() << "no choice " << value;
    }

    // Waits for pending writes first; otherwise a save still under way would look like no save at
    // all. Gives an empty string when nothing is stored under the profile key.
    [[nodiscard]] QString storedProfile() const
    {
        StorageService::waitForPendingWrites();
        return memoryStore->text(StorageService::kProfileKey).value_or(QString());
    }

    [[nodiscard]] QStringList shownTitles() const
    {
        // A rebuilt title bar is shown by a queued call; deliver it (no timers run).
        QCoreApplication::sendPostedEvents();
        // Collects every visible title and not just one, so that comparing with a one-element list
        // also fails when an old title bar is still showing beside the new one.
        QStringList titles;
        for (QLabel *label : host.window.findChildren<QLabel *>(QStringLiteral("title_label")))
            if (label->isVisibleTo(&host.window)) titles << label->text();
        return titles;
    }

    // Bound once, when the fixture is constructed, and read after later updates. The tests
    // therefore rely on the session changing this same profile object in place.
    const UserProfile &profile = session->profile();
    testing::ScreenHost host;
    // Becomes null by itself when the screen is deleted, which lets a test tell a screen that has
    // left the stack from one that is gone.
    QPointer<ActivitiesHubScreen> screen;
};

TEST_F(ActivitiesHubTest, EachCategoryChipShowsItsGamesInCatalogueOrder)
{
    struct Case {
        const char *chip;
        const char *label;
        std::vector<std::pair<const char *, const char *>> games;  // card name, title
    };
    // Each label is written as the chip's glyph, a space and its text, and is put together the
    // same way before it is compared. The order of the games matters, because tiles are matched by
    // index.
    const Case cases[] = {
        {"category_chip_abacus_games",
         "▦ Abacus Games",
         {{"game_card_build_the_number", "Build the Number"},
          {"game_card_fix_the_abacus", "Fix the Abacus"},
          {"game_card_abacus_flash", "Abacus Flash"},
          {"game_card_speed_beads", "Speed Beads"}}},
        {"category_chip_mental_math",
         "🧠 Mental Math (Anzan)",
         {{"game_card_mental_addition", "Mental Addition"},
          {"game_card_mental_subtraction", "Mental Subtraction"},
          {"game_card_flash_numbers", "Flash Numbers"},
          {"game_card_audio_numbers", "Audio Numbers"}}},
        {"category_chip_memory_drills",
         "💾 Memory Drills",
         {{"game_card_sequence_memory", "Sequence Memory"}, {"game_card_pattern_memory", "Pattern Memory"}}},
        {"category_chip_speed_sprint",
         "⏲ Speed Challenges",
         {{"game_card_sprint_30_seconds", "30-Second Sprint"},
          {"game_card_challenge_60_seconds", "60-Second Challenge"},
          {"game_card_marathon_2_minutes", "2-Minute Marathon"}}},
        {"category_chip_logic_patterns",
         "✨ Logic & Patterns",
         {{"game_card_smart_number_patterns", "Smart Number Patterns"}, {"game_card_focus_matrix", "Focus Matrix"}}},
        {"category_chip_number_games",
         "🔢 Number Games",
         {{"game_card_number_recognition", "Number Recognition"},
          {"game_card_missing_number", "Missing Number"},
          {"game_card_number_ordering", "Number Ordering"},
          {"game_card_number_memory", "Number Memory"}}},
    };
    open();
    EXPECT_EQ(shownTitles(), QStringList{QStringLiteral("Lumora Activities & Games")});
    // Checked before any chip is pressed, so it covers the default category and not the result of
    // a selection.
    EXPECT_EQ(screen->selectedCategory(), ActivityCategory::numberGames);
    EXPECT_TRUE(host.find<ChoiceChip>("category_chip_number_games")->isChecked()) << "opens on number games";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chip);
        auto *chip = host.find<ChoiceChip>(c.chip);
        ASSERT_NE(chip, nullptr);
        // The icon is drawn from the icon set, not written into the text.
        EXPECT_EQ(chip->glyph() + QLatin1Char(' ') + chip->text(), QString::fromUtf8(c.label));
        EXPECT_FALSE(GlyphIcon::iconPath(chip->glyph()).isEmpty()) << chip->glyph().toStdString();
        selectCategory(c.chip);
        // Compares addresses to recognise the chosen case, which checks in one loop that its chip
        // is on and that the other five are off.
        for (const Case &other : cases)
            EXPECT_EQ(host.find<ChoiceChip>(other.chip)->isChecked(), &other == &c) << other.chip;
        auto *grid = host.find<ResponsiveGrid>("games_grid");
        ASSERT_NE(grid, nullptr);
        // Fatal because the loop below uses the grid's count to index c.games; a surplus tile
        // would read past the end of the vector.
        ASSERT_EQ(grid->count(), static_cast<int>(c.games.size()));
        for (int i = 0; i < grid->count(); ++i) {
            QWidget *tile = grid->tileAt(i);
            EXPECT_EQ(tile->objectName(), QString::fromLatin1(c.games[static_cast<std::size_t>(i)].first));
            auto *title = tile->findChild<QLabel *>(QStringLiteral("game_title"));
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->text(), QString::fromUtf8(c.games[static_cast<std::size_t>(i)].second));
        }
    }
}

// A plain checkable button would switch itself off on the second press and leave the hub with no
// category marked.
TEST_F(ActivitiesHubTest, TappingTheChosenChipAgainKeepsItChosen)
{
    open();
    selectCategory("category_chip_speed_sprint");
    selectCategory("category_chip_speed_sprint");
    EXPECT_EQ(screen->selectedCategory(), ActivityCategory::speedSprint);
    EXPECT_TRUE(host.find<ChoiceChip>("category_chip_speed_sprint")->isChecked());
    // The speed category has three games, so the count also shows that the second press neither
    // emptied nor doubled the grid.
    EXPECT_EQ(host.find<ResponsiveGrid>("games_grid")->count(), 3);
}

TEST_F(ActivitiesHubTest, CardsShowTheirDescriptionInBothLanguages)
{
    struct Case {
        const char *chip;
        const char *card;
        const char *descEn;
        const char *titleAr;
        const char *descAr;
    };
    // One game from each of the six categories, so each pass also moves to another chip.
    const Case cases[] = {
        {"category_chip_number_games", "game_card_missing_number", "Find the missing digit in sequence",
         "الرقم المفقود", "اكتشف الرقم الناقص في السلسلة"},
        {"category_chip_abacus_games", "game_card_fix_the_abacus", "Spot and correct misaligned bead",
         "إصلاح العداد", "صحح الخرزة الخاطئة فورًا"},
        {"category_chip_mental_math", "game_card_flash_numbers", "Flashing numbers addition challenge",
         "الأرقام الخاطفة (Flash)", "ظهور أرقام سريعة واجمعها"},
        {"category_chip_memory_drills", "game_card_pattern_memory", "Recall bead patterns", "ذاكرة الأنماط",
         "تذكر نمط خرزات العداد"},
        {"category_chip_speed_sprint", "game_card_sprint_30_seconds", "How many problems in 30 seconds?",
         "تحدي الـ 30 ثانية", "كم مسألة تستطيع حلها في 30 ثانية؟"},
        {"category_chip_logic_patterns", "game_card_focus_matrix", "Filter distractions and solve",
         "تحدي التركيز العالي", "تجاهل المشتتات واحسب الرقم"},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.card);
        // The previous pass left the language in Arabic, so it is set back before the English
        // texts are read.
        AppLocale::setLocale(QStringLiteral("en"));
        screen->rebuild();
        selectCategory(c.chip);
        QWidget *card = host.find(c.card);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->findChild<QLabel *>(QStringLiteral("game_desc"))->text(), QString::fromUtf8(c.descEn));
        setArabic();
        // Setting the language does not by itself redraw this screen in the test; the explicit
        // rebuild does. It must also keep the selected category, or the card looked up next would
        // not be there.
        screen->rebuild();
        // The old pointer may refer to a tile that the rebuild has replaced, so the card is
        // fetched again before its labels are read.
        card = host.find(c.card);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->findChild<QLabel *>(QStringLiteral("game_title"))->text(), QString::fromUtf8(c.titleAr));
        EXPECT_EQ(card->findChild<QLabel *>(QStringLiteral("game_desc"))->text(), QString::fromUtf8(c.descAr));
    }
}

TEST_F(ActivitiesHubTest, OnlyTheThreeBeadGamesUseTheBuildArenaInEitherLanguage)
{
    int buildGames = 0;
    for (const ActivityGame &game : kActivityGames) {
        SCOPED_TRACE(game.titleEn);
        // Comparing through string_view compares the characters; comparing two C strings directly
        // would compare their addresses.
        const bool build = game.id == std::string_view("build_the_number") ||
                           game.id == std::string_view("fix_the_abacus") || game.id == std::string_view("abacus_flash");
        buildGames += build ? 1 : 0;
        const ActivityArena expected = build ? ActivityArena::build : ActivityArena::pattern;
        // The arena is chosen from the title, so both the English and the Arabic title of a game
        // have to lead to the same one.
        EXPECT_EQ(ActivitiesHubScreen::arenaForTitle(QString::fromUtf8(game.titleEn)), expected);
        EXPECT_EQ(ActivitiesHubScreen::arenaForTitle(QString::fromUtf8(game.titleAr)), expected);
    }
    // Guards the loop above: if one of the three ids changed in the catalogue, its game would
    // silently be expected in the pattern arena, and only this count would notice.
    EXPECT_EQ(buildGames, 3);

    // And on screen: the arena a started game shows.
    struct Case {
        bool arabic;
        const char *card;
        bool build;
    };
    // Speed Beads is the telling case, as it sits in the abacus category and yet plays in the
    // pattern arena. The category alone does not decide the arena.
    const Case cases[] = {
        {false, "game_card_fix_the_abacus", true}, {true, "game_card_fix_the_abacus", true},
        {false, "game_card_abacus_flash", true},   {true, "game_card_abacus_flash", true},
        {false, "game_card_speed_beads", false},   {true, "game_card_speed_beads", false},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.card) + (c.arabic ? " ar" : " en"));
        if (c.arabic) setArabic(); else AppLocale::setLocale(QStringLiteral("en"));
        screen->rebuild();
        startGame("category_chip_abacus_games", c.card);
        ASSERT_TRUE(screen->isInGame());
        EXPECT_EQ(host.find("build_card") != nullptr, c.build);
        EXPECT_EQ(host.find("pattern_card") != nullptr, !c.build);
        // The null test comes first because a pattern game may have no soroban at all; one that
        // exists but is hidden counts as absent too.
        EXPECT_EQ(host.soroban() != nullptr && host.soroban()->isVisibleTo(&host.window), c.build);
        // Back to the hub, where the next case needs the chips and cards.
        host.find<QToolButton>("close_game_button")->click();
    }
}

// The glyph drawn just before a label in its row.
QString glyphBefore(const QLabel *label)
{
    // Works only for a label placed directly in its parent's own layout. A label in a nested
    // layout gives index -1 and a label in first place gives 0; both yield "<no icon>", as does a
    // neighbour that is a spacer or some other widget.
    const QLayout *row = label->parentWidget()->layout();
    const int at = row->indexOf(const_cast<QLabel *>(label));
    auto *icon = at > 0 ? qobject_cast<GlyphIcon *>(row->itemAt(at - 1)->widget()) : nullptr;
    return icon ? icon->glyph() : QStringLiteral("<no icon>");
}

// Solves two puzzles in each language to tell the two counters apart: two stars against twenty
// points. With equal figures, swapped labels would go unnoticed.
TEST_F(ActivitiesHubTest, TheTitleChipCountsTheGamesStarsBesideTheStarAndItsPointsBesideTheTrophy)
{
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "Arabic" : "English");
        if (arabic) setArabic();
        open();
        startGame("category_chip_abacus_games", "game_card_build_the_number");
        auto *stars = host.find<QLabel>("game_stars_label");
        auto *points = host.find<QLabel>("game_score_label");
        ASSERT_TRUE(stars && points);
        EXPECT_TRUE(testing::canPress(stars)) << "the chip is on show";
        EXPECT_EQ(glyphBefore(stars), QStringLiteral("★"));
        EXPECT_EQ(glyphBefore(points), QStringLiteral("🏆"));
        EXPECT_EQ(stars->text(), QStringLiteral("0"));
        for (int solved = 1; solved <= 2; ++solved) {
            host.setSoroban(target());
            host.click("check_answer_button");
            // Ends the pause by hand, which deals the next target and enables the check button
            // again. Without it the second pass would press a disabled button.
            screen->_onNextRoundDue();
        }
        // Fetched again because answering may have rebuilt the title bar and with it the labels.
        stars = host.find<QLabel>("game_stars_label");
        points = host.find<QLabel>("game_score_label");
        EXPECT_EQ(stars->text(), QStringLiteral("2"));
        EXPECT_EQ(points->text(), QStringLiteral("20"));
        // Arabic has a dual form, so two stars are one word without a digit, while twenty points
        // keep the number.
        EXPECT_EQ(stars->accessibleName(), arabic ? QStringLiteral("نجمتان") : QStringLiteral("2 stars"));
        EXPECT_EQ(points->accessibleName(), arabic ? QStringLiteral("20 نقطة") : QStringLiteral("20 points"));
        // The profile was given the same two stars.
        EXPECT_EQ(profile.totalStars, arabic ? 9 : 7);
        host.find<QToolButton>("close_game_button")->click();
        // Removes the screen so that the second language opens a fresh one; settling lets the
        // removal finish before widgets are searched for by the same names.
        host.stack->pop();
        testing::ScreenHost::settle();
    }
}

TEST_F(ActivitiesHubTest, BuildTheNumberJudgesTheBeadsAgainstTheTarget)
{
    open();
    // A known target of 37 lets the test set 36, a near miss, and then 37 itself.
    startGameDealing("category_chip_abacus_games", "game_card_build_the_number", [this] { return target() == 37; });
    ASSERT_EQ(host.text("build_prompt"), QStringLiteral("Form this number on the abacus:"));
    ASSERT_EQ(host.soroban()->abacusState().rodCount, 5);
    feedback->events.clear();

    // Wrong first: the try-again line, the same target, nothing earned, saved anyway.
    host.setSoroban(36);
    host.click("check_answer_button");
    EXPECT_EQ(feedback->events, kWrongSound);
    EXPECT_EQ(host.text("feedback_label"), QStringLiteral("Almost there! Let's try together."));
    // Polishing gives the label its final palette, so the colour read next is the one it is drawn
    // with. The same step comes before the second colour check.
    host.find<QLabel>("feedback_label")->ensurePolished();
    EXPECT_EQ(host.find<QLabel>("feedback_label")->palette().color(QPalette::WindowText), trainingAmber());
    EXPECT_EQ(target(), 37);
    EXPECT_EQ(screen->gameScore(), 0);
    EXPECT_EQ(profile.totalStars, 5);
    // A wrong answer changes no totals, yet the profile must still have been written; comparing
    // with its current JSON shows both.
    EXPECT_EQ(storedProfile(), QString::fromStdString(profile.toJson().dump()));
    EXPECT_EQ(host.soroban()->abacusState().totalValue(), 36) << "the beads stay for another try";

    // Then right: ten points, one star and nothing else, saved.
    feedback->events.clear();
    // Clears the stored copy so that the check after the right answer can only pass on a new write
    // and not on the one left by the wrong answer.
    memoryStore->remove(StorageService::kProfileKey);
    host.setSoroban(37);
    host.click("check_answer_button");
    EXPECT_EQ(feedback->events, kCelebrationSound);
    EXPECT_EQ(host.text("feedback_label"), QStringLiteral("Brilliant! Great move!"));
    host.find<QLabel>("feedback_label")->ensurePolished();
    EXPECT_EQ(host.find<QLabel>("feedback_label")->palette().color(QPalette::WindowText), AppTheme::primary);
    // In this arena a wrong try first does not cost the reward: the later right answer still earns
    // ten points and a star. The pattern arena treats this differently.
    EXPECT_EQ(screen->gameScore(), 10);
    EXPECT_EQ(host.text("game_score_label"), QStringLiteral("10"));
    EXPECT_EQ(profile.totalStars, 6);
    // The game's points stay within the game; only the star reaches the profile, so the total
    // score is still 40.
    EXPECT_EQ(profile.totalScore, 40);
    EXPECT_EQ(storedProfile(), QString::fromStdString(profile.toJson().dump()));

    // The solved puzzle stays during the pause and cannot be scored twice.
    EXPECT_TRUE(screen->isNextRoundPending());
    EXPECT_EQ(target(), 37);
    // With the button disabled, a second press during the pause cannot collect the reward again.
    EXPECT_FALSE(host.find<QPushButton>("check_answer_button")->isEnabled());
    screen->_onNextRoundDue();
    EXPECT_FALSE(screen->isNextRoundPending());
    EXPECT_EQ(host.text("feedback_label"), QString()) << "no verdict, its room kept";
    // The new round clears the beads, unlike a wrong answer, which leaves them as they were.
    EXPECT_EQ(host.soroban()->abacusState().totalValue(), 0);
    EXPECT_EQ(host.text("active_value_label"), QStringLiteral("Current Value: 0"));
    EXPECT_TRUE(host.find<QPushButton>("check_answer_button")->isEnabled());
    EXPECT_EQ(profile.totalStars, 6);
}

TEST_F(ActivitiesHubTest, BeadTapsMoveTheValueLineAndResetClearsIt)
{
    open();
    startGame("category_chip_abacus_games", "game_card_build_the_number");
    SorobanWidget *soroban = host.soroban();
    ASSERT_NE(soroban, nullptr);
    // The rods are counted from 0 on the left, so with five rods the units rod is index 4, the one
    // searched for below.
    EXPECT_EQ(soroban->abacusState().unitRodIndex, 4);
    // The units rod is the last; tap its upper bead down to the beam.
    const QRectF area = sorobanDrawingArea(QRectF(soroban->rect()));
    // The geometry is computed from the area's size alone, so bead centres are relative to the
    // area. Its top left corner is added back below to get a point in the widget.
    const SorobanGeometry geometry = sorobanGeometry(soroban->abacusState(), area.size());
    const auto bead = std::find_if(geometry.beads.begin(), geometry.beads.end(),
                                   [](const SorobanBead &b) { return b.rod == 4 && b.upper; });
    ASSERT_NE(bead, geometry.beads.end());
    ASSERT_TRUE(testing::pressAt(soroban, (bead->center + area.topLeft()).toPoint()));
    // An upper bead on the units rod is worth five when it touches the beam.
    EXPECT_EQ(host.text("active_value_label"), QStringLiteral("Current Value: 5"));
    // Compares pointers: a soroban remade during its own mouse handling would be a different
    // object, even with the same value on it.
    EXPECT_EQ(host.soroban(), soroban) << "a tap never remakes the soroban";

    host.click("check_answer_button");
    EXPECT_EQ(host.soroban(), soroban) << "the soroban is moved into the judged page, not made again";
    EXPECT_EQ(host.text("active_value_label"), QStringLiteral("Current Value: 5"));
    host.click("reset_abacus_button");
    EXPECT_EQ(soroban->abacusState().totalValue(), 0);
    EXPECT_EQ(host.text("active_value_label"), QStringLiteral("Current Value: 0"));
}

TEST_F(ActivitiesHubTest, PatternChoicesHoldTheHiddenTermOnceInEveryPlaceOfTheRow)
{
    open();
    startGame("category_chip_number_games", "game_card_missing_number");
    EXPECT_EQ(host.text("pattern_prompt"), QStringLiteral("What is the missing number in the pattern?"));

    // Over many puzzles: start 1..10, step 1..4, three different choices with the hidden
    // term among them, in every place of the row and not always the middle value.
    int rightAt[3] = {0, 0, 0};
    int middle = 0;
    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE(round);
        // Also checks that the three shown terms are evenly spaced, since fullSequence compares
        // them with the sequence it derives.
        const std::vector<int> sequence = fullSequence();
        const int step = sequence[1] - sequence[0];
        EXPECT_GE(sequence[0], 1);
        EXPECT_LE(sequence[0], 10);
        EXPECT_GE(step, 1);
        EXPECT_LE(step, 4);
        EXPECT_EQ(sequence[3] - sequence[2], step);
        const int hidden = missingTerm();
        const std::vector<QString> shown = choices();
        std::vector<int> values;
        for (const QString &choice : shown) values.push_back(choice.toInt());
        EXPECT_EQ(std::count(values.begin(), values.end(), hidden), 1);
        // Only the copy is sorted. The shown list keeps the button order, which is needed below to
        // count where the right answer sits.
        std::sort(values.begin(), values.end());
        EXPECT_TRUE(values[0] < values[1] && values[1] < values[2]) << "three different numbers";
        if (values[1] == hidden) ++middle;
        for (int i = 0; i < 3; ++i) {
            if (shown[static_cast<std::size_t>(i)] == QString::number(hidden)) ++rightAt[i];
        }
        // Picks the right answer at the first try each time, so that each of the 80 rounds is
        // worth ten points and the final score must be 800.
        clickChoice(hidden);
        screen->_onNextRoundDue();
        testing::ScreenHost::settle();
    }
    EXPECT_EQ(screen->gameScore(), 800);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // An even spread would put about 27 of the 80 answers in each place. The bound of 12
        // leaves wide room for chance, while the fixed seed keeps the outcome the same from run to
        // run.
        EXPECT_GE(rightAt[i], 12) << "the right answer sits in each place about a third of the time";
    }
    // If the middle value were right in 60 or more of the 80 rounds, a child could score well
    // without reading the pattern.
    EXPECT_LT(middle, 60) << "the middle value is not a safe guess";
}

TEST_F(ActivitiesHubTest, TheSameSeedDealsTheSameChoiceOrder)
{
    std::vector<std::vector<QString>> dealt[2];
    for (auto &rounds : dealt) {
        open();
        // Replaces the seed set by open, and does so before the game starts, because the first
        // puzzle is dealt on starting.
        screen->seedRandomForTesting(99);
        startGame("category_chip_number_games", "game_card_missing_number");
        for (int round = 0; round < 6; ++round) {
            rounds.push_back(choices());
            // Both runs have to answer alike, so that the same number of random draws lies between
            // one round and the next.
            clickChoice(missingTerm());
            screen->_onNextRoundDue();
        }
        // The second run gets a new screen, which shows that the order depends on the seed and not
        // on what an earlier screen left behind.
        host.stack->popScreen(screen);
        testing::ScreenHost::settle();
    }
    EXPECT_EQ(dealt[0], dealt[1]);
}

TEST_F(ActivitiesHubTest, PatternArenaLetsAWrongPickTryAgainButWithoutThePuzzlesStar)
{
    open();
    startGame("category_chip_logic_patterns", "game_card_smart_number_patterns");
    const std::vector<QString> before = terms();
    const int hidden = missingTerm();
    // The loop keeps the last choice that is not the hidden term; either of the two wrong ones
    // serves the test.
    int wrong = 0;
    for (const QString &choice : choices())
        if (choice.toInt() != hidden) wrong = choice.toInt();
    feedback->events.clear();

    clickChoice(wrong);
    EXPECT_EQ(feedback->events, kWrongSound);
    EXPECT_EQ(host.text("feedback_label"), QStringLiteral("Almost there! Let's try together."));
    EXPECT_EQ(terms(), before);
    EXPECT_EQ(profile.totalStars, 5);
    EXPECT_EQ(storedProfile(), QString::fromStdString(profile.toJson().dump()));

    feedback->events.clear();
    clickChoice(hidden);
    EXPECT_EQ(feedback->events, kCelebrationSound);
    EXPECT_EQ(host.text("feedback_label"), QStringLiteral("Brilliant! Great move!"));
    EXPECT_EQ(profile.totalStars, 5) << "a wrong pick cost the puzzle its star";
    EXPECT_EQ(profile.totalScore, 40);
    // The lost reward covers the points as well as the star, so the game score is still 0 after
    // the right pick.
    EXPECT_EQ(host.text("game_score_label"), QStringLiteral("0"));
    EXPECT_EQ(storedProfile(), QString::fromStdString(profile.toJson().dump()));
    EXPECT_EQ(terms(), before) << "the solved pattern stays during the pause";
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(host.find<QPushButton>(QStringLiteral("answer_button_%1").arg(i).toLatin1().constData())->isEnabled());

    // The next puzzle, picked right at once, earns its star again.
    screen->_onNextRoundDue();
    testing::ScreenHost::settle();
    clickChoice(missingTerm());
    EXPECT_EQ(profile.totalStars, 6);
    EXPECT_EQ(host.text("game_score_label"), QStringLiteral("10"));
}

TEST_F(ActivitiesHubTest, EveryGameEndsOnTheThirtyFirstTickWithTheScoreDialogThenBackToTheSameCategory)
{
    struct Case {
        const char *chip;
        const char *card;
        const char *title;
    };
    // Covers both arenas, and two games whose titles name other lengths: each of them is still
    // expected to open with 30 s on the clock.
    const Case cases[] = {
        {"category_chip_speed_sprint", "game_card_challenge_60_seconds", "60-Second Challenge"},
        {"category_chip_speed_sprint", "game_card_marathon_2_minutes", "2-Minute Marathon"},
        {"category_chip_abacus_games", "game_card_build_the_number", "Build the Number"},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.card);
        startGame(c.chip, c.card);
        EXPECT_EQ(shownTitles(), QStringList{QString::fromUtf8(c.title)});
        EXPECT_EQ(host.text("game_clock_label"), QStringLiteral("30 s"));
        EXPECT_EQ(host.text("game_score_label"), QStringLiteral("0"));
        EXPECT_TRUE(screen->isGameClockRunning());
        // The pattern arena solves two puzzles and the build arena one, so the dialog has to show
        // a real score, 20 or 10, and not a fixed text.
        if (host.find("pattern_card")) {
            clickChoice(missingTerm());
            screen->_onNextRoundDue();
            clickChoice(missingTerm());
        } else {
            host.setSoroban(target());
            host.click("check_answer_button");
        }
        // Thirty ticks take the clock from 30 to 0 without ending the game; the next tick, which
        // finds it at 0, opens the dialog.
        for (int tick = 0; tick < 30; ++tick) screen->_onGameTimerTick();
        EXPECT_EQ(host.text("game_clock_label"), QStringLiteral("0 s"));
        EXPECT_EQ(host.find<ModalDialog>("game_end_dialog"), nullptr) << "still playing at 0 s";
        // Drops the sounds of the answers, so that the list checked next holds only what the end
        // of the game played.
        feedback->events.clear();
        screen->_onGameTimerTick();
        EXPECT_FALSE(screen->isGameClockRunning());
        EXPECT_EQ(feedback->events, kCelebrationSound) << "the level-up sound";

        auto *dialog = host.find<ModalDialog>("game_end_dialog");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title(), QStringLiteral("Challenge Complete!"));
        const int score = screen->gameScore();
        EXPECT_EQ(score, host.find("pattern_card") ? 20 : 10);
        EXPECT_EQ(dialog->message(),
                  QStringLiteral("Awesome! You scored %1 points in \"%2\"!").arg(score).arg(QString::fromUtf8(c.title)));
        // A point in the corner lies on the dimmed surround and not on the dialog's panel.
        ASSERT_TRUE(testing::pressAt(dialog, QPoint(3, 3)));
        testing::ScreenHost::settle();
        // Looked up again after settling, because a dialog that had closed would be deleted by
        // then and the old pointer would dangle.
        dialog = host.find<ModalDialog>("game_end_dialog");
        ASSERT_NE(dialog, nullptr) << "a tap outside does not close the dialog";
        EXPECT_TRUE(screen->isInGame());
        QPushButton *back = dialog->actionButton(QStringLiteral("back_to_activities"));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(shownText(back), QStringLiteral("Back to Activities"));
        back->click();
        testing::ScreenHost::settle();
        EXPECT_FALSE(screen->isInGame());
        EXPECT_EQ(host.find<ModalDialog>("game_end_dialog"), nullptr);
        EXPECT_EQ(shownTitles(), QStringList{QStringLiteral("Lumora Activities & Games")});
        EXPECT_TRUE(host.find<ChoiceChip>(c.chip)->isChecked());
        EXPECT_NE(host.find(c.card), nullptr);
        // Going back leaves only the game, not the screen; the hub must still be on top for the
        // next case.
        EXPECT_EQ(host.stack->top(), screen.data());
    }
}

TEST_F(ActivitiesHubTest, ClosingAGameReturnsToTheHubAtOnceKeepingTheStars)
{
    open();
    startGame("category_chip_mental_math", "game_card_mental_addition");
    clickChoice(missingTerm());
    ASSERT_EQ(profile.totalStars, 6);
    // Twelve ticks leave 18 s on the clock, so the close comes in the middle of a game and the
    // fresh 30 s checked below cannot be a leftover.
    for (int tick = 0; tick < 12; ++tick) screen->_onGameTimerTick();
    feedback->events.clear();

    host.find<QToolButton>("close_game_button")->click();
    testing::ScreenHost::settle();
    EXPECT_FALSE(screen->isInGame());
    EXPECT_FALSE(screen->isGameClockRunning());
    // The right answer above started a pause, so closing has two things to cancel: the clock and
    // the waiting next round.
    EXPECT_FALSE(screen->isNextRoundPending());
    EXPECT_EQ(host.find<ModalDialog>("game_end_dialog"), nullptr);
    // Closing early is not finishing, so the sound of the end dialog must not play either.
    EXPECT_TRUE(feedback->events.empty());
    EXPECT_EQ(profile.totalStars, 6);
    EXPECT_TRUE(host.find<ChoiceChip>("category_chip_mental_math")->isChecked());
    EXPECT_EQ(host.stack->top(), screen.data()) << "the screen itself stays open";

    // A late pause or tick from the closed game changes nothing.
    screen->_onNextRoundDue();
    screen->_onGameTimerTick();
    EXPECT_FALSE(screen->isInGame());
    EXPECT_EQ(host.find<ModalDialog>("game_end_dialog"), nullptr);

    // The next game starts afresh.
    tapCard("game_card_mental_subtraction");
    EXPECT_EQ(host.text("game_clock_label"), QStringLiteral("30 s"));
    EXPECT_EQ(host.text("game_score_label"), QStringLiteral("0"));
    EXPECT_EQ(host.text("feedback_label"), QString()) << "no verdict, its room kept";
    // The closed game had its choices disabled by a solved puzzle; that state must not carry over
    // to the new one.
    EXPECT_TRUE(host.find<QPushButton>("answer_button_0")->isEnabled());
}

TEST_F(ActivitiesHubTest, LeavingTheScreenStopsTheClock)
{
    open();
    startGame("category_chip_number_games", "game_card_number_memory");
    // Answering leaves both the clock and the pause active, so the test covers the stopping of
    // each.
    clickChoice(missingTerm());
    ASSERT_TRUE(screen->isGameClockRunning());
    ASSERT_TRUE(screen->isNextRoundPending());
    host.stack->popScreen(screen);
    // Removal from the stack only schedules the deletion. The two checks below need the object
    // still alive, to show that leaving stops the timers at once and not merely through the
    // destructor.
    ASSERT_FALSE(screen.isNull()) << "deleted only later";
    EXPECT_FALSE(screen->isGameClockRunning());
    EXPECT_FALSE(screen->isNextRoundPending());
    // Settling carries out the deferred deletion, after which the guarded pointer must be null.
    testing::ScreenHost::settle();
    EXPECT_TRUE(screen.isNull());
}

TEST_F(ActivitiesHubTest, LanguageChangeMidGameKeepsTheGameClockScoreAndBeads)
{
    open();
    startGame("category_chip_abacus_games", "game_card_build_the_number");
    const int wanted = target();
    host.setSoroban(wanted);
    host.click("check_answer_button");
    screen->_onNextRoundDue();
    // Seven ticks take the clock from 30 to 23, a value that a restarted clock would not show
    // after the rebuild.
    for (int tick = 0; tick < 7; ++tick) screen->_onGameTimerTick();
    const int next = target();
    // One below the target gives a wrong verdict, so the rebuild has beads, a feedback line and an
    // unfinished puzzle to carry over.
    host.setSoroban(next - 1);
    host.click("check_answer_button");
    // Remembered to prove below that the rebuild moves this very widget into the new page and does
    // not make another.
    SorobanWidget *soroban = host.soroban();

    setArabic();
    screen->rebuild();
    testing::ScreenHost::settle();
    EXPECT_TRUE(screen->isInGame());
    EXPECT_TRUE(screen->isGameClockRunning());
    EXPECT_EQ(shownTitles(), QStringList{QStringLiteral("Build the Number")}) << "the title it was started with";
    EXPECT_EQ(host.text("game_clock_label"), QStringLiteral("23 s"));
    EXPECT_EQ(host.text("game_score_label"), QStringLiteral("10"));
    EXPECT_EQ(target(), next);
    EXPECT_EQ(host.soroban(), soroban);
    EXPECT_EQ(soroban->abacusState().totalValue(), next - 1);
    EXPECT_EQ(host.text("build_prompt"), QStringLiteral("شكّل هذا الرقم على العداد:"));
    EXPECT_EQ(host.buttonText("check_answer_button"), QStringLiteral("تحقق من الإجابة"));
    EXPECT_EQ(host.text("active_value_label"), QStringLiteral("القيمة الحالية: %1").arg(next - 1));
    // The verdict was given in English before the change, so the screen has to keep the result
    // itself and not its text in order to show it in Arabic.
    EXPECT_EQ(host.text("feedback_label"), QStringLiteral("أحسنت المحاولة! لنجرب الحركة معًا خطوة بخطوة."));
    EXPECT_EQ(host.buttonText("reset_abacus_button"), QStringLiteral("تصفير العداد"));

    host.setSoroban(next);
    host.click("check_answer_button");
    EXPECT_EQ(host.text("feedback_label"), QStringLiteral("رائع وممتاز! حركة دقيقة!"));
    // From 23 s, 23 ticks reach 0 and the 24th ends the game.
    for (int tick = 0; tick < 24; ++tick) screen->_onGameTimerTick();
    auto *dialog = host.find<ModalDialog>("game_end_dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("انتهى التحدي!"));
    // The title stays as it was when the game started, so an English name stands inside the Arabic
    // sentence. The 20 points are one solve before the change and one after it.
    EXPECT_EQ(dialog->message(), QStringLiteral("أحسنت يا بطل! حققت 20 نقطة في لعبة \"Build the Number\"!"));
    EXPECT_EQ(shownText(dialog->actionButton(QStringLiteral("back_to_activities"))), QStringLiteral("العودة للأنشطة"));
}

TEST_F(ActivitiesHubTest, SpeaksArabicInTheHubAndThePatternArena)
{
    // The language is set before the screen is opened, so this covers the first build in Arabic,
    // where the previous test covers a rebuild.
    setArabic();
    open();
    EXPECT_EQ(shownTitles(), QStringList{QStringLiteral("أنشطة وألعاب تنمية العقل")});
    const std::pair<const char *, const char *> chips[] = {
        {"category_chip_number_games", "🔢 ألعاب الأرقام"},
        {"category_chip_abacus_games", "▦ ألعاب العداد"},
        {"category_chip_mental_math", "🧠 الحساب الذهني (أنزان)"},
        {"category_chip_memory_drills", "💾 تمارين الذاكرة الفوتوغرافية"},
        {"category_chip_speed_sprint", "⏲ تحديات السرعة"},
        {"category_chip_logic_patterns", "✨ الأنماط والتفكير المنطقي"},
    };
    for (const auto &[name, label] : chips) {
        const auto *chip = host.find<ChoiceChip>(name);
        EXPECT_EQ(chip->glyph() + QLatin1Char(' ') + chip->text(), QString::fromUtf8(label));
    }

    startGame("category_chip_speed_sprint", "game_card_marathon_2_minutes");
    EXPECT_EQ(shownTitles(), QStringList{QStringLiteral("تحدي الدقيقتين")});
    EXPECT_EQ(host.text("pattern_prompt"), QStringLiteral("ما هو الرقم المفقود في النمط؟"));
    // The surrounding page runs right to left in Arabic; without its own direction the row would
    // be mirrored and a rising pattern would read as a falling one.
    EXPECT_EQ(host.find("pattern_terms")->layoutDirection(), Qt::LeftToRight) << "patterns read left to right";
    clickChoice(missingTerm());
    // Thirty ticks empty the clock and one more opens the dialog, as in the English games.
    for (int tick = 0; tick < 31; ++tick) screen->_onGameTimerTick();
    auto *dialog = host.find<ModalDialog>("game_end_dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->message(), QStringLiteral("أحسنت يا بطل! حققت 10 نقطة في لعبة \"تحدي الدقيقتين\"!"));
}

TEST_F(ActivitiesHubTest, GridColumnsFollowTheAvailableWidth)
{
    open();
    auto *grid = host.find<ResponsiveGrid>("games_grid");
    ASSERT_NE(grid, nullptr);
    // The widths sit on both sides of each limit: above 700 gives three columns, 451 to 700 gives
    // two, and 450 or less gives one.
    const std::pair<int, int> cases[] = {{800, 3}, {701, 3}, {700, 2}, {600, 2}, {451, 2}, {450, 1}, {400, 1}};
    for (const auto &[width, columns] : cases) {
        SCOPED_TRACE(width);
        EXPECT_EQ(grid->columnsForWidth(width), columns);
    }
    host.window.resize(1000, 900);
    QCoreApplication::sendPostedEvents();
    grid = host.find<ResponsiveGrid>("games_grid");
    // Forces the layout to place the tiles now, so the sizes and positions read below belong to
    // the new window width.
    grid->layout()->activate();
    EXPECT_EQ(grid->columnCount(), 3);
    const QWidget *tile = grid->tileAt(0);
    // Tile sizes are whole pixels, so the ratio can only come close to 1.35; the tolerance absorbs
    // the rounding.
    EXPECT_NEAR(static_cast<double>(tile->width()) / tile->height(), 1.35, 0.02);
    // The right edge of the first tile to the left edge of the second is the gap, which must be 14
    // pixels.
    EXPECT_EQ(grid->tileAt(1)->x() - (tile->x() + tile->width()), 14);
}

}  // namespace
}  // namespace tessaro
