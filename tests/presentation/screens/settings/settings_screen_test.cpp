// The settings screen, driven through the real application root: opened from the
// dashboard's settings button, over an in-memory store.

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

#include "main.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/message_bar.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/toggle_switch.h"
#include "presentation/screens/onboarding/onboarding_screen.h"
#include "presentation/screens/settings/settings_screen.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "support/app_test_fixture.h"
#include "support/press.h"

namespace tessaro {
namespace {

using Event = testing::RecordingFeedbackDevice::Event;

// Fixing the moment makes time-dependent defaults repeatable: a UserProfile built in a test body
// compares equal to one the application reset a moment earlier.
constexpr LocalDateTime kNow{2025, 3, 1, 14, 5, 9, 0};

// A learner with something to lose in every area the tests look at: a name, progress counters, a
// practice result and a recorded mistake. The tests rely on the literal name "Lina" as the value
// that must survive unsaved edits.
UserProfile learnerWithHistory()
{
    UserProfile profile;
    profile.studentName = "Lina";
    profile.studentAge = 8;
    profile.teacherName = "Ms. Hana";
    profile.teacherRole = TeacherRole::teacher;
    // With this flag false the dashboard shows the first-run setup, which has no settings button,
    // so openSettings() would return null.
    profile.hasCompletedOnboarding = true;
    profile.currentLevel = 4;
    profile.currentLessonIndex = 2;
    profile.totalStars = 30;
    profile.streakDays = 6;
    profile.unlockedBadges = {"first_lesson"};
    profile.addPracticeResult(true, RuleType::smallFriendAdd, 3.0);
    profile.recordMistake("7 + 5 = 11");
    return profile;
}

// Prepares the clock and the stored profile before each test, but leaves start() to the test body
// so that a test can first change the language or sound setting that start-up will read. The
// application look and the clock are process-wide, so both are put back in TearDown().
class SettingsScreenTest : public testing::AppTest {
protected:
    // The order matters: the clock is fixed before learnerWithHistory() builds its profile, and
    // the profile is stored before a test calls start(), which loads it.
    void SetUp() override
    {
        AppTest::SetUp();
        clock::setNowForTesting([] { return kNow; });
        // Start-up installs the theme app-wide; put the test process's look back afterwards.
        _styleSheet = qApp->styleSheet();
        _palette = QApplication::palette();
        StorageService::saveProfile(learnerWithHistory());
    }

    // Widgets go first, then one short pass of the event loop lets deferred deletions finish, and
    // only then is the old look restored, so that no screen is restyled on its way out. The base
    // class comes last, mirroring SetUp().
    void TearDown() override
    {
        root.reset();
        QTest::qWait(1);
        qApp->setStyleSheet(_styleSheet);
        QApplication::setPalette(_palette);
        clock::setNowForTesting({});
        AppTest::TearDown();
    }

    // A start-up over the test store, exactly as the host runs it.
    void start()
    {
        // The argument is evaluated first, so on a repeated call the new root exists before the
        // old one is destroyed. Tests that imitate a real restart therefore call root.reset() and
        // settle() themselves beforehand.
        root.reset(startApplication());
        // A failed ASSERT in this helper returns from start() only; the calling test carries on.
        ASSERT_NE(root, nullptr);
        root->resize(600, 900);
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    }

    // Opens settings the way the user does, from the dashboard's title bar.
    SettingsScreen *openSettings()
    {
        // Looked up under the top screen only, so this works while the dashboard is on top and
        // yields null when the dashboard shows the first-run setup.
        auto *gear = stack()->top()->findChild<QToolButton *>(QStringLiteral("settings_button"));
        if (!gear) return nullptr;
        gear->click();
        // click() runs its handlers before returning, so the pushed screen is expected on top
        // already. If something else is there, the cast gives null and the caller's check fails.
        return qobject_cast<SettingsScreen *>(stack()->top());
    }

    NavigationStack *stack() const { return root->navigationStack(); }

    // The default type suits push buttons; other widgets need their type spelled out, because
    // findChild matches both type and object name. A null screen or a missing widget gives null,
    // which callers that chain a call straight onto the result do not test for.
    template <typename T = QPushButton>
    static T *child(QWidget *screen, const char *name)
    {
        return screen ? screen->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }

    static void typeName(QWidget *screen, const QString &text)
    {
        auto *field = child<QLineEdit>(screen, "name_field");
        ASSERT_NE(field, nullptr);
        // As a paste: QTest cannot type Arabic letters key by key.
        field->selectAll();
        // insert() replaces the selection, so "Lina" becomes "Zed" and not "LinaZed". It also
        // respects the field's maximum length, which the sixty-character test depends on.
        field->insert(text);
    }

    // Lets screens popped with deleteLater() go.
    static void settle() { QTest::qWait(1); }

    std::unique_ptr<TessaroLumoraApp> root;

private:
    QString _styleSheet;
    QPalette _palette;
};

TEST_F(SettingsScreenTest, TypedNameStopsAtSixtyCharacters)
{
    start();
    SettingsScreen *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    // 15 characters over the limit: the first 60 are kept and the rest dropped, with the save
    // still going through.
    typeName(settings, QString(75, QLatin1Char('n')));
    child(settings, "save_button")->click();
    EXPECT_EQ(root->profile().studentName, std::string(60, 'n'));
}

TEST_F(SettingsScreenTest, SavingStoresTheTrimmedNameAndConfirmsInTheCurrentLanguage)
{
    struct Case {
        const char *language;
        const char *typed;
        const char *stored;
        const char *message;
    };
    // A name of blanks only is stored as an empty string and still counts as a successful save.
    // The last row mixes a tab with spaces, so trimming has to cover more than the space
    // character.
    const Case cases[] = {
        {"en", "   ", "", "Settings saved successfully"},
        {"en", "  Mariam  ", "Mariam", "Settings saved successfully"},
        {"ar", "\t سارة ", "سارة", "تم حفظ التعديلات بنجاح"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Set before start(), since start-up reads the stored language.
        StorageService::setLanguage(QString::fromLatin1(c.language));
        start();
        SettingsScreen *settings = openSettings();
        ASSERT_NE(settings, nullptr);
        typeName(settings, QString::fromUtf8(c.typed));
        child(settings, "save_button")->click();

        EXPECT_EQ(root->profile().studentName, c.stored);
        // Checked apart from the line above, because the profile in memory could change without
        // reaching the store.
        EXPECT_EQ(StorageService::loadProfile().studentName, c.stored);
        MessageBar *bar = MessageBar::current(settings);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->text(), QString::fromUtf8(c.message));
        EXPECT_EQ(bar->background(), MessageBar::success);
        EXPECT_EQ(stack()->top(), settings) << "saving keeps the screen open";
    }
}

TEST_F(SettingsScreenTest, NameEditIsDroppedWhenLeavingWithoutSaving)
{
    start();
    SettingsScreen *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    typeName(settings, QStringLiteral("Zed"));
    child<QToolButton>(settings, "back_button")->click();
    settle();

    EXPECT_EQ(stack()->depth(), 1);
    EXPECT_EQ(root->profile().studentName, "Lina");
    EXPECT_EQ(StorageService::loadProfile().studentName, "Lina");
    // The earlier pointer refers to a screen that has been closed, so it is replaced before the
    // field is read again.
    settings = openSettings();
    EXPECT_EQ(child<QLineEdit>(settings, "name_field")->text(), QStringLiteral("Lina"));
}

TEST_F(SettingsScreenTest, SoundSwitchGovernsTheVeryNextFeedbackAndSurvivesARestart)
{
    start();
    SettingsScreen *settings = openSettings();
    auto *sound = child<ToggleSwitch>(settings, "sound_switch");
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isChecked());

    ASSERT_TRUE(testing::press(sound));
    EXPECT_FALSE(sound->isChecked());
    SoundService::play(SoundType::correct);
    SoundService::play(SoundType::wrong);
    EXPECT_TRUE(feedback->events.empty());

    // A new start-up over the same store, as after closing the program.
    root.reset();
    settle();
    // The flag is static and outlives the root. Setting it to true by hand means the check after
    // start() can pass only if start-up reads the stored value.
    SoundService::enabled = true;
    start();
    EXPECT_FALSE(SoundService::enabled);
    settings = openSettings();
    sound = child<ToggleSwitch>(settings, "sound_switch");
    EXPECT_FALSE(sound->isChecked());
    SoundService::play(SoundType::beadClick);
    EXPECT_TRUE(feedback->events.empty());

    ASSERT_TRUE(testing::press(sound));
    SoundService::play(SoundType::correct);
    // The whole list is compared, so this also shows that the sounds played while muted were
    // dropped and not queued.
    EXPECT_EQ(feedback->events, (std::vector<Event>{Event::click, Event::lightHaptic}));
    EXPECT_EQ(StorageService::getSoundEnabled(), true);
}

TEST_F(SettingsScreenTest, BeadSlideSwitchIsOnByDefaultStoredAndReadAtStartUp)
{
    start();
    EXPECT_TRUE(SorobanWidget::animationEnabled) << "beads slide unless the adult turns it off";
    SettingsScreen *settings = openSettings();
    auto *slide = child<ToggleSwitch>(settings, "bead_animation_switch");
    ASSERT_NE(slide, nullptr);
    EXPECT_TRUE(slide->isChecked());
    EXPECT_EQ(slide->accessibleName(), QStringLiteral("Sliding Beads"));

    ASSERT_TRUE(testing::press(slide));
    EXPECT_FALSE(SorobanWidget::animationEnabled);
    EXPECT_FALSE(StorageService::getBeadAnimationEnabled());

    root.reset();
    settle();
    // Same precaution as in the sound test: the static flag must be turned off again by start-up,
    // not be left over from the press above.
    SorobanWidget::animationEnabled = true;
    setArabic();
    StorageService::setLanguage(QStringLiteral("ar"));
    start();
    EXPECT_FALSE(SorobanWidget::animationEnabled);
    settings = openSettings();
    slide = child<ToggleSwitch>(settings, "bead_animation_switch");
    EXPECT_FALSE(slide->isChecked());
    EXPECT_EQ(slide->accessibleName(), QStringLiteral("انزلاق الخرزات"));
}

TEST_F(SettingsScreenTest, ConfirmedResetRestoresTheDefaultProfileInTheSharedObjectAndClosesTheScreen)
{
    setArabic();
    StorageService::setLanguage(QStringLiteral("ar"));
    StorageService::setSoundEnabled(false);
    start();
    // Keeps the address, not a copy, to show later that the reset writes into the existing object
    // and that holders of a reference see the fresh values.
    const UserProfile *shared = &root->profile();
    ASSERT_TRUE(shared->hasCompletedOnboarding);
    // QPointer turns null when the screen is deleted, so the closing can be checked without
    // touching freed memory.
    QPointer<SettingsScreen> settings = openSettings();
    ASSERT_FALSE(settings.isNull());
    // An unsaved edit must not leak into the fresh profile.
    typeName(settings, QStringLiteral("Zed"));

    child(settings, "reset_button")->click();
    auto *dialog = root->findChild<ModalDialog *>(QStringLiteral("reset_dialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("تأكيد إعادة الضبط")) << "the dialog speaks the current language";
    QPushButton *confirm = dialog->actionButton(QStringLiteral("confirm_reset"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(shownText(confirm), QStringLiteral("نعم، امسح وابدأ من جديد"));
    confirm->click();
    settle();

    const UserProfile defaults;  // every field at its default, at the fixed "now"
    EXPECT_EQ(&root->profile(), shared);
    EXPECT_EQ(root->profile(), defaults);
    EXPECT_TRUE(shared->skillMasteries.empty());
    EXPECT_TRUE(shared->recordedMistakes.empty());
    EXPECT_FALSE(shared->hasCompletedOnboarding);
    // Comparing the stored text shows that a complete default profile was written, not merely that
    // the key was removed.
    EXPECT_EQ(memoryStore->text(StorageService::kProfileKey), QString::fromStdString(defaults.toJson().dump()));
    EXPECT_EQ(StorageService::getLanguage(), QStringLiteral("ar"));
    EXPECT_TRUE(AppLocale::isArabic());
    EXPECT_FALSE(StorageService::getSoundEnabled());
    EXPECT_FALSE(SoundService::enabled);
    EXPECT_TRUE(settings.isNull()) << "the screen closes after the reset";
    EXPECT_EQ(stack()->depth(), 1);
    EXPECT_NE(stack()->top()->findChild<OnboardingScreen *>(), nullptr) << "the dashboard shows the first-run setup";
    EXPECT_EQ(stack()->top()->findChild<QToolButton *>(QStringLiteral("settings_button")), nullptr);
}

TEST_F(SettingsScreenTest, CancelOrATapOutsideTheResetDialogChangesNothing)
{
    for (const bool tapOutside : {false, true}) {
        SCOPED_TRACE(tapOutside ? "tap outside" : "Cancel");
        start();
        SettingsScreen *settings = openSettings();
        // A copy, since a reference would change along with the profile and make the comparison
        // below meaningless.
        const UserProfile before = root->profile();
        const auto storedBefore = memoryStore->text(StorageService::kProfileKey);

        child(settings, "reset_button")->click();
        QPointer<ModalDialog> dialog = root->findChild<ModalDialog *>(QStringLiteral("reset_dialog"));
        ASSERT_FALSE(dialog.isNull());
        if (tapOutside)
            ASSERT_TRUE(testing::pressAt(dialog, QPoint(3, 3)));
        else
            dialog->actionButton(QStringLiteral("cancel"))->click();
        settle();

        EXPECT_TRUE(dialog.isNull());
        EXPECT_EQ(root->profile(), before);
        EXPECT_EQ(memoryStore->text(StorageService::kProfileKey), storedBefore);
        EXPECT_EQ(stack()->top(), settings);
    }
}

TEST_F(SettingsScreenTest, LanguageToggleRebuildsInPlaceKeepingTheTypedNameAndToggledBackMatchesTheStore)
{
    start();
    QPointer<SettingsScreen> settings = openSettings();
    ASSERT_FALSE(settings.isNull());
    typeName(settings, QStringLiteral("Mari"));
    child<QLineEdit>(settings, "name_field")->setFocus();
    // Fetched once and used through both rounds, so the scroll area itself has to survive each
    // rebuild, whereas the name field is looked up afresh every time.
    auto *scrollBar = child<QScrollArea>(settings, "settings_scroll")->verticalScrollBar();

    struct Step {
        const char *code;
        Qt::LayoutDirection direction;
        const char *buttonText;
    };
    // The button names the language it would switch to, so after changing to Arabic it offers
    // English, and the other way round. The second step returns to the starting language.
    const Step steps[] = {
        {"ar", Qt::RightToLeft, "Switch to English"},
        {"en", Qt::LeftToRight, "التحويل للعربية"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.code);
        root->resize(600, 420);  // short enough to scroll
        // Delivers the pending layout requests, so that the scroll bar's maximum reflects the new
        // height before it is halved.
        QCoreApplication::sendPostedEvents();
        scrollBar->setValue(scrollBar->maximum() / 2);
        const int scrolled = scrollBar->value();
        // At position 0 the later check would pass even if the rebuild lost the scroll position.
        ASSERT_GT(scrolled, 0);

        child(settings, "language_toggle_button")->click();
        settle();

        EXPECT_EQ(stack()->top(), settings) << "the screen is rebuilt, not replaced or closed";
        EXPECT_EQ(stack()->depth(), 2);
        EXPECT_EQ(AppLocale::currentLocale(), QString::fromLatin1(step.code));
        EXPECT_EQ(StorageService::getLanguage(), QString::fromLatin1(step.code));
        EXPECT_EQ(settings->layoutDirection(), step.direction);
        EXPECT_EQ(shownText(child(settings, "language_toggle_button")), QString::fromUtf8(step.buttonText));
        auto *field = child<QLineEdit>(settings, "name_field");
        EXPECT_EQ(field->text(), QStringLiteral("Mari"));
        // hasFocus() needs an active window, which a test run may not have; focusWidget() still
        // reports the field that would receive focus.
        EXPECT_TRUE(field->hasFocus() || root->focusWidget() == field);
        EXPECT_EQ(scrollBar->value(), scrolled);
        EXPECT_EQ(root->profile().studentName, "Lina") << "typing is not saving";
    }
}

}  // namespace
}  // namespace tessaro
