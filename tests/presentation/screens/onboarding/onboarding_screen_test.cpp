// The first-run journey: shown on its own over an in-memory store, and once through the
// real application root, where the dashboard shows it in its place.

#include "presentation/screens/onboarding/onboarding_screen.h"

#include <QAbstractButton>
#include <QTextBoundaryFinder>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "main.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/title_bar.h"
#include "presentation/widgets/abacus/soroban_painter.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "presentation/widgets/visual_learning/abacus_anatomy_illustration.h"
#include "presentation/widgets/visual_learning/abacus_specs_and_tools_widget.h"
#include "presentation/widgets/visual_learning/finger_technique_illustration.h"
#include "support/app_test_fixture.h"
#include "support/press.h"

namespace tessaro {
namespace {

using Event = testing::RecordingFeedbackDevice::Event;

// The fixed time given to the clock override, so a finish that reads the clock has the same result
// in every run.
constexpr LocalDateTime kNow{2026, 3, 1, 14, 5, 9, 0};

// A profile part-way through a life, so that a write to any field the finish must leave
// alone shows up as a difference.
UserProfile lastingProfile()
{
    UserProfile profile;
    profile.currentLevel = 3;
    profile.currentLessonIndex = 2;
    profile.weeklyTargetDays = 4;
    profile.totalStars = 17;
    profile.totalScore = 240;
    profile.streakDays = 2;
    // These 40 minutes and the score of 7 below differ from what the finish writes (15, 20 or 25
    // minutes, and a score of 100), so a finish that forgot to store either one would be noticed.
    profile.dailyTargetMinutes = 40;
    profile.assessmentScore = 7;
    profile.unlockedBadges = {"first_lesson"};
    profile.recordMistake("7 + 5 = 11");
    profile.addPracticeResult(true, RuleType::directAddSub, 3.5);
    return profile;
}

// Runs the journey as a window of its own, without a dashboard or a navigation stack. Each test
// calls open() with a starting profile, walks the steps through the real buttons, and then reads
// the labels, the profile and the count of finish callbacks.
class OnboardingScreenTest : public testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        clock::setNowForTesting([] { return kNow; });
    }

    // The screen refers to the session and its callback captures this fixture, so it is destroyed
    // before either goes away. The wait lets deferred deletions run while the fixed clock is still
    // set.
    void TearDown() override
    {
        screen.reset();
        QTest::qWait(1);
        clock::setNowForTesting({});
        AppTest::TearDown();
    }

    // May be called several times in one test. The old screen is destroyed before the profile is
    // replaced, so it cannot react to the change, and the new one is built afterwards because it
    // takes its first answers from the profile. The callback count starts again at zero.
    void open(const UserProfile &start = UserProfile{})
    {
        screen.reset();
        setProfile(start);
        finished = 0;
        screen = std::make_unique<OnboardingScreen>(*session, [this] { ++finished; });
        screen->resize(900, 800);
        screen->show();
        QCoreApplication::processEvents();
    }

    // Searches by object name on each call and gives null when nothing matches. Hidden widgets are
    // found as well, so being found does not mean being shown. The default type serves checks that
    // ask merely whether something exists.
    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        return screen->findChild<T *>(name);
    }
    // A missing label yields a marker text with its name, so a comparison fails with a readable
    // message instead of dereferencing null.
    QString labelText(const char *name) const
    {
        auto *label = child<QLabel>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
    }
    // Both buttons are looked up at each use and not kept, so a button that is remade by a step or
    // language change is still found. The back button is null on the first step.
    QPushButton *continueButton() const { return child<QPushButton>(QStringLiteral("continue_button")); }
    QPushButton *backButton() const { return child<QPushButton>(QStringLiteral("previous_step_button")); }

    // On step 9 the same button finishes the journey, so calling this there writes the profile and
    // fires the callback.
    void next()
    {
        ASSERT_NE(continueButton(), nullptr);
        continueButton()->click();
    }
    // Walks one step at a time through the real buttons, in either direction, so the steps in
    // between are shown too. Going to step 9 stops on it and does not press the finishing button.
    void goToStep(int step)
    {
        while (screen->currentStep() < step) next();
        while (screen->currentStep() > step) backButton()->click();
        ASSERT_EQ(screen->currentStep(), step);
    }
    // Presses the chip or tile of that name on the current step.
    void choose(const QString &name)
    {
        // QAbstractButton is the common base of chips and tiles, so a single lookup serves both.
        auto *button = child<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        button->click();
    }
    // As a paste: QTest cannot type Arabic letters key by key.
    void type(const char *fieldName, const QString &text)
    {
        auto *field = child<QLineEdit>(QString::fromLatin1(fieldName));
        ASSERT_NE(field, nullptr) << fieldName;
        // With everything selected, insert() replaces the pre-filled text. An empty text therefore
        // clears the field.
        field->selectAll();
        field->insert(text);
    }
    // Gives false for a missing button as well as for an unchecked one; a true result proves both
    // that it exists and that it is chosen.
    [[nodiscard]] bool checked(const QString &name) const
    {
        auto *button = child<QAbstractButton>(name);
        return button && button->isChecked();
    }

    // Bound before SetUp runs and valid for as long as the session keeps the same profile object,
    // so it shows whatever the screen writes without being fetched again.
    const UserProfile &profile = session->profile();
    std::unique_ptr<OnboardingScreen> screen;
    int finished = 0;
};

// The ages sit on both sides of each change: 5 and 6, then 8 and 9. From 9 on the two numbers
// part: 25 minutes are stored while the plan shows 20. They must not be merged into one function.
TEST(OnboardingMinutes, StoredTargetAndPlanTimeFollowTheAge)
{
    struct Row {
        int age;
        int stored;
        int shown;
    };
    for (const Row row : {Row{5, 15, 15}, Row{6, 20, 20}, Row{8, 20, 20}, Row{9, 25, 20}, Row{14, 25, 20}}) {
        SCOPED_TRACE(row.age);
        EXPECT_EQ(onboardingDailyTargetMinutes(row.age), row.stored);
        EXPECT_EQ(onboardingPlanMinutes(row.age), row.shown);
    }
}

TEST_F(OnboardingScreenTest, FinishWritesExactlyTheAnswersSavesPlaysLevelUpAndCallsOnFinishedOnce)
{
    struct Case {
        int age;
        AbacusExperience experience;
        const char *experienceName;
        const char *teacherTyped;
        const char *studentTyped;
        const char *teacherStored;
        const char *studentStored;
        const char *planCoach;
        const char *planStudent;
        const char *planDaily;
        int storedDaily;
    };
    // The typed names cover blanks and tabs around a name, an empty field and a field of blanks.
    // Names are stored trimmed, so "  Ms. Hana  " becomes "Ms. Hana", and a blank one is stored
    // empty while the plan shows Coach or Student in its place. Age 9 has 20 minutes in the plan
    // but 25 in the profile.
    const Case cases[] = {
        {5, AbacusExperience::noExperience, "noExperience", "  Ms. Hana  ", "\t Lina ", "Ms. Hana", "Lina",
         "Ms. Hana", "Lina", "15 Minutes", 15},
        {6, AbacusExperience::beginner, "beginner", "", "   ", "", "", "Coach", "Student", "20 Minutes", 20},
        {8, AbacusExperience::intermediate, "intermediate", "Omar", "", "Omar", "", "Omar", "Student", "20 Minutes",
         20},
        {9, AbacusExperience::experienced, "experienced", " ", "Zaid ", "", "Zaid", "Coach", "Zaid", "20 Minutes", 25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.age);
        UserProfile start = lastingProfile();
        // The opposite of what the finish must store.
        start.fullGuidedModeEnabled = c.experience != AbacusExperience::noExperience;
        open(start);
        // Drops whatever earlier cases left behind. From here on the list records the whole walk,
        // so the comparison at the end also shows that the chips, the tile and the earlier
        // Continue presses play nothing.
        feedback->events.clear();

        goToStep(2);
        type("teacher_name_field", QString::fromUtf8(c.teacherTyped));
        choose(QStringLiteral("role_chip_teacher"));
        choose(QStringLiteral("experience_chip_") + QLatin1String(c.experienceName));
        next();
        type("student_name_field", QString::fromUtf8(c.studentTyped));
        next();
        choose(QStringLiteral("age_chip_%1").arg(c.age));
        next();
        choose(QStringLiteral("familiarity_tile_previousTraining"));
        next();
        ASSERT_EQ(screen->currentStep(), 6);
        EXPECT_EQ(labelText("plan_coach_value"), QString::fromUtf8(c.planCoach));
        EXPECT_EQ(labelText("plan_student_value"), QString::fromUtf8(c.planStudent));
        EXPECT_EQ(labelText("plan_age_value"), QStringLiteral("%1 Years").arg(c.age));
        EXPECT_EQ(labelText("plan_daily_value"), QString::fromUtf8(c.planDaily));
        goToStep(9);
        // The answers live in the screen until the finish. The whole profile is compared, so an
        // early write to any field would be caught.
        EXPECT_EQ(profile, start) << "nothing is written before the last button";
        EXPECT_EQ(finished, 0);

        next();

        // Starts from the profile the journey was opened with and changes just what the finish may
        // write. Comparing all of it then proves that stars, streak, badges, mistakes and level
        // are left alone. A new field written by the finish has to be added here.
        UserProfile expected = start;
        expected.teacherName = c.teacherStored;
        expected.studentName = c.studentStored;
        expected.teacherRole = TeacherRole::teacher;
        expected.teacherExperience = c.experience;
        expected.fullGuidedModeEnabled = c.experience == AbacusExperience::noExperience;
        expected.studentAge = c.age;
        expected.studentFamiliarity = StudentAbacusFamiliarity::previousTraining;
        expected.assessmentScore = 100;
        expected.hasCompletedOnboarding = true;
        expected.dailyTargetMinutes = c.storedDaily;
        EXPECT_EQ(profile, expected);
        EXPECT_EQ(profile.currentLevel, 3) << "the familiarity answer moves no level";
        // Reads the profile back from storage, which shows that the finish saved it and did not
        // merely change the copy in memory.
        EXPECT_EQ(StorageService::loadProfile(), profile);
        EXPECT_EQ(feedback->events, (std::vector<Event>{Event::click, Event::lightHaptic})) << "levelUp";
        EXPECT_EQ(finished, 1);
    }
}

// Each answer is looked for on its own step and then again after the finish. This guards against a
// step that shows the stored value but writes a default when the learner does not touch it.
TEST_F(OnboardingScreenTest, AnswersArePrefilledFromTheProfile)
{
    UserProfile start;
    start.teacherName = "Mona";
    start.studentName = "Lina";
    start.teacherRole = TeacherRole::selfLearner;
    start.teacherExperience = AbacusExperience::intermediate;
    start.studentAge = 11;
    start.studentFamiliarity = StudentAbacusFamiliarity::knowsLittle;
    open(start);

    goToStep(2);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("teacher_name_field"))->text(), QStringLiteral("Mona"));
    EXPECT_TRUE(checked(QStringLiteral("role_chip_selfLearner")));
    EXPECT_FALSE(checked(QStringLiteral("role_chip_parent")));
    EXPECT_TRUE(checked(QStringLiteral("experience_chip_intermediate")));
    goToStep(3);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("student_name_field"))->text(), QStringLiteral("Lina"));
    goToStep(4);
    EXPECT_TRUE(checked(QStringLiteral("age_chip_11")));
    goToStep(5);
    EXPECT_TRUE(checked(QStringLiteral("familiarity_tile_knowsLittle")));
    EXPECT_FALSE(checked(QStringLiteral("familiarity_tile_fromZero")));
    goToStep(6);
    EXPECT_EQ(labelText("plan_coach_value"), QStringLiteral("Mona"));
    EXPECT_EQ(labelText("plan_student_value"), QStringLiteral("Lina"));

    // Finishing at once keeps every pre-filled answer.
    goToStep(9);
    next();
    EXPECT_EQ(profile.teacherName, "Mona");
    EXPECT_EQ(profile.teacherRole, TeacherRole::selfLearner);
    EXPECT_EQ(profile.teacherExperience, AbacusExperience::intermediate);
    EXPECT_FALSE(profile.fullGuidedModeEnabled);
    EXPECT_EQ(profile.studentAge, 11);
    // Not pre-filled but derived at the finish: age 11 falls in the group from 9 up, which stores
    // 25.
    EXPECT_EQ(profile.dailyTargetMinutes, 25);
    EXPECT_EQ(profile.studentFamiliarity, StudentAbacusFamiliarity::knowsLittle);
}

TEST_F(OnboardingScreenTest, BackAndContinueWalkTheNineStepsInBothLanguages)
{
    struct Language {
        bool arabic;
        const char *stepWord;
        const char *titles[9];
        const char *continueText;
        const char *beginText;
        const char *backText;
    };
    const Language languages[] = {
        {false,
         "Step",
         {"Welcome", "Teacher Profile", "Student Profile", "Student Age", "Abacus Familiarity", "Personalized Plan",
          "Teacher Preparation", "Meet the Abacus", "Ready to Start"},
         "Continue",
         "Begin Learning 🚀",
         "Back"},
        {true,
         "الخطوة",
         {"مرحبًا بك", "ملف المعلم", "ملف الطالب", "عمر الطالب", "الخبرة السابقة", "الخطة المخصصة", "تجهيز المعلم",
          "التعرف على العداد", "الانطلاق"},
         "التالي",
         "انطلاق المنهج 🚀",
         "السابق"},
    };
    // Arabic is switched on in its round and not switched off again, so the Arabic entry has to
    // stay last in the table.
    for (const Language &language : languages) {
        SCOPED_TRACE(language.stepWord);
        if (language.arabic) setArabic();
        open();
        // Checks everything that depends on the step number: counter, title, progress bar and both
        // buttons. Titles count from 0, so step 1 reads entry 0. An ASSERT in here leaves the
        // lambda alone, not the whole test.
        const auto expectStep = [&](int step) {
            SCOPED_TRACE(step);
            EXPECT_EQ(screen->currentStep(), step);
            EXPECT_EQ(labelText("step_counter_label"),
                      QString::fromUtf8(language.stepWord) + QStringLiteral(" %1 / 9").arg(step));
            EXPECT_EQ(labelText("step_title_label"), QString::fromUtf8(language.titles[step - 1]));
            auto *progress = child<QProgressBar>(QStringLiteral("step_progress"));
            ASSERT_NE(progress, nullptr);
            EXPECT_EQ(progress->value(), step);
            EXPECT_EQ(progress->maximum(), 9);
            ASSERT_NE(continueButton(), nullptr);
            EXPECT_EQ(shownText(continueButton()),
                      QString::fromUtf8(step == 9 ? language.beginText : language.continueText));
            if (step == 1) {
                EXPECT_EQ(backButton(), nullptr) << "no Back on the first step";
            } else {
                ASSERT_NE(backButton(), nullptr);
                EXPECT_EQ(shownText(backButton()), QString::fromUtf8(language.backText));
            }
        };
        expectStep(1);
        for (int step = 2; step <= 9; ++step) {
            next();
            expectStep(step);
        }
        // The loop before ended on step 9, so the first Back must lead to 8. Every step but the
        // last is thus checked in both directions, which would reveal a step that keeps something
        // from the one shown before it.
        for (int step = 8; step >= 1; --step) {
            backButton()->click();
            expectStep(step);
        }
        // Step 9 was reached but its button was not pressed, so nothing may count as finished.
        EXPECT_EQ(finished, 0);
        EXPECT_FALSE(profile.hasCompletedOnboarding);
    }
}

TEST_F(OnboardingScreenTest, EmbeddedTitleBarHasTheJourneyTitleAndNoBackArrow)
{
    open();
    auto *titleBar = child<TitleBar>(QStringLiteral("title_bar"));
    ASSERT_NE(titleBar, nullptr);
    EXPECT_EQ(titleBar->title(), QStringLiteral("Teacher & Student Setup Journey"));
    // isVisibleTo asks whether the arrow would show if the screen did, so the answer does not
    // depend on the window itself being on display.
    EXPECT_FALSE(titleBar->backButton()->isVisibleTo(screen.get()));
    auto *language = child<QToolButton>(QStringLiteral("language_button"));
    EXPECT_EQ(language->text(), QStringLiteral("العربية"));
    // The globe is an icon beside the name, not a character of it.
    EXPECT_EQ(language->property("iconGlyph").toString(), QStringLiteral("🌐"));
    EXPECT_EQ(language->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

// How far a widget starts from the screen's leading edge: the left in English, the right
// in Arabic.
int leadingInset(const QWidget *widget, const QWidget *screen)
{
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1. In a screen 900
    // wide, a widget whose last pixel is 883 has an inset of 900 - 1 - 883 = 16 from the right,
    // the same as one that starts at x = 16 on the left.
    const QRect at(widget->mapTo(screen, QPoint(0, 0)), widget->size());
    return screen->layoutDirection() == Qt::RightToLeft ? screen->width() - 1 - at.right() : at.left();
}

TEST_F(OnboardingScreenTest, TheTitleStartsWhereThePageDoesInBothLanguages)
{
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "Arabic" : "English");
        if (arabic) setArabic();
        open();
        auto *title = child<TitleBar>(QStringLiteral("title_bar"))->findChild<QLabel *>(QStringLiteral("title_label"));
        auto *step = child<QLabel>(QStringLiteral("step_counter_label"));
        ASSERT_TRUE(title && step);
        ASSERT_TRUE(title->isVisibleTo(screen.get()));
        EXPECT_EQ(screen->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
        // Without a back arrow the title would otherwise sit against the window's edge.
        EXPECT_EQ(leadingInset(title, screen.get()), TitleBar::kBareTitleInset);
        // Ties the title to the page's own text. Changing the title inset without the page margin,
        // or the other way round, breaks this line.
        EXPECT_EQ(leadingInset(title, screen.get()), leadingInset(step, screen.get()));
    }
}

TEST_F(OnboardingScreenTest, GuidedModeNoteShowsOnlyWhileNoExperienceIsChosen)
{
    open();
    goToStep(2);
    struct Row {
        const char *chip;
        bool note;
    };
    // The order switches the note off, on, off and on again, so it has to vanish and return and
    // not just appear once. The last row leaves it showing, because its text is read right after
    // the loop.
    for (const Row row : {Row{"experience_chip_beginner", false}, Row{"experience_chip_noExperience", true},
                          Row{"experience_chip_intermediate", false}, Row{"experience_chip_experienced", false},
                          Row{"experience_chip_noExperience", true}}) {
        SCOPED_TRACE(row.chip);
        choose(QString::fromLatin1(row.chip));
        EXPECT_TRUE(checked(QString::fromLatin1(row.chip)));
        // While the note does not apply, its widget must not exist at all; a hidden one would
        // still be found and fail this check.
        EXPECT_EQ(child(QStringLiteral("guided_mode_note")) != nullptr, row.note);
    }
    EXPECT_EQ(labelText("guided_mode_text"), QStringLiteral("Enabled: Full Guided Teaching Mode — we will script "
                                                            "exactly what to demonstrate and say!"));
    // Switches the language while the note is up. The Arabic text still has to carry the English
    // name of the mode in brackets.
    child<QToolButton>(QStringLiteral("language_button"))->click();
    const QString arabic = labelText("guided_mode_text");
    EXPECT_TRUE(arabic.contains(QStringLiteral("(Full Guided Teaching Mode)"))) << arabic.toStdString();
    EXPECT_TRUE(arabic.contains(QLatin1Char('"'))) << "the mode is named in quotation marks";

    // Taking back the choice that enabled guided mode must also clear the stored flag, even though
    // the mode was on earlier in the same walk.
    choose(QStringLiteral("experience_chip_beginner"));
    goToStep(9);
    next();
    EXPECT_FALSE(profile.fullGuidedModeEnabled);
}

TEST_F(OnboardingScreenTest, AgeInfoBoxSpeaksOfTheChosenAge)
{
    struct Case {
        bool arabic;
        int age;
        const char *title;
        const char *text;
        bool green;
    };
    const Case cases[] = {
        {false, 5, "Optimized for Age 5 (Early Foundation)",
         "Simple visual UI, big tactile buttons, 15-min sessions, and encouraging guidance.", true},
        {false, 9, "Optimized for Age 9", "Progressive 20-25 min sessions with advanced speed drills.", false},
        {true, 5, "تخصيص كامل لعمر 5 سنوات (تأسيس مبكر)",
         "واجهة بسيطة بأزرار كبيرة، صور مرئية واضحة، جلسات قصيرة 15 دقيقة، وتكرار تشجيعي.", true},
        {true, 9, "تخصيص مدرسي متقدم (عمر 9 سنة)", "جلسات تدريبية متدرجة 20-25 دقيقة مع مؤشرات سرعة متقدمة.", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.age) + (c.arabic ? " ar" : " en"));
        if (c.arabic) setArabic();
        UserProfile start;
        // Starts from an age that no case picks, so each choice is a real change and the old chip
        // can be seen to lose its mark.
        start.studentAge = 12;
        open(start);
        goToStep(4);
        choose(QStringLiteral("age_chip_%1").arg(c.age));
        EXPECT_TRUE(checked(QStringLiteral("age_chip_%1").arg(c.age)));
        EXPECT_FALSE(checked(QStringLiteral("age_chip_12")));
        EXPECT_EQ(labelText("age_info_title"), QString::fromUtf8(c.title));
        EXPECT_EQ(labelText("age_info_text"), QString::fromUtf8(c.text));
        auto *box = child<Card>(QStringLiteral("age_info_box"));
        ASSERT_NE(box, nullptr);
        // Both sides are yes-or-no values: age 5 needs exactly this green, and age 9 may have any
        // other background.
        EXPECT_EQ(box->background() == QColor(0xE8, 0xF5, 0xE9), c.green);
        auto *chip = child<QAbstractButton>(QStringLiteral("age_chip_%1").arg(c.age));
        EXPECT_EQ(chip->text(), QStringLiteral("%1").arg(c.age) + (c.arabic ? QStringLiteral(" سنوات")
                                                                             : QStringLiteral(" Years")));
    }
}

TEST_F(OnboardingScreenTest, PlanRowsInBothLanguages)
{
    struct Case {
        bool arabic;
        const char *labels[6];
        const char *values[6];
    };
    const Case cases[] = {
        {false,
         {"Coach", "Student", "Age", "Starting Point", "Recommended Daily Time", "Weekly Schedule"},
         {"Coach", "Student", "9 Years", "Level 1: Foundation", "20 Minutes", "5 Days per week"}},
        {true,
         {"المعلم المشرف", "الطالب البطل", "عمر الطالب", "نقطة الانطلاق", "مدة التدريب اليومية", "الجدول الأسبوعي"},
         {"المدرب", "دارس جديد", "9 سنوات", "المستوى 1: التأسيس الشامل", "20 دقيقة", "5 أيام أسبوعيًا"}},
    };
    // Each row has two labels whose object names are this base plus "_label" or "_value". The
    // order must match the labels and values in the table above.
    const char *rows[] = {"plan_coach", "plan_student", "plan_age", "plan_start", "plan_daily", "plan_weekly"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arabic ? "ar" : "en");
        if (c.arabic) setArabic();
        UserProfile start;
        // Age 9 is where the plan and the profile differ: the daily row reads 20 minutes, while
        // the finish stores 25.
        start.studentAge = 9;
        open(start);
        goToStep(6);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(rows[i]);
            EXPECT_EQ(labelText((std::string(rows[i]) + "_label").c_str()), QString::fromUtf8(c.labels[i]));
            EXPECT_EQ(labelText((std::string(rows[i]) + "_value").c_str()), QString::fromUtf8(c.values[i]));
        }
        goToStep(9);
        next();
        EXPECT_EQ(profile.teacherName, "") << "an empty name is stored empty, not as the plan's word";
        EXPECT_EQ(profile.studentName, "");
        EXPECT_EQ(profile.dailyTargetMinutes, 25);
    }
}

TEST_F(OnboardingScreenTest, LanguageToggleKeepsTheStepTheTypedNamesAndTheChoices)
{
    open();
    goToStep(2);
    // The address is kept so that, after the language switch, the test can tell the original field
    // from a new one with the same name and text.
    QLineEdit *teacherField = child<QLineEdit>(QStringLiteral("teacher_name_field"));
    type("teacher_name_field", QStringLiteral("Hana"));
    choose(QStringLiteral("role_chip_selfLearner"));
    choose(QStringLiteral("experience_chip_beginner"));
    next();
    QLineEdit *studentField = child<QLineEdit>(QStringLiteral("student_name_field"));
    type("student_name_field", QStringLiteral("سارة"));
    next();
    choose(QStringLiteral("age_chip_9"));
    next();
    choose(QStringLiteral("familiarity_tile_knowsLittle"));
    // Steps back from 5 to 4, so at the moment of the switch the familiarity choice belongs to a
    // step that is not shown. It must survive all the same, as must the names typed on steps 2 and
    // 3.
    backButton()->click();
    ASSERT_EQ(screen->currentStep(), 4);

    child<QToolButton>(QStringLiteral("language_button"))->click();

    EXPECT_EQ(AppLocale::currentLocale(), QStringLiteral("ar"));
    // The language is stored at the press itself, unlike the answers, which wait for the finish.
    EXPECT_EQ(StorageService::getLanguage(), QStringLiteral("ar"));
    EXPECT_EQ(screen->currentStep(), 4);
    EXPECT_EQ(labelText("step_counter_label"), QStringLiteral("الخطوة 4 / 9"));
    EXPECT_EQ(labelText("step_title_label"), QStringLiteral("عمر الطالب"));
    EXPECT_EQ(labelText("step_heading"), QStringLiteral("كم عمر الطفل؟ (تحديد إلزامي)"));
    EXPECT_EQ(child<TitleBar>(QStringLiteral("title_bar"))->title(), QStringLiteral("رحلة إعداد المعلم والطفل"));
    EXPECT_EQ(child<QToolButton>(QStringLiteral("language_button"))->text(), QStringLiteral("English"));
    EXPECT_EQ(shownText(continueButton()), QStringLiteral("التالي"));
    EXPECT_TRUE(checked(QStringLiteral("age_chip_9")));
    EXPECT_EQ(labelText("age_info_title"), QStringLiteral("تخصيص مدرسي متقدم (عمر 9 سنة)"));

    goToStep(2);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("teacher_name_field")), teacherField) << "the same field, moved";
    EXPECT_EQ(teacherField->text(), QStringLiteral("Hana"));
    EXPECT_TRUE(checked(QStringLiteral("role_chip_selfLearner")));
    EXPECT_TRUE(checked(QStringLiteral("experience_chip_beginner")));
    goToStep(3);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("student_name_field")), studentField);
    EXPECT_EQ(studentField->text(), QStringLiteral("سارة"));
    goToStep(5);
    EXPECT_TRUE(checked(QStringLiteral("familiarity_tile_knowsLittle")));

    // And back: the stored code follows what is shown.
    child<QToolButton>(QStringLiteral("language_button"))->click();
    EXPECT_EQ(StorageService::getLanguage(), QStringLiteral("en"));
    EXPECT_EQ(labelText("step_title_label"), QStringLiteral("Abacus Familiarity"));
    EXPECT_EQ(screen->currentStep(), 5);
}

TEST_F(OnboardingScreenTest, MeetTheAbacusSorobanReportsItsValueAndIsNeverMadeAgain)
{
    open();
    goToStep(8);
    auto *soroban = child<SorobanWidget>(QStringLiteral("soroban"));
    ASSERT_NE(soroban, nullptr);
    EXPECT_TRUE(soroban->isInteractive());
    // Kept as a reference for the whole test, across the language switch and the walk back, which
    // works just because the widget is not made again.
    AbacusState &state = soroban->abacusState();
    EXPECT_EQ(state.rodCount, 5);
    // With five rods counted from 0 on the left, the units rod is the last one, so rod 3 holds the
    // tens.
    EXPECT_EQ(state.unitRodIndex, 4);
    EXPECT_EQ(state.totalValue(), 0);
    QCoreApplication::processEvents();
    ASSERT_GE(soroban->height(), 245);
    // Attached after the opening checks, so its count covers the taps alone.
    QSignalSpy reports(soroban, &SorobanWidget::valueChanged);

    // Turns a rod number and a height into a widget point through the same geometry functions the
    // drawing code offers. The area is computed afresh for each tap, because the widget may have
    // another size after the language switch. The height is measured from the top of the drawing
    // area, not of the widget.
    const auto tap = [&](int rod, qreal y) {
        const QRectF area = sorobanDrawingArea(QRectF(soroban->rect()));
        const SorobanGeometry geometry = sorobanGeometry(state, area.size());
        const QPoint point(qRound(area.left() + geometry.rodCenters[std::size_t(rod)]), qRound(area.top() + y));
        EXPECT_TRUE(testing::pressAt(soroban, point));
    };
    tap(4, 20);                              // the upper bead of the units rod
    tap(3, SorobanMetrics::beamBottom + 6);  // the top lower bead of the tens rod
    // The upper bead on the units rod counts 5 and one lower bead on the tens rod counts 10, which
    // makes 15. The signal carries the running total, so the two reports are 5 and 15, not 5 and
    // 10.
    EXPECT_EQ(state.totalValue(), 15);
    ASSERT_EQ(reports.count(), 2);
    EXPECT_EQ(reports.at(0).at(0).toLongLong(), 5);
    EXPECT_EQ(reports.at(1).at(0).toLongLong(), 15);
    EXPECT_EQ(child<SorobanWidget>(QStringLiteral("soroban")), soroban) << "a tap recreates nothing";
    EXPECT_EQ(std::count(feedback->events.begin(), feedback->events.end(), Event::click), 2);

    // A language switch and a walk away and back keep the very widget and its beads.
    child<QToolButton>(QStringLiteral("language_button"))->click();
    EXPECT_EQ(child<SorobanWidget>(QStringLiteral("soroban")), soroban);
    backButton()->click();
    EXPECT_FALSE(soroban->isVisibleTo(screen.get())) << "only on step 8";
    next();
    EXPECT_TRUE(soroban->isVisibleTo(screen.get()));
    EXPECT_EQ(child<SorobanWidget>(QStringLiteral("soroban")), soroban);
    EXPECT_EQ(soroban->abacusState().totalValue(), 15);
    // The abacus keeps its direction in Arabic. Mirrored, the units rod would change sides and the
    // number would read backwards.
    EXPECT_EQ(soroban->layoutDirection(), Qt::LeftToRight);
    // The same bead tapped again goes back and takes its 5 off: 15 becomes 10. It also shows that
    // the beads still answer after the switch and the walk.
    tap(4, 20);
    EXPECT_EQ(state.totalValue(), 10);
    EXPECT_FALSE(profile.hasCompletedOnboarding) << "the beads are never stored";
}

TEST_F(OnboardingScreenTest, TeachingPanelsAndTheWelcomeShowWhereThePartPutsThem)
{
    open();
    EXPECT_NE(child(QStringLiteral("app_logo")), nullptr);
    EXPECT_EQ(labelText("app_title_label"), QStringLiteral("TESSARO Lumora"));
    EXPECT_EQ(labelText("welcome_box_title"), QStringLiteral("Complete Educational Leadership System:"));
    EXPECT_EQ(labelText("welcome_bullet_4"),
              QStringLiteral("100% Offline-first, ultra-lightweight, high-speed standalone application."));
    // The panels are searched by type. Those of another step must be missing altogether, not
    // hidden, so steps 7 and 8 each check for what they have and for what they must not have.
    goToStep(7);
    EXPECT_NE(screen->findChild<AbacusSpecsAndToolsWidget *>(), nullptr);
    EXPECT_NE(screen->findChild<FingerTechniqueIllustration *>(), nullptr);
    EXPECT_EQ(screen->findChild<AbacusAnatomyIllustration *>(), nullptr);
    next();
    EXPECT_NE(screen->findChild<AbacusAnatomyIllustration *>(), nullptr);
    EXPECT_EQ(screen->findChild<FingerTechniqueIllustration *>(), nullptr);
    EXPECT_EQ(labelText("try_abacus_title"), QStringLiteral("Try moving the beads interactively:"));
    next();
    EXPECT_EQ(labelText("step_heading"), QStringLiteral("Everything is Ready to Launch!"));
}

// Through the real root: the dashboard shows the journey in its place on a first start.
class OnboardingInDashboardTest : public testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Start-up installs the theme app-wide; put the test process's look back afterwards.
        _styleSheet = qApp->styleSheet();
        _palette = QApplication::palette();
    }

    // The application goes first, while its own style is still installed. The saved style sheet
    // and palette are then put back, because both belong to the process and would otherwise reach
    // the tests that follow.
    void TearDown() override
    {
        root.reset();
        QTest::qWait(1);
        qApp->setStyleSheet(_styleSheet);
        QApplication::setPalette(_palette);
        AppTest::TearDown();
    }

    std::unique_ptr<TessaroLumoraApp> root;

private:
    QString _styleSheet;
    QPalette _palette;
};

TEST_F(OnboardingInDashboardTest, LanguageSwitchOnStepFourKeepsTheJourneyAndTurnsItRightToLeft)
{
    // The raw pointer from the start-up call is handed straight to the unique_ptr, so the test
    // owns the whole application and TearDown can destroy it.
    root.reset(startApplication());
    ASSERT_NE(root, nullptr);
    root->resize(600, 900);
    root->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    // The QPointer turns null if the dashboard deletes the journey during its rebuild, which is
    // what the check after the language switch looks at.
    QPointer<OnboardingScreen> onboarding = root->findChild<OnboardingScreen *>();
    ASSERT_FALSE(onboarding.isNull());
    // Looks the button up at each call, so one that is remade by the language switch is found in
    // its new form.
    const auto button = [&](const char *name) {
        return onboarding->findChild<QAbstractButton *>(QString::fromLatin1(name));
    };
    // Three presses lead from step 1 to step 4, where the age chips are.
    for (int i = 0; i < 3; ++i) button("continue_button")->click();
    button("age_chip_9")->click();
    ASSERT_EQ(onboarding->currentStep(), 4);

    button("language_button")->click();
    // Runs the event loop, so a posted rebuild and any deferred deletion have happened before the
    // journey is checked for survival.
    QTest::qWait(1);

    ASSERT_FALSE(onboarding.isNull()) << "the dashboard keeps the journey across rebuilds";
    // Rules out a second journey built beside the first one or in its place: the one found under
    // the root must be the same object.
    EXPECT_EQ(root->findChild<OnboardingScreen *>(), onboarding.data());
    EXPECT_EQ(onboarding->currentStep(), 4);
    EXPECT_EQ(onboarding->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(StorageService::getLanguage(), QStringLiteral("ar"));
    EXPECT_TRUE(button("age_chip_9")->isChecked());
    EXPECT_EQ(onboarding->findChild<QLabel *>(QStringLiteral("step_title_label"))->text(),
              QStringLiteral("عمر الطالب"));
    auto *titleBar = onboarding->findChild<TitleBar *>(QStringLiteral("title_bar"));
    EXPECT_FALSE(titleBar->backButton()->isVisible()) << "shown in place, nothing to go back to";
    // The journey is part of the dashboard and not pushed on top of it, so the stack holds a
    // single screen.
    EXPECT_EQ(root->navigationStack()->depth(), 1);
    EXPECT_FALSE(root->profile().hasCompletedOnboarding);
}

}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {

// Each role's picture is one emoji: the person and what they do joined into one sign, not
// a person beside a school or a cap.
TEST_F(OnboardingScreenTest, EachRoleChipBeginsWithOneJoinedPicture)
{
    open();
    goToStep(2);
    for (const char *role : {"teacher", "parent", "selfLearner"}) {
        SCOPED_TRACE(role);
        auto *chip = screen->findChild<QAbstractButton *>(QStringLiteral("role_chip_") + QLatin1String(role));
        ASSERT_NE(chip, nullptr);
        const QString text = chip->text();
        // A grapheme is what a reader sees as one sign, however many code units it takes. Two
        // emoji of two UTF-16 units each with a joiner between them take five units but form one
        // grapheme.
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        const qsizetype firstEnd = graphemes.toNextBoundary();
        const QString picture = text.left(firstEnd);
        // U+200D is the zero-width joiner that binds emoji into one. Two separate pictures would
        // end the first grapheme after the person, with no joiner in it. The space checked next
        // shows that no second picture follows directly.
        EXPECT_TRUE(picture.contains(QChar(0x200D))) << picture.toStdString();
        EXPECT_EQ(text.mid(firstEnd, 1), QStringLiteral(" "));
    }
}

}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {

// From the keyboard alone: each step opens with the focus on its first field, or on
// Continue when it has none, so Enter (or typing) is the first thing that works.
TEST_F(OnboardingScreenTest, EachStepStartsWithTheKeyboardOnItsFirstFieldOrOnContinue)
{
    open();
    // Qt reports a focus widget only for the active window, so the screen is made active and the
    // events are handled before the focus is read.
    screen->activateWindow();
    QApplication::setActiveWindow(screen.get());
    QCoreApplication::processEvents();
    ASSERT_EQ(screen->currentStep(), 1);
    EXPECT_EQ(QApplication::focusWidget(), continueButton()) << testing::describeWidget(QApplication::focusWidget());
    // The key goes to whatever holds the focus and not to the Continue button by name, so the step
    // changes only if the focus really allows it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(screen->currentStep(), 2);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(QStringLiteral("teacher_name_field")))
        << testing::describeWidget(QApplication::focusWidget());
}

}  // namespace
}  // namespace tessaro
