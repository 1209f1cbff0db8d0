// The learner session: every change is saved once and announced once, settings reach the
// store and the services that read them, and two sessions never share a learner.

#include "session/learner_session.h"

#include <atomic>
#include <functional>
#include <memory>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "core/audio/sound_service.h"
#include "core/audio/speech_service.h"
#include "core/localization/app_localizations.h"
#include "data/storage_service.h"
#include "platform/preferences_store.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

// Counts the profile writes that reach the store.
class CountingStore : public MemoryPreferencesStore {
public:
    bool writeProfile(const ProfileSave &save) override
    {
        // Counts first and then lets the base class store the profile, so that loading it back
        // still works in these tests.
        ++writes;
        return MemoryPreferencesStore::writeProfile(save);
    }
    // Atomic, so the count may be raised on one thread and read on another.
    std::atomic<int> writes{0};
};

class LearnerSessionTest : public testing::AppTest {
protected:
    // A session over a store that counts its writes, as the program starts on it.
    LearnerSession &startCounting()
    {
        // The old session goes before its store is replaced, so it never works over a store it was
        // not started on.
        session.reset();
        auto store = std::make_unique<CountingStore>();
        // Taken before the move, since the storage service owns the store afterwards. The pointer
        // holds until another store is put in place, which a further call of this function does.
        counting = store.get();
        StorageService::useStore(std::move(store));
        session = std::make_unique<LearnerSession>();
        // Starting a session may itself write. Waiting first and clearing the count afterwards
        // keeps such a write from landing late and being counted as the test's.
        StorageService::waitForPendingWrites();
        counting->writes = 0;
        return *session;
    }

    // Waits for pending writes before reading, so a write still under way is not missed. The count
    // runs on from startCounting: one update gives 1, a second gives 2.
    int writesLanded() const
    {
        StorageService::waitForPendingWrites();
        return counting->writes;
    }

    CountingStore *counting = nullptr;
};

TEST_F(LearnerSessionTest, EachChangeIsSavedOnceAndAnnouncedOnce)
{
    LearnerSession &learner = startCounting();
    // The spies are attached after the start, so they count only what the updates below announce.
    QSignalSpy changed(&learner, &LearnerSession::profileChanged);
    QSignalSpy settings(&learner, &LearnerSession::settingsChanged);
    // Kept to compare addresses: an update must change the profile in place, not put another
    // object there.
    const UserProfile *object = &learner.profile();

    learner.update([](UserProfile &p) {
        p.studentName = "Lina";
        p.addRewards(3, 30);
        p.recordMistake("7 + 5 != 11");
    });
    EXPECT_EQ(writesLanded(), 1) << "several fields, one save";
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(settings.count(), 0);
    EXPECT_EQ(&learner.profile(), object) << "screens keep a reference to it";
    EXPECT_EQ(StorageService::loadProfile(), learner.profile());

    learner.update([](UserProfile &p) { p.currentLevel = 4; });
    EXPECT_EQ(writesLanded(), 2);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(StorageService::loadProfile().currentLevel, 4);
}

TEST_F(LearnerSessionTest, ResetStartsAFreshLearnerInTheSameObjectAndKeepsTheSettings)
{
    LearnerSession &learner = startCounting();
    // Turned off because on is the starting value; a reset that wrongly restored the defaults
    // would then be noticed.
    learner.setSoundEnabled(false);
    learner.update([](UserProfile &p) {
        p.studentName = "Lina";
        p.hasCompletedOnboarding = true;
        p.totalStars = 40;
    });
    const UserProfile *object = &learner.profile();
    // Attached after the preparing update, so the one signal expected below is the reset's own.
    QSignalSpy changed(&learner, &LearnerSession::profileChanged);

    learner.resetAllData();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(&learner.profile(), object);
    EXPECT_FALSE(learner.profile().hasCompletedOnboarding);
    EXPECT_EQ(learner.profile().totalStars, 0);
    EXPECT_EQ(StorageService::loadProfile(), learner.profile());
    EXPECT_FALSE(learner.soundEnabled());
    EXPECT_FALSE(StorageService::getSoundEnabled());
}

TEST_F(LearnerSessionTest, EachSettingIsStoredAnnouncedAndReadAtTheNextStart)
{
    // A setting to change and the test that it took effect. The same test runs three times: false
    // on a fresh start, true after the change, and true again after a restart.
    struct Case {
        const char *what;
        std::function<void(LearnerSession &)> change;
        std::function<bool(const LearnerSession &)> changed;
    };
    // Where a service or the locale also holds the setting, the test asks it as well as the
    // session. The toggle leads to Arabic because a fresh store starts in English. The rate -0.5
    // is exact in binary, so comparing with == is sound.
    const Case cases[] = {
        {"language", [](LearnerSession &s) { s.setLanguage(QStringLiteral("ar")); },
         [](const LearnerSession &s) { return s.language() == QStringLiteral("ar") && AppLocale::isArabic(); }},
        {"language toggle", [](LearnerSession &s) { s.toggleLanguage(); },
         [](const LearnerSession &s) { return s.language() == QStringLiteral("ar") && AppLocale::isArabic(); }},
        {"sound", [](LearnerSession &s) { s.setSoundEnabled(false); },
         [](const LearnerSession &s) { return !s.soundEnabled() && !SoundService::enabled; }},
        {"bead animation", [](LearnerSession &s) { s.setBeadAnimationEnabled(false); },
         [](const LearnerSession &s) { return !s.beadAnimationEnabled(); }},
        {"voice", [](LearnerSession &s) { s.setSpeechVoice(QStringLiteral("en-gb")); },
         [](const LearnerSession &s) {
             return s.speechVoice() == QStringLiteral("en-gb") && SpeechService::voice() == QStringLiteral("en-gb");
         }},
        {"rate", [](LearnerSession &s) { s.setSpeechRate(-0.5); },
         [](const LearnerSession &s) { return s.speechRate() == -0.5 && SpeechService::rate() == -0.5; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a store of its own, so one setting cannot carry over into the next.
        LearnerSession &learner = startCounting();
        ASSERT_FALSE(c.changed(learner)) << "a fresh store starts elsewhere";
        QSignalSpy settings(&learner, &LearnerSession::settingsChanged);
        QSignalSpy changed(&learner, &LearnerSession::profileChanged);
        c.change(learner);
        EXPECT_TRUE(c.changed(learner));
        EXPECT_EQ(settings.count(), 1);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(writesLanded(), 0) << "a setting does not save the learner";

        // The next start over the same store, with the services set elsewhere meanwhile.
        session.reset();
        // These values are shared by the whole program and would still hold the change. Setting
        // them elsewhere makes the final check depend on the new session: the rate goes from -0.5
        // to 0 and must come back as -0.5 from the store.
        AppLocale::setLocale(QStringLiteral("en"));
        SoundService::enabled = true;
        SpeechService::setVoice(QString());
        SpeechService::setRate(0);
        const LearnerSession restarted;
        EXPECT_TRUE(c.changed(restarted));
    }
}

TEST_F(LearnerSessionTest, TwoSessionsNeverShareALearner)
{
    // Both sessions start over the fixture's store before anything is changed, so the second has
    // loaded an empty learner and must keep it when the first one saves.
    LearnerSession first;
    LearnerSession second;
    QSignalSpy secondChanged(&second, &LearnerSession::profileChanged);
    first.update([](UserProfile &p) {
        p.studentName = "Lina";
        p.totalStars = 9;
    });
    EXPECT_EQ(first.profile().studentName, "Lina");
    EXPECT_EQ(second.profile().studentName, "");
    EXPECT_EQ(second.profile().totalStars, 0);
    // Equal or different values alone would not prove separation; the two profiles must be
    // distinct objects.
    EXPECT_NE(&first.profile(), &second.profile());
    EXPECT_EQ(secondChanged.count(), 0);
}

}  // namespace
}  // namespace tessaro
