/*
 * Starts the application's root in-process on a store the test controls, and checks what start-up,
 * a language change, the first-run setup and a changed learner do to the screens on the navigation
 * stack. What a test puts in the store must be there before start(), because the root takes its
 * language, sound and profile from it while it is made. From then on the tests act through the
 * buttons, the session and the stack. Widgets are looked up again after such a step, since a
 * rebuild may have replaced them.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "main.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/screen_widget.h"
#include "presentation/frame/title_bar.h"
#include "presentation/screens/onboarding/onboarding_screen.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

// A pushed screen with state that a rebuild must keep.
class ProbeScreen : public ScreenWidget {
public:
    // Builds the field at once, so `rebuilds` is already 1 before the screen is pushed. The call
    // in the constructor reaches this class's own rebuild().
    ProbeScreen() : _layout(new QVBoxLayout(this)) { rebuild(); }
    void rebuild() override
    {
        // The text has to be saved before the field is deleted. Deleting at once makes a pointer
        // taken from field() stale after a rebuild, so tests ask for the field again.
        if (_field) _typed = _field->text();
        delete _field;
        _field = new QLineEdit(_typed, this);
        _field->setObjectName(QStringLiteral("probe_field"));
        _layout->addWidget(_field);
        ++rebuilds;
    }
    QLineEdit *field() const { return _field; }
    int rebuilds = 0;

private:
    QVBoxLayout *const _layout;
    QLineEdit *_field = nullptr;
    QString _typed;
};

class RootTest : public testing::AppTest {
protected:
    std::unique_ptr<TessaroLumoraApp> start()
    {
        // startApplication() hands over a plain pointer that the caller owns, and it can be null,
        // as the test of the unopenable store shows.
        std::unique_ptr<TessaroLumoraApp> root(startApplication());
        EXPECT_TRUE(root);
        return root;
    }
    static QToolButton *languageButton(TessaroLumoraApp &root)
    {
        return root.findChild<QToolButton *>(QStringLiteral("language_button"));
    }
    // A fresh profile shows the first-run setup; the dashboard's own title bar needs a
    // profile that has been through it.
    void storeCompletedProfile()
    {
        // Writes the JSON straight into the store instead of going through a session, so it only
        // takes effect when called before start().
        UserProfile done;
        done.hasCompletedOnboarding = true;
        memoryStore->setText(StorageService::kProfileKey, QString::fromStdString(done.toJson().dump()));
    }
};

TEST_F(RootTest, FirstStartIsEnglishWithSoundAndASavedProfile)
{
    // Switched off first, so finding it on afterwards proves that start-up set it.
    SoundService::enabled = false;
    auto root = start();
    EXPECT_EQ(root->layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(SoundService::enabled);
    EXPECT_FALSE(root->profile().hasCompletedOnboarding);
    EXPECT_TRUE(memoryStore->text(StorageService::kProfileKey).has_value());
    ASSERT_TRUE(languageButton(*root));
    EXPECT_TRUE(languageButton(*root)->text().contains(QStringLiteral("العربية")));
}

TEST_F(RootTest, StoredArabicAndSoundAreAppliedBeforeTheFirstFrame)
{
    storeCompletedProfile();
    StorageService::setLanguage(QStringLiteral("ar"));
    StorageService::setSoundEnabled(false);
    auto root = start();
    // Nothing has been shown yet, and the frame is already Arabic.
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(root->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(languageButton(*root)->text().contains(QStringLiteral("EN")));
    EXPECT_FALSE(SoundService::enabled);
    // Qt's own standard texts follow the language too.
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    // Back in English the lookup must return its source text, so the Arabic translation has to be
    // gone and not just covered for new widgets.
    languageButton(*root)->click();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

TEST_F(RootTest, LanguageToggleRebuildsPushedScreensWithoutClosingThem)
{
    storeCompletedProfile();
    auto root = start();
    auto *probe = new ProbeScreen;
    root->navigationStack()->push(probe);
    probe->field()->setText(QStringLiteral("half typed"));
    // Counted after the push, so a rebuild caused by pushing is not mistaken for one caused by the
    // toggle.
    const int rebuildsBefore = probe->rebuilds;

    languageButton(*root)->click();

    ASSERT_EQ(root->navigationStack()->depth(), 2);
    EXPECT_EQ(root->navigationStack()->top(), probe);
    EXPECT_GT(probe->rebuilds, rebuildsBefore);
    // field() now returns the new line edit; the text can only be there because the rebuild
    // carried it over.
    EXPECT_EQ(probe->field()->text(), QStringLiteral("half typed"));
    EXPECT_EQ(probe->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(StorageService::getLanguage(), QStringLiteral("ar"));

    // Toggling twice comes back, with the stored code matching what is shown.
    languageButton(*root)->click();
    EXPECT_EQ(AppLocale::currentLocale(), QStringLiteral("en"));
    EXPECT_EQ(StorageService::getLanguage(), QStringLiteral("en"));
    EXPECT_EQ(probe->layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(languageButton(*root)->text().contains(QStringLiteral("العربية")));
}

TEST_F(RootTest, LanguageToggleBuildsEachScreenOnce)
{
    storeCompletedProfile();
    auto root = start();
    auto *probe = new ProbeScreen;
    root->navigationStack()->push(probe);
    // The exact count matters here: a rebuild for the changed locale and another for the stored
    // code would give before + 2.
    const int before = probe->rebuilds;
    // The session changes the locale and stores it; the root rebuilds the stack once.
    root->session().toggleLanguage();
    EXPECT_EQ(probe->rebuilds, before + 1);
    EXPECT_TRUE(AppLocale::isArabic());
    root->session().toggleLanguage();
    EXPECT_EQ(probe->rebuilds, before + 2);
    EXPECT_FALSE(AppLocale::isArabic());
}

TEST_F(RootTest, FreshStartShowsTheFirstRunSetupInPlaceAndFinishingItShowsTheDashboard)
{
    auto root = start();
    ScreenWidget *dashboard = root->navigationStack()->top();
    // A QPointer turns null when its screen is deleted, which is how the end of this test sees
    // that the setup is gone.
    QPointer<OnboardingScreen> onboarding = dashboard->findChild<OnboardingScreen *>();
    ASSERT_FALSE(onboarding.isNull());
    EXPECT_EQ(root->navigationStack()->depth(), 1) << "in the dashboard's place, not pushed";
    EXPECT_EQ(dashboard->findChild<QToolButton *>(QStringLiteral("settings_button")), nullptr);
    EXPECT_TRUE(onboarding->findChild<TitleBar *>()->backButton()->isHidden());
    // Looked up for each click, because moving to another step may replace the button.
    const auto continueButton = [&] {
        return onboarding->findChild<QPushButton *>(QStringLiteral("continue_button"));
    };
    continueButton()->click();
    root->navigationStack()->rebuildAll();
    EXPECT_EQ(dashboard->findChild<OnboardingScreen *>(), onboarding.data()) << "kept across rebuilds";
    // One click was made before the rebuild, so still being on step 2 shows that the progress was
    // kept as well as the object.
    EXPECT_EQ(onboarding->currentStep(), 2);

    // The finish changes the learner, and the dashboard follows.
    while (onboarding->currentStep() < OnboardingScreen::kTotalSteps) continueButton()->click();
    // The loop stops on the last step, and this further click finishes the setup. The short wait
    // after it runs posted events and deferred deletes, without which the old screen could still
    // exist.
    continueButton()->click();
    QTest::qWait(1);

    EXPECT_TRUE(onboarding.isNull());
    EXPECT_TRUE(root->profile().hasCompletedOnboarding);
    EXPECT_TRUE(StorageService::loadProfile().hasCompletedOnboarding);
    EXPECT_NE(dashboard->findChild<QToolButton *>(QStringLiteral("settings_button")), nullptr);
    EXPECT_EQ(dashboard->findChild<OnboardingScreen *>(), nullptr);
}

TEST_F(RootTest, TheDashboardShowsAChangedLearnerOnBackAndIsNotBuiltAgainOtherwise)
{
    storeCompletedProfile();
    auto root = start();
    NavigationStack *stack = root->navigationStack();
    ScreenWidget *dashboard = stack->top();
    const auto nameLabel = [dashboard] {
        return dashboard->findChild<QLabel *>(QStringLiteral("student_name_label"));
    };
    // With a plain pointer, a new label placed at the freed address could pass for the old one.
    // The QPointer is null once its label is deleted, so the comparison below fails after a
    // rebuild.
    QPointer<QLabel> before = nameLabel();
    ASSERT_FALSE(before.isNull());

    // Back over a screen that changed nothing: the dashboard stays as it was built.
    auto *probe = new ProbeScreen;
    stack->push(probe);
    stack->popScreen(probe);
    QTest::qWait(1);
    EXPECT_EQ(nameLabel(), before.data()) << "not rebuilt";

    // A change made while the dashboard is covered shows when it comes back.
    probe = new ProbeScreen;
    stack->push(probe);
    const int probeRebuilds = probe->rebuilds;
    root->session().update([](UserProfile &learner) { learner.studentName = "Yara"; });
    EXPECT_EQ(probe->rebuilds, probeRebuilds) << "a screen that does not show the learner stays";
    stack->popScreen(probe);
    QTest::qWait(1);
    ASSERT_NE(nameLabel(), nullptr);
    EXPECT_EQ(nameLabel()->text(), QStringLiteral("Yara"));

    // A change while it is on top shows at once.
    root->session().update([](UserProfile &learner) { learner.studentName = "Omar"; });
    // No events are run between the update and this check, so the dashboard has to follow within
    // the call itself.
    EXPECT_EQ(nameLabel()->text(), QStringLiteral("Omar"));
}

TEST_F(RootTest, UnopenableStoreStopsStartUpWithAMessageNamingTheFile)
{
    StorageService::useStore(nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file sits where the settings folder of that name would go, so the folder cannot be
    // made and opening the store fails, whatever rights the user has.
    QFile blocker(dir.filePath(QStringLiteral("TESSARO")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());

    QString reported;
    StartupOptions options;
    options.reportFatalError = [&](const QString &message) { reported = message; };
    std::unique_ptr<TessaroLumoraApp> root(startApplication(options));

    // The path holds for the whole process and `dir` is deleted at the end of the test, so it is
    // put back before the checks. The value is the usual one: XDG_CONFIG_HOME, or ~/.config when
    // that is not set.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config")));
    EXPECT_EQ(root, nullptr);
    EXPECT_FALSE(StorageService::isOpen());
    EXPECT_TRUE(reported.contains(QStringLiteral("Lumora.sqlite"))) << reported.toStdString();
    EXPECT_TRUE(reported.contains(QStringLiteral("cannot"))) << "English reason";
    EXPECT_TRUE(reported.contains(QStringLiteral("تعذّر"))) << "Arabic reason";
}

}  // namespace
}  // namespace tessaro
