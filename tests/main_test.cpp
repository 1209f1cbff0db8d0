/*
 * Runs the application's real start-up and checks the root widget it returns: its language, sound
 * flag, profile and stack of screens. Tests put what they need into memoryStore first and then
 * call start(), because the stored values have to be there when start-up runs. ProbeScreen is
 * pushed onto the navigation stack to count rebuilds and to show that typed text outlives them.
 * The last test takes the store away and passes its own error callback, so it calls
 * startApplication directly. SoundService, StorageService, AppLocale and the QSettings path are
 * static state shared by the whole process.
 */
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
    // Building through rebuild() means the counter already stands at 1 when the constructor
    // returns, so tests compare with a count read later, not with zero.
    ProbeScreen() : _layout(new QVBoxLayout(this)) { rebuild(); }
    void rebuild() override
    {
        // The text must be read before the field is deleted. On the first call there is no field
        // yet, so _typed stays empty and the delete does nothing.
        if (_field) _typed = _field->text();
        delete _field;
        _field = new QLineEdit(_typed, this);
        _field->setObjectName(QStringLiteral("probe_field"));
        _layout->addWidget(_field);
        ++rebuilds;
    }
    // The pointer is good until the next rebuild(), which deletes the field, so ask again after
    // anything that may rebuild.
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
        std::unique_ptr<TessaroLumoraApp> root(startApplication());
        // EXPECT rather than ASSERT, because a fatal gtest assertion can't be used in a function
        // that returns a value. Callers dereference the result without checking it again.
        EXPECT_TRUE(root);
        return root;
    }
    // Searches the widget tree on each call and gives null when there is no such button. Tests
    // therefore hold no button pointer across a language change.
    static QToolButton *languageButton(TessaroLumoraApp &root)
    {
        return root.findChild<QToolButton *>(QStringLiteral("language_button"));
    }
    // A fresh profile shows the first-run setup; the dashboard's own title bar needs a
    // profile that has been through it.
    void storeCompletedProfile()
    {
        UserProfile done;
        done.hasCompletedOnboarding = true;
        memoryStore->setText(StorageService::kProfileKey, QString::fromStdString(done.toJson().dump()));
    }
};

TEST_F(RootTest, FirstStartIsEnglishWithSoundAndASavedProfile)
{
    // Set to the opposite of the expected value, so the check below passes only if start-up itself
    // turns sound on.
    SoundService::enabled = false;
    auto root = start();
    EXPECT_EQ(root->layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(SoundService::enabled);
    EXPECT_FALSE(root->profile().hasCompletedOnboarding);
    EXPECT_TRUE(memoryStore->text(StorageService::kProfileKey).has_value());
    ASSERT_TRUE(languageButton(*root));
    // The button names the language it switches to, so English shows the Arabic name and Arabic
    // shows "EN".
    EXPECT_TRUE(languageButton(*root)->text().contains(QStringLiteral("العربية")));
}

TEST_F(RootTest, StoredArabicAndSoundAreAppliedBeforeTheFirstFrame)
{
    storeCompletedProfile();
    memoryStore->setText(StorageService::kLanguageKey, QStringLiteral("ar"));
    memoryStore->setBoolean(StorageService::kSoundKey, false);
    auto root = start();
    // Nothing has been shown yet, and the frame is already Arabic.
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(root->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(languageButton(*root)->text().contains(QStringLiteral("EN")));
    EXPECT_FALSE(SoundService::enabled);
    // Qt's own standard texts follow the language too.
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    // translate() hands back the source text when no translation is installed, so getting "Cancel"
    // again shows that the Arabic texts went away with the language.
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
    // Read after the push, so that builds made up to here, the constructor's included, don't
    // count.
    const int rebuildsBefore = probe->rebuilds;

    languageButton(*root)->click();

    ASSERT_EQ(root->navigationStack()->depth(), 2);
    EXPECT_EQ(root->navigationStack()->top(), probe);
    EXPECT_GT(probe->rebuilds, rebuildsBefore);
    // This is a new QLineEdit; the text reached it through _typed.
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

TEST_F(RootTest, LanguageToggleBuildsEachScreenOnceAndLaterUpdatesStillRebuild)
{
    storeCompletedProfile();
    auto root = start();
    auto *probe = new ProbeScreen;
    root->navigationStack()->push(probe);
    const int before = probe->rebuilds;
    // The button changes the locale, stores it and reports a state update.
    languageButton(*root)->click();
    // One click does three things but may cost one build: from a count of 1 it must give 2, and
    // the later update 3.
    EXPECT_EQ(probe->rebuilds, before + 1);
    // Runs whatever the click left queued, so a late second build would show up in the final
    // count.
    QCoreApplication::processEvents();
    root->_onStateUpdated();
    EXPECT_EQ(probe->rebuilds, before + 2) << "an update after the toggle is not swallowed";
}

TEST_F(RootTest, FreshStartShowsTheFirstRunSetupInPlaceAndFinishingItShowsTheDashboard)
{
    auto root = start();
    ScreenWidget *dashboard = root->navigationStack()->top();
    // A QPointer turns null when its object is destroyed, which is how the end of the test sees
    // that the setup screen is gone.
    QPointer<OnboardingScreen> onboarding = dashboard->findChild<OnboardingScreen *>();
    ASSERT_FALSE(onboarding.isNull());
    EXPECT_EQ(root->navigationStack()->depth(), 1) << "in the dashboard's place, not pushed";
    EXPECT_EQ(dashboard->findChild<QToolButton *>(QStringLiteral("settings_button")), nullptr);
    EXPECT_TRUE(onboarding->findChild<TitleBar *>()->backButton()->isHidden());
    const auto continueButton = [&] {
        return onboarding->findChild<QPushButton *>(QStringLiteral("continue_button"));
    };
    continueButton()->click();
    root->_onStateUpdated();
    EXPECT_EQ(dashboard->findChild<OnboardingScreen *>(), onboarding.data()) << "kept across rebuilds";
    EXPECT_EQ(onboarding->currentStep(), 2);

    // A screen above stands for the rest of the frame: the finish rebuilds it through the
    // state-updated callback.
    while (onboarding->currentStep() < OnboardingScreen::kTotalSteps) continueButton()->click();
    auto *probe = new ProbeScreen;
    root->navigationStack()->push(probe);
    const int rebuildsBefore = probe->rebuilds;
    // The loop stopped on the last step, so this click is the one that finishes the setup.
    continueButton()->click();
    // qWait also carries out deferred deletions, which the null check on the QPointer relies on.
    QTest::qWait(1);

    EXPECT_GT(probe->rebuilds, rebuildsBefore);
    EXPECT_TRUE(onboarding.isNull());
    EXPECT_TRUE(root->profile().hasCompletedOnboarding);
    EXPECT_TRUE(StorageService::loadProfile().hasCompletedOnboarding);
    EXPECT_NE(dashboard->findChild<QToolButton *>(QStringLiteral("settings_button")), nullptr);
    EXPECT_EQ(dashboard->findChild<OnboardingScreen *>(), nullptr);
}

TEST_F(RootTest, StateUpdateFromAPushedScreenRebuildsTheStackAtOnce)
{
    auto root = start();
    auto *probe = new ProbeScreen;
    root->navigationStack()->push(probe);
    const int before = probe->rebuilds;
    root->_onStateUpdated();
    // No events are processed in between, so the rebuild has to happen inside the call.
    EXPECT_EQ(probe->rebuilds, before + 1);
    EXPECT_EQ(root->navigationStack()->depth(), 2);
}

TEST_F(RootTest, UnopenableStoreStopsStartUpWithAMessageNamingTheFile)
{
    StorageService::useStore(nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An ordinary file takes the name TESSARO, and no path can lead through a file, so nothing can
    // be created beneath it.
    QFile blocker(dir.filePath(QStringLiteral("TESSARO")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // This path holds for the whole process, so it is put back right after start-up. The
    // assertions that could leave the test early come before this line.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());

    QString reported;
    StartupOptions options;
    options.reportFatalError = [&](const QString &message) { reported = message; };
    std::unique_ptr<TessaroLumoraApp> root(startApplication(options));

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
