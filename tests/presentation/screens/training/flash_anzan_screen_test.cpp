// The flash anzan trainer through its widgets, on a clock the test moves: what the stage
// shows and when, the tick, judging and what it stores, and the adaptive speed.

#include "presentation/screens/training/flash_anzan_screen.h"

#include <QStyle>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include "domain/models/user_profile.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/toggle_switch.h"
#include "support/app_test_fixture.h"
#include "support/bidi_layout.h"
#include "training_test_support.h"

namespace tessaro {
namespace {

using namespace std::chrono_literals;
using Event = testing::RecordingFeedbackDevice::Event;

// Runs the flash screen with two things supplied by the test: a number source that returns
// `numbers` and logs the settings it was asked for, and a clock that returns `now`, so time passes
// just when a test moves it. A test prepares numbers, remembered options and voices before opening
// the screen, clicks Start, plays the flashes with wakeAt() or playRound(), then types a sum with
// answer(). The stage helpers act on `screen`, the one opened last, even while an older one is
// still open in another host.
class FlashAnzanTest : public testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The remembered options are static and outlive a screen, so they are cleared before and
        // after a test; otherwise a speed or delivery chosen in one test would decide how the next
        // one opens.
        FlashAnzanScreen::rememberedOptions() = {};
        session->update([&](UserProfile &learner) {
            learner.totalStars = 4;
            learner.totalScore = 40;
        });
    }
    void TearDown() override
    {
        FlashAnzanScreen::rememberedOptions() = {};
        AppTest::TearDown();
    }

    FlashAnzanScreen *open() { return openIn(host); }

    FlashAnzanScreen *openIn(testing::ScreenHost &where)
    {
        // The lambdas read the fixture at the time of the call, so a change to `numbers` counts
        // from the next round. The source ignores the requested count: with settings for 15
        // numbers it still returns the three in `numbers`.
        screen = where.push(new FlashAnzanScreen(
            *session,
            [this](const FlashSettings &settings) {
                asked.push_back(settings);
                return numbers;
            },
            [this] { return now; }));
        return screen;
    }

    QString stage() const { return screen->findChild<QLabel *>(QStringLiteral("flash_number"))->text(); }

    // Moves the clock to `at` and lets the timer's handler run, as a wake-up would.
    void wakeAt(FlashInstant at)
    {
        now = at;
        screen->advanceFlash();
    }

    // Plays the round through with exact wake-ups; returns the stage text after each one.
    std::vector<QString> playRound()
    {
        std::vector<QString> seen;
        // A pass jumps straight to the next planned change, so nothing waits in real time. Four
        // numbers take eight wake-ups: four shows, three blanks and the closing question mark. The
        // limit of 100 ends the loop if a round never leaves the flashing phase.
        for (int guard = 0; guard < 100 && screen->phase() == FlashAnzanScreen::Phase::flashing; ++guard) {
            wakeAt(screen->playback()->nextChangeAt());
            seen.push_back(stage());
        }
        return seen;
    }

    void answer(const QString &text, testing::ScreenHost *where = nullptr)
    {
        const testing::ScreenHost &in = where ? *where : host;
        auto *field = in.find<QLineEdit>("flash_answer");
        // A failed assertion returns from this helper alone; the calling test carries on with the
        // round still unanswered.
        ASSERT_NE(field, nullptr);
        field->setText(text);
        // playRound() leaves the clock at the moment the sum is asked, so these four seconds are
        // the answering time that the mastery entry later reports as 4.0.
        now += 4s;
        in.click("flash_check_button");
    }

    // Bound while the fixture is constructed, before SetUp() runs, so the base class must already
    // have its session by then.
    const UserProfile &profile = session->profile();
    testing::ScreenHost host;
    FlashAnzanScreen *screen = nullptr;
    std::vector<std::int64_t> numbers{7, -3, 12};
    std::vector<FlashSettings> asked;
    FlashInstant now = 100s;
};

TEST_F(FlashAnzanTest, NumbersFlashInOrderWithBlanksBetweenThenTheSumIsAsked)
{
    numbers = {7, -3, 12, 5};
    open();
    host.find<ChoiceChip>("flash_preset_beginner")->click();
    host.click("flash_start_button");
    ASSERT_EQ(screen->phase(), FlashAnzanScreen::Phase::flashing);
    EXPECT_EQ(stage(), QString());
    EXPECT_TRUE(screen->flashTimer().isActive());

    // The negative number is written with a true minus sign, U+2212, behind a left-to-right mark,
    // U+200E, which keeps the sign to the left of its digit in right-to-left text. After the last
    // number the question mark follows directly, without a blank.
    EXPECT_EQ(playRound(), (std::vector<QString>{QStringLiteral("7"), QString(), QStringLiteral("\u200E\u22123"),
                                                 QString(), QStringLiteral("12"), QString(), QStringLiteral("5"),
                                                 QStringLiteral("?")}));
    EXPECT_EQ(screen->phase(), FlashAnzanScreen::Phase::answering);
    EXPECT_NE(host.find<QLineEdit>("flash_answer"), nullptr);
    // One tick per number.
    EXPECT_EQ(feedback->events, std::vector<Event>(4, Event::click));
}

TEST_F(FlashAnzanTest, EachFlashIsMeasuredOnTheMonotonicClockEvenWhenWakeUpsAreLate)
{
    numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1};
    FlashAnzanScreen::rememberedOptions().settings = {10, 1, 0.25, false};
    open();
    host.click("flash_start_button");
    const FlashInstant firstShow = screen->playback()->showAt(0);
    // Wake-ups late by up to one 60 Hz frame, never the same twice in a row.
    const std::chrono::nanoseconds lateness[] = {5ms, 16ms, 0ms, 9ms, 13ms, 2ms};
    // Number i goes up on wake-up 2i and comes down on 2i + 1, so the delays work in pairs of show
    // and hide: 5 and 16, 0 and 9, 13 and 2 ms. Ten numbers need twenty wake-ups.
    for (int wake = 0; screen->phase() == FlashAnzanScreen::Phase::flashing && wake < 100; ++wake)
        wakeAt(screen->playback()->nextChangeAt() + lateness[wake % 6]);

    ASSERT_EQ(screen->phase(), FlashAnzanScreen::Phase::answering);
    const FlashPlayback &played = *screen->playback();
    // At 0.25 s a number stays up for 250 ms and 80 ms of blank follow, so the tenth is due 9 ×
    // 330 = 2970 ms after the first.
    const auto period = 250ms + 80ms;
    // One cycle of the six delays adds up to 45 ms. If each delay were carried into the next
    // change, the tenth number would come 140 ms late, three cycles plus its own 5 ms, far beyond
    // the 16 ms allowed.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const auto displayed = played.displayedFor(i);
        ASSERT_TRUE(displayed.has_value());
        EXPECT_LE(std::chrono::abs(*displayed - 250ms), 16ms);
        // No drift: the tenth number still goes up within a frame of its slot.
        EXPECT_LE(*played.shownAt(i) - (firstShow + i * period), 16ms);
    }
}

TEST_F(FlashAnzanTest, TheTickCanBeTurnedOff)
{
    open();
    auto *tick = host.find<ToggleSwitch>("flash_tick");
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->isChecked());
    tick->click();
    host.click("flash_start_button");
    playRound();
    // The whole list has to be empty, so the toggle and the Start button may not give feedback of
    // their own either.
    EXPECT_TRUE(feedback->events.empty());
    EXPECT_FALSE(FlashAnzanScreen::rememberedOptions().tick);
}

TEST_F(FlashAnzanTest, ASumIsPracticeOfTheFlashRuleAndARightOneEarnsAsSuperTraining)
{
    struct Case {
        const char *what;
        bool arabic;
        QString typed;
        bool correct;
        int stars;
        int score;
        QString feedback;
    };
    // A right sum adds 2 stars and 25 points; a wrong one leaves both totals alone. The no-break
    // space U+00A0 keeps the expected number on the same line as its label. The Arabic case comes
    // last because the loop switches the language and does not switch it back.
    const Case cases[] = {
        {"right", false, QStringLiteral("16"), true, 6, 65, QStringLiteral("Brilliant! Great move!")},
        {"wrong", false, QStringLiteral("15"), false, 4, 40, QStringLiteral("Almost there! Let's try together. (Expected:\u00A016)")},
        {"wrong, Arabic", true, QStringLiteral("15"), false, 4, 40,
         QStringLiteral("أحسنت المحاولة! لنجرب الحركة معًا خطوة بخطوة. (الإجابة\u00A0الصحيحة:\u00A016)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.arabic) setArabic();
        // A fresh profile drops the mastery entry of the previous case, so attemptsCount is 1 each
        // time. It drops the totals as well, which is why they are set again.
        setProfile(UserProfile{});
        session->update([&](UserProfile &learner) {
            learner.totalStars = 4;
            learner.totalScore = 40;
        });
        testing::ScreenHost own;
        openIn(own);
        own.click("flash_start_button");
        playRound();
        answer(c.typed, &own);

        EXPECT_EQ(screen->phase(), FlashAnzanScreen::Phase::judged);
        EXPECT_EQ(own.text("flash_feedback"), c.feedback);
        EXPECT_EQ(own.text("flash_expression"), QStringLiteral("\u200E7 \u2212 3 + 12 = 16"));
        // The sum reads left to right on one line, and starts where the lines around it do.
        auto *expression = own.find<QLabel>("flash_expression");
        auto *given = own.find<QLabel>("flash_given");
        ASSERT_TRUE(expression && given);
        EXPECT_TRUE(testing::readsLeftToRightOnOneLine(expression, QStringLiteral("7 \u2212 3 + 12 = 16")));
        // Alignment is stored relative to the layout direction, and the two labels may differ in
        // direction. visualAlignment() gives the side really seen: AlignLeft in a right-to-left
        // label, for instance, becomes AlignRight.
        EXPECT_EQ(QStyle::visualAlignment(expression->layoutDirection(), expression->alignment()) & Qt::AlignHorizontal_Mask,
                  QStyle::visualAlignment(given->layoutDirection(), given->alignment()) & Qt::AlignHorizontal_Mask);
        EXPECT_EQ(expression->geometry().left(), given->geometry().left());
        EXPECT_EQ(expression->geometry().right(), given->geometry().right());
        if (!c.correct) {
            auto *feedback = own.find<QLabel>("flash_feedback");
            // The note in brackets keeps to one line; in Arabic it reads right to left as its line does.
            const QString note = c.feedback.mid(c.feedback.indexOf(QLatin1Char('(')));
            EXPECT_TRUE(testing::readsLeftToRightOnOneLine(feedback, note, !c.arabic));
        }
        const SkillMastery *mastery = profile.skillMasteries.find("flashAnzan");
        ASSERT_NE(mastery, nullptr);
        EXPECT_EQ(mastery->ruleType, RuleType::flashAnzan);
        EXPECT_EQ(mastery->attemptsCount, 1);
        EXPECT_EQ(mastery->correctCount, c.correct ? 1 : 0);
        EXPECT_DOUBLE_EQ(mastery->averageDurationSeconds, 4.0);
        EXPECT_EQ(profile.totalStars, c.stars);
        EXPECT_EQ(profile.totalScore, c.score);
        // What was stored is what the screen holds.
        StorageService::waitForPendingWrites();
        // Saves may still be pending after the click, so reading before the wait above could
        // return an older profile.
        EXPECT_EQ(StorageService::loadProfile(), profile);
    }
}

TEST_F(FlashAnzanTest, AnEmptyAnswerIsNotJudged)
{
    open();
    host.click("flash_start_button");
    playRound();
    // The helper still moves the clock and clicks Check, so it is the empty field alone that keeps
    // the round open and the attempt uncounted.
    answer(QString());
    EXPECT_EQ(screen->phase(), FlashAnzanScreen::Phase::answering);
    EXPECT_TRUE(profile.skillMasteries.empty());
}

TEST_F(FlashAnzanTest, AdaptiveSpeedStepsTheTimeOfTheNextRounds)
{
    FlashAnzanScreen::rememberedOptions().settings = {3, 1, 1.0, false};
    open();
    host.find<ToggleSwitch>("flash_adaptive")->click();
    struct Round {
        bool right;
        double secondsAfter;
        QString line;
    };
    // The third right sum brings the time from 1 s down to 0.8 s, while a single wrong one is
    // enough to bring it back to 1 s. The seconds are those left after the round was judged.
    const Round rounds[] = {
        {true, 1.0, QStringLiteral("Speed: 1 s per number")},
        {true, 1.0, QStringLiteral("Speed: 1 s per number")},
        {true, 0.8, QStringLiteral("Faster next round: 0.8 s")},
        {false, 1.0, QStringLiteral("Slower next round: 1 s")},
    };
    for (const Round &r : rounds) {
        host.click(screen->phase() == FlashAnzanScreen::Phase::setup ? "flash_start_button" : "flash_next_button");
        // The round is flashed at the time the last sum left.
        EXPECT_EQ(screen->playback()->hideAt(0) - screen->playback()->showAt(0),
                  flashTiming(asked.back().secondsPerNumber).show);
        playRound();
        answer(r.right ? QStringLiteral("16") : QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(screen->settings().secondsPerNumber, r.secondsAfter);
        EXPECT_EQ(host.text("flash_speed"), r.line);
    }
    // The last round was requested at 0.8 s although the settings now say 1 s: a step takes effect
    // with the next round, not with the one just played.
    EXPECT_DOUBLE_EQ(asked.back().secondsPerNumber, 0.8);
}

TEST_F(FlashAnzanTest, RoundTimeIsCountedInBothLanguages)
{
    struct Case {
        bool arabic;
        int count;
        double seconds;
        const char *text;
    };
    // Arabic changes the noun with the count, hence the extra cases: words without a digit for one
    // and two, a plural for 5, an accusative singular for 15 and a plain singular for 100. Seconds
    // lose their trailing zeros, so 5.0 is printed as 5.
    const Case cases[] = {
        {false, 15, 4.95, "15 numbers in 4.95 s"},
        {false, 1, 1.25, "1 number in 1.25 s"},
        {false, 4, 5.0, "4 numbers in 5 s"},
        {true, 1, 1.25, "رقم واحد في 1.25 ث"},
        {true, 2, 2.5, "رقمان في 2.5 ث"},
        {true, 5, 1.65, "5 أرقام في 1.65 ث"},
        {true, 15, 4.95, "15 رقمًا في 4.95 ث"},
        {true, 100, 33, "100 رقم في 33 ث"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        AppLocale::setLocale(QString::fromLatin1(c.arabic ? "ar" : "en"));
        EXPECT_EQ(FlashAnzanScreen::roundTimeText(c.count, c.seconds), QString::fromUtf8(c.text));
    }
}

TEST_F(FlashAnzanTest, TheWholeRoundsTimeIsShownBesideThePerNumberTimeAndKept)
{
    FlashAnzanScreen::rememberedOptions().settings = {15, 1, 0.25, false};
    open();
    // 15 × (0.25 + 0.08) s = 4.95 s: the blank after a number counts too, even after the last one.
    EXPECT_EQ(host.text("flash_round_time"), QStringLiteral("A round: 15 numbers in 4.95 s"));
    EXPECT_EQ(host.find("flash_last_round"), nullptr) << "no round played yet";
    host.find<QDoubleSpinBox>("flash_seconds")->setValue(1.0);
    // The blank grows with the display time: at 1 s it is 0.25 s, which gives 15 × 1.25 = 18.75 s.
    EXPECT_EQ(host.text("flash_round_time"), QStringLiteral("A round: 15 numbers in 18.75 s"));
    host.find<QDoubleSpinBox>("flash_seconds")->setValue(0.25);

    // The number source gives three numbers: the round is timed by what was flashed.
    host.click("flash_start_button");
    playRound();
    answer(QStringLiteral("16"));
    // 3 × 0.33 s = 0.99 s, even though the settings still ask for 15 numbers.
    EXPECT_EQ(host.text("flash_round_time"), QStringLiteral("3 numbers in 0.99 s · 0.25 s per number"));
    const std::optional<FlashAnzanScreen::Options> kept = FlashAnzanScreen::parseOptions(session->flashPresets());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->lastRoundCount, 3);
    EXPECT_DOUBLE_EQ(kept->lastRoundSeconds, 0.99);

    setArabic();
    testing::ScreenHost again;
    openIn(again);
    EXPECT_EQ(again.text("flash_round_time"), QStringLiteral("الجولة: 15 رقمًا في 4.95 ث"));
    EXPECT_EQ(again.text("flash_last_round"), QStringLiteral("الجولة السابقة: 3 أرقام في 0.99 ث"));
}

TEST_F(FlashAnzanTest, PresetsFillTheSettingsAndEditingLeavesThePreset)
{
    open();
    host.find<ChoiceChip>("flash_preset_expert")->click();
    const FlashSettings expert = flashPresetSettings(FlashPreset::expert);
    EXPECT_EQ(host.find<QSpinBox>("flash_count")->value(), expert.count);
    EXPECT_EQ(host.find<QSpinBox>("flash_digits")->value(), expert.digits);
    EXPECT_DOUBLE_EQ(host.find<QDoubleSpinBox>("flash_seconds")->value(), expert.secondsPerNumber);
    EXPECT_EQ(host.find<ToggleSwitch>("flash_subtractions")->isChecked(), expert.withSubtractions);
    EXPECT_TRUE(host.find<ChoiceChip>("flash_preset_expert")->isChecked());

    // The preset's own count has to differ from kMaxCount for this step to mean anything, since a
    // spin box sends no change signal when its value stays the same.
    host.find<QSpinBox>("flash_count")->setValue(20);
    EXPECT_EQ(screen->settings().count, FlashSettings::kMaxCount);
    EXPECT_FALSE(host.find<ChoiceChip>("flash_preset_expert")->isChecked());
    host.click("flash_start_button");
    EXPECT_EQ(asked.back().count, FlashSettings::kMaxCount);
    EXPECT_EQ(asked.back().digits, expert.digits);
}

TEST_F(FlashAnzanTest, ListeningAnzanReadsEachNumberAloudWithTheChosenVoice)
{
    speech->arabicVoices = {QStringLiteral("ar+klatt")};
    session->setSpeechVoice(QStringLiteral("ar+klatt"));
    session->setSpeechRate(0.4);
    setArabic();
    open();
    EXPECT_EQ(host.find("flash_no_voice"), nullptr);

    struct Case {
        int delivery;
        QString firstStage;
        std::vector<QString> said;
    };
    // Delivery 0 shows the numbers, 1 shows and speaks them, and 2 speaks them with a loudspeaker
    // on the stage where the number would be. Speech replaces the minus sign with a word, so -3 is
    // said as "ناقص 3".
    const Case cases[] = {
        {0, QStringLiteral("7"), {}},
        {1, QStringLiteral("7"), {QStringLiteral("7"), QStringLiteral("ناقص 3"), QStringLiteral("12")}},
        {2, QStringLiteral("🔊"), {QStringLiteral("7"), QStringLiteral("ناقص 3"), QStringLiteral("12")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.delivery);
        speech->said.clear();
        testing::ScreenHost own;
        openIn(own);
        auto *chip = own.find<ChoiceChip>(("flash_delivery_" + std::to_string(c.delivery)).c_str());
        ASSERT_NE(chip, nullptr);
        chip->click();
        own.click("flash_start_button");
        // Stops at the first number to look at the stage. playRound() goes on from there, and the
        // expected lists make sure that this number is not spoken twice.
        wakeAt(screen->playback()->showAt(0));
        EXPECT_EQ(stage(), c.firstStage);
        playRound();
        std::vector<QString> said;
        for (const auto &s : speech->said) {
            said.push_back(s.text);
            EXPECT_EQ(s.language, QStringLiteral("ar"));
            EXPECT_EQ(s.voice, QStringLiteral("ar+klatt"));
            EXPECT_DOUBLE_EQ(s.rate, 0.4);
        }
        EXPECT_EQ(said, c.said);
    }
}

TEST_F(FlashAnzanTest, WithoutAVoiceTheTrainerSaysSoAndOnlyShows)
{
    // A remembered choice of speech alone must not leave the learner with nothing to add up:
    // without a voice the number itself is shown, as the "7" below checks.
    FlashAnzanScreen::rememberedOptions().delivery = FlashAnzanScreen::Delivery::sayOnly;
    open();
    EXPECT_EQ(host.text("flash_no_voice"),
              QStringLiteral("No voice is installed on this computer, so numbers are only shown."));
    EXPECT_FALSE(host.find<ChoiceChip>("flash_delivery_1")->isEnabled());
    EXPECT_FALSE(host.find<ChoiceChip>("flash_delivery_2")->isEnabled());
    host.click("flash_start_button");
    wakeAt(screen->playback()->showAt(0));
    EXPECT_EQ(stage(), QStringLiteral("7"));
    playRound();
    EXPECT_TRUE(speech->said.empty());
    EXPECT_EQ(screen->phase(), FlashAnzanScreen::Phase::answering);
}

TEST_F(FlashAnzanTest, ASpeechServiceThatDoesNotAnswerIsNotCalledAMissingVoice)
{
    // A voice is installed here but the service stays silent, which has to give a message of its
    // own, since telling the learner to look for a voice would mislead.
    speech->englishVoices = {QStringLiteral("English (America)")};
    speech->answering = false;
    open();
    EXPECT_EQ(host.text("flash_no_voice"),
              QStringLiteral("The speech service on this computer is not answering, so numbers are only shown for now."));
    EXPECT_FALSE(host.find<ChoiceChip>("flash_delivery_2")->isEnabled());
    // Once it answers, the next opening offers reading aloud.
    speech->answering = true;
    testing::ScreenHost own;
    openIn(own);
    EXPECT_EQ(own.find("flash_no_voice"), nullptr);
    EXPECT_TRUE(own.find<ChoiceChip>("flash_delivery_2")->isEnabled());
}

TEST_F(FlashAnzanTest, LeavingMidRoundStopsTheTimer)
{
    open();
    host.click("flash_start_button");
    wakeAt(screen->playback()->showAt(0));
    ASSERT_TRUE(screen->flashTimer().isActive());
    host.click("flash_stop_button");
    EXPECT_FALSE(screen->flashTimer().isActive());
    EXPECT_EQ(screen->phase(), FlashAnzanScreen::Phase::setup);
    // A second round is started because closing has to be tried with a running timer as well; left
    // active, it would go on calling the handler for a round the learner has left.
    host.click("flash_start_button");
    screen->aboutToClose();
    EXPECT_FALSE(screen->flashTimer().isActive());
}

}  // namespace
}  // namespace tessaro
