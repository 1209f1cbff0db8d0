// Super training through its widgets: the category chips and the generator settings they
// ask for, rewards and saves per check, accuracy across categories, and the dialog that
// closes the screen.

#include "presentation/screens/training/super_training_screen.h"

#include <QPointer>

#include "core/theme/app_theme.h"
#include "domain/models/user_profile.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/title_bar.h"
#include "presentation/screens/training/training_parts.h"
#include "support/app_test_fixture.h"
#include "support/bidi_layout.h"
#include "training_test_support.h"

namespace tessaro {
namespace {

using Event = testing::RecordingFeedbackDevice::Event;

// The arguments of one generator call, in the order the screen passes them. The defaulted
// comparison covers each field, so a test can match a whole request at once, level and time target
// included.
struct GeneratorCall {
    int count;
    int level;
    RuleType rule;
    std::optional<int> digits;
    std::optional<int> rows;
    std::optional<int> timeTarget;
    bool operator==(const GeneratorCall &) const = default;
};

// Runs the super training screen on a scripted generator that logs its requests in `calls` and
// deals drills with predictable answers. A set is dealt when the screen opens and when a category
// chip is pressed. check() answers the drill on screen and leaves the verdict up; answer() also
// moves on. Both work out the right answer from the counter label and calls.size(), so that list
// may be cleared before a screen is opened, but not while its drills are being answered.
class SuperTrainingTest : public testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        session->update([&](UserProfile &learner) {
            // Level 2 lies below the levels 7 to 10 that the categories ask for, so a request made
            // with the learner's own level would fail the comparison.
            learner.currentLevel = 2;
            learner.totalStars = 10;
            learner.totalScore = 100;
        });
    }

    // Drills whose answers are 1000·k + i + 1 for the k-th set dealt; `answerOverride`
    // replaces the first drill's answer of every set.
    SuperTrainingScreen *open(std::optional<std::int64_t> firstAnswer = {})
    {
        screen = host.push(new SuperTrainingScreen(
            *session, [this, firstAnswer](int count, int level, RuleType rule, std::optional<int> digits,
                                         std::optional<int> rows, std::optional<int> timeTarget) {
                // Logged before the answers are built, so calls.size() is already 1 for the first
                // set, whose answers run 1001, 1002 and so on.
                calls.push_back({count, level, rule, digits, rows, timeTarget});
                std::vector<QuestionModel> batch;
                for (int i = 0; i < count; ++i) {
                    QuestionModel q = testing::scriptedQuestion(1000 * static_cast<int>(calls.size()), i + 1);
                    if (i == 0 && firstAnswer) q.answer = *firstAnswer;
                    q.digits = digits.value_or(1);
                    q.rows = rows.value_or(2);
                    batch.push_back(q);
                }
                return batch;
            }));
        return screen;
    }

    [[nodiscard]] std::int64_t expectedAnswer() const
    {
        // "Drill 3 / 15" is split at the spaces; part 1 is "3", the index 2, and the answer in the
        // first set 1003. The Arabic counter has the same shape, so this works in both languages.
        // A `firstAnswer` given to open() is not taken into account here, so tests that use one
        // set the abacus themselves.
        const QString counter = host.text("drill_counter");
        const int index = counter.section(QLatin1Char(' '), 1, 1).toInt() - 1;
        return 1000 * static_cast<std::int64_t>(calls.size()) + index + 1;
    }

    // Checks the drill on screen, right or wrong; leaves it judged.
    void check(bool correct)
    {
        const std::int64_t expected = expectedAnswer();
        // One less than the right answer is wrong but still a positive value the abacus can show,
        // as the scripted answers start at 1001.
        host.setSoroban(correct ? expected : expected - 1);
        host.click("answer_button");
    }

    void answer(bool correct)
    {
        check(correct);
        // The same button first judges and then moves on. After the last drill of a set this
        // second click brings up the closing dialog.
        host.click("answer_button");
    }

    [[nodiscard]] QString storedProfile() const
    {
        StorageService::waitForPendingWrites();
        // The store is read after pending writes are done; an empty string means that no profile
        // was stored.
        return memoryStore->text(StorageService::kProfileKey).value_or(QString());
    }

    const UserProfile &profile = session->profile();
    testing::ScreenHost host;
    // A QPointer turns null when the screen is deleted, which lets a test see that it has really
    // closed.
    QPointer<SuperTrainingScreen> screen;
    std::vector<GeneratorCall> calls;
};

TEST_F(SuperTrainingTest, EachCategoryChipDealsItsOwnFixedSetRegardlessOfTheLearnersLevel)
{
    open();
    struct Case {
        const char *chip;
        const char *label;
        GeneratorCall call;
        const char *size;
    };
    // The screen opens on Speed Burst, so that category is put last; this way each press moves to
    // a different category.
    const Case cases[] = {
        {"category_chip_large_numbers", "🔢 Large Numbers (3D)", {10, 9, RuleType::grandMastery, 3, 5, 5}, "3D x 5R"},
        {"category_chip_mental_anzan_storm", "🌪️ Anzan Storm", {15, 8, RuleType::mentalAnzan, 2, 5, 2}, "2D x 5R"},
        {"category_chip_endurance_run", "🏆 Endurance Run", {25, 10, RuleType::grandMastery, 3, 6, 3}, "3D x 6R"},
        {"category_chip_speed_burst", "⚡ Speed Burst", {15, 7, RuleType::speedMultiDigit, 2, 4, 3}, "2D x 4R"},
    };
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front(), (GeneratorCall{15, 7, RuleType::speedMultiDigit, 2, 4, 3})) << "opens on Speed Burst";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chip);
        auto *chip = host.find<ChoiceChip>(c.chip);
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->text(), QString::fromUtf8(c.label));
        ASSERT_TRUE(testing::press(chip));
        EXPECT_EQ(calls.back(), c.call);
        EXPECT_EQ(host.text("drill_counter"), QStringLiteral("Drill 1 / %1").arg(c.call.count));
        EXPECT_EQ(host.text("drill_size_chip"), QString::fromUtf8(c.size));
        // The entries are compared by address, so the pressed chip has to be checked and the other
        // three unchecked.
        for (const Case &other : cases)
            EXPECT_EQ(host.find<ChoiceChip>(other.chip)->isChecked(), &other == &c) << other.chip;
    }
}

TEST_F(SuperTrainingTest, JudgingRewardsARightDrillWithTwoStarsAndTwentyFivePointsAndSavesEitherWay)
{
    struct Case {
        const char *name;
        bool correct;
        int stars;
        int score;
        const char *feedback;
        QColor color;
        std::vector<Event> sound;
    };
    // The expected 1001 is the first drill of the first set. Its note stands between two
    // left-to-right marks, U+200E, which hold its order together inside Arabic text.
    const Case cases[] = {
        {"right", true, 12, 125, "Brilliant! Great move!", AppTheme::primary, {Event::click, Event::lightHaptic}},
        {"wrong", false, 10, 100, "Almost there! Let's try together. \u200E(Expected:\u00A01001)\u200E", trainingAmber(),
         {Event::mediumHaptic}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A case starts with no stored profile, no recorded sounds and no logged calls. Clearing
        // `calls` further down is what makes the first answer 1001 again.
        memoryStore->remove(StorageService::kProfileKey);
        feedback->events.clear();
        calls.clear();
        session->update([&](UserProfile &learner) {
            learner.totalStars = 10;
            learner.totalScore = 100;
        });
        open();
        check(c.correct);

        EXPECT_EQ(profile.totalStars, c.stars);
        EXPECT_EQ(profile.totalScore, c.score);
        EXPECT_EQ(storedProfile(), QString::fromStdString(profile.toJson().dump()));
        EXPECT_EQ(feedback->events, c.sound);
        QLabel *line = host.find<QLabel>("feedback_label");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), QString::fromUtf8(c.feedback));
        // Qt applies a style sheet when a widget is polished, which may not have happened yet for
        // a label that was never painted, so the colour is read after that.
        line->ensurePolished();
        EXPECT_EQ(line->palette().color(QPalette::WindowText), c.color);
        EXPECT_EQ(host.buttonText("answer_button"), QStringLiteral("Next Step"));
        host.stack->popScreen(screen);
        testing::ScreenHost::settle();
    }
}

TEST_F(SuperTrainingTest, AWrongDrillNamesTheExpectedAnswerInEitherLanguageAcrossALanguageChange)
{
    open(4321);
    host.setSoroban(4312);
    host.click("answer_button");
    EXPECT_EQ(host.text("feedback_label"), QStringLiteral("Almost there! Let's try together. \u200E(Expected:\u00A04321)\u200E"));

    setArabic();
    screen->rebuild();
    testing::ScreenHost::settle();
    // Looked up again, since a rebuild may replace the label. The sentence now follows the new
    // language, while the note keeps the wording it had when the drill was judged.
    QLabel *line = host.find<QLabel>("feedback_label");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("أحسنت المحاولة! لنجرب الحركة معًا خطوة بخطوة. \u200E(Expected:\u00A04321)\u200E"));
    // Inside the Arabic line the English note keeps its order and its line, at every width.
    for (const int width : {600, 1280}) {
        SCOPED_TRACE(width);
        host.window.resize(width, 900);
        // The layout follows a resize through events, so these have to run before the line is
        // measured.
        QCoreApplication::processEvents();
        EXPECT_TRUE(testing::readsLeftToRightOnOneLine(line, QStringLiteral("(Expected:\u00A04321)")));
    }
    host.window.resize(600, 900);
    line->ensurePolished();
    EXPECT_EQ(line->palette().color(QPalette::WindowText), trainingAmber());
    EXPECT_EQ(host.text("active_value_label"), QStringLiteral("القيمة الحالية: 4312"));
}

TEST_F(SuperTrainingTest, AccuracyAndTheFinalTotalsCountAcrossCategories)
{
    open();
    EXPECT_EQ(host.text("accuracy_text"), QStringLiteral("Accuracy: 100%"));
    // Three right out of five give 60%.
    for (const bool correct : {true, false, true, true, false}) answer(correct);
    EXPECT_EQ(host.text("accuracy_text"), QStringLiteral("Accuracy: 60%"));

    ASSERT_TRUE(testing::press(host.find<ChoiceChip>("category_chip_large_numbers")));
    EXPECT_EQ(host.text("accuracy_text"), QStringLiteral("Accuracy: 60%")) << "a new category keeps the counts";
    EXPECT_EQ(host.text("drill_counter"), QStringLiteral("Drill 1 / 10"));
    // Nine more right answers make 12 of 15, or 80%. The dialog uses the same running counts,
    // which is why it says 15 and not the 10 drills of this set.
    for (int i = 0; i < 10; ++i) answer(i != 3);
    EXPECT_EQ(host.text("drill_counter"), QStringLiteral("Drill 10 / 10"));
    EXPECT_EQ(host.text("accuracy_text"), QStringLiteral("Accuracy: 80%"));
    EXPECT_EQ(profile.totalStars, 10 + 2 * 12);
    EXPECT_EQ(profile.totalScore, 100 + 25 * 12);

    auto *dialog = host.find<ModalDialog>("super_complete_dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Super Training Complete!"));
    EXPECT_EQ(dialog->message(), QStringLiteral("Legendary performance! You solved 12 out of 15 in Super Training!"));
    EXPECT_EQ(std::vector<Event>(feedback->events.end() - 2, feedback->events.end()),
              (std::vector<Event>{Event::click, Event::lightHaptic}));
    // The point lies in the corner of the dialog widget, outside the panel that holds its text and
    // button.
    ASSERT_TRUE(testing::pressAt(dialog, QPoint(3, 3)));
    testing::ScreenHost::settle();
    ASSERT_FALSE(screen.isNull()) << "a tap outside does not close the dialog";
    QPushButton *back = host.find<ModalDialog>("super_complete_dialog")->actionButton(QStringLiteral("back"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(shownText(back), QStringLiteral("Back"));
    back->click();
    testing::ScreenHost::settle();
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(host.stack->depth(), 1);
}

TEST_F(SuperTrainingTest, AccuracyMultipliesBeforeDividingSoAnExactHalfGoesUp)
{
    // 23 right of 40: 57.5 %, which dividing first in floating point would show as 57.
    open();
    for (int i = 0; i < 15; ++i) {
        check(i < 10);
        // The last drill is judged but not left, because another click would bring up the closing
        // dialog before the next category could be chosen.
        if (i < 14) host.click("answer_button");
    }
    ASSERT_TRUE(testing::press(host.find<ChoiceChip>("category_chip_endurance_run")));
    // Ten right before and 13 here make 23 of 40. Multiplied first, 2300 / 40 is exactly 57.5 and
    // rounds up to 58.
    for (int i = 0; i < 25; ++i) {
        check(i < 13);
        if (i < 24) host.click("answer_button");
    }
    EXPECT_EQ(host.text("accuracy_text"), QStringLiteral("Accuracy: 58%"));
    setArabic();
    host.stack->rebuildAll();
    EXPECT_EQ(host.text("accuracy_text"), QStringLiteral("نسبة الحل: 58% صح"));
}

TEST_F(SuperTrainingTest, TappingTheChosenChipAgainDealsAFreshSetFromDrillOne)
{
    open();
    answer(true);
    answer(true);
    check(false);
    // Leaves a value on the abacus, so that the check for 0 further down shows that a new set
    // clears it.
    host.setSoroban(77);
    ASSERT_EQ(host.text("drill_counter"), QStringLiteral("Drill 3 / 15"));

    ASSERT_TRUE(testing::press(host.find<ChoiceChip>("category_chip_speed_burst")));
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], calls[1]);
    EXPECT_EQ(screen->category(), SuperCategory::speedBurst);
    EXPECT_TRUE(host.find<ChoiceChip>("category_chip_speed_burst")->isChecked());
    EXPECT_EQ(host.text("drill_counter"), QStringLiteral("Drill 1 / 15"));
    EXPECT_EQ(host.text("feedback_label"), QString()) << "no verdict, its room kept";
    EXPECT_EQ(host.buttonText("answer_button"), QStringLiteral("Check Answer"));
    EXPECT_EQ(host.soroban()->abacusState().totalValue(), 0);
    EXPECT_EQ(host.text("active_value_label"), QStringLiteral("Current Value: 0"));
    // The counts survive the new deal: two right of three is 66.7%, shown as 67%.
    EXPECT_EQ(host.text("accuracy_text"), QStringLiteral("Accuracy: 67%"));
}

TEST_F(SuperTrainingTest, NineRodsHoldANineDigitAnswer)
{
    open(987654321);
    SorobanWidget *soroban = host.soroban();
    ASSERT_NE(soroban, nullptr);
    // A rod holds one decimal digit, so nine rods reach 999,999,999 and this answer uses all of
    // them.
    EXPECT_EQ(soroban->abacusState().rodCount, 9);
    host.setSoroban(987654321);
    host.click("answer_button");
    EXPECT_EQ(host.text("feedback_label"), QStringLiteral("Brilliant! Great move!"));
    EXPECT_EQ(profile.totalStars, 12);
}

TEST_F(SuperTrainingTest, SpeaksArabic)
{
    setArabic();
    open();
    QStringList shownTitles;
    // findChildren() also returns labels on hidden pages, so those are filtered out. isVisibleTo()
    // asks whether a label would show if the window did, so the window itself need not be on
    // display.
    for (QLabel *label : host.window.findChildren<QLabel *>(QStringLiteral("title_label")))
        if (label->isVisibleTo(&host.window)) shownTitles << label->text();
    EXPECT_EQ(shownTitles, QStringList{QStringLiteral("التدريب الخارق (المحترف)")});
    const std::pair<const char *, const char *> chips[] = {
        {"category_chip_speed_burst", "⚡ سباق السرعة المتفجرة"},
        {"category_chip_large_numbers", "🔢 الأرقام الضخمة (3 خانات)"},
        {"category_chip_mental_anzan_storm", "🌪️ عاصفة الأنزان الذهني"},
        {"category_chip_endurance_run", "🏆 ماراثون قوة التحمل"},
    };
    for (const auto &[name, label] : chips) EXPECT_EQ(host.find<ChoiceChip>(name)->text(), QString::fromUtf8(label));
    EXPECT_EQ(host.text("drill_counter"), QStringLiteral("المسألة 1 / 15"));
    EXPECT_EQ(host.buttonText("answer_button"), QStringLiteral("تحقق من الإجابة"));
    // The even indexes from 0 to 14 make 8 right answers, a middling score with a closing text of
    // its own.
    for (int i = 0; i < 15; ++i) answer(i % 2 == 0);
    auto *dialog = host.find<ModalDialog>("super_complete_dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("إنجاز التدريب الخارق!"));
    EXPECT_EQ(dialog->message(), QStringLiteral("محاولة جيدة! حللت 8 من إجمالي 15 في التدريب الخارق. واصل التدريب "
                                                "وسترتفع نتيجتك!"));
    EXPECT_EQ(shownText(dialog->actionButton(QStringLiteral("back"))), QStringLiteral("العودة"));
}

TEST_F(SuperTrainingTest, TheClosingTextFollowsTheScore)
{
    struct Case {
        int right;  // of the 15 speed-burst drills, the first ones
        bool arabic;
        const char *message;
    };
    // No right answer points the learner to the Practice Center, a middling score encourages, a
    // high one praises. With the 12 of 15 tested above, the praise begins somewhere between 73%
    // and 80%. The Arabic cases come last because the language is not switched back.
    const Case cases[] = {
        {0, false,
         "You solved 0 out of 15 this time. Super Training is tough: practise in the Practice Center, then come back "
         "and try again!"},
        {11, false,
         "Good effort! You solved 11 out of 15 in Super Training. Keep practising and your score will climb!"},
        {15, false, "Legendary performance! You solved 15 out of 15 in Super Training!"},
        {0, true,
         "حللت 0 من إجمالي 15 هذه المرة. التدريب الخارق صعب، فتدرّب في مركز التدريبات الشاملة ثم عُد وحاول من جديد!"},
        {15, true, "أداء أسطوري! حليت 15 من إجمالي 15 في التدريب الخارق!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.right << (c.arabic ? " ar" : " en"));
        if (c.arabic) setArabic();
        open();
        // `calls` is not cleared between cases, so the answers move on to 2001, 3001 and so on;
        // expectedAnswer() reads the same count and stays in step.
        for (int i = 0; i < 15; ++i) answer(i < c.right);
        auto *dialog = host.find<ModalDialog>("super_complete_dialog");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->message(), QString::fromUtf8(c.message));
        dialog->actionButton(QStringLiteral("back"))->click();
        testing::ScreenHost::settle();
    }
}

}  // namespace
}  // namespace tessaro
