/*
 * Checks how StorageService keeps the learner's profile and settings, and how IniPreferencesStore
 * keeps such values on disk. The service is called through static functions and is backed by an
 * in-memory store from the fixture, so a test can plant raw text behind its back, load it, and
 * compare the result with what is stored. Profile writes happen on a writer thread; the ordering
 * test therefore swaps in its own recording store and waits for pending writes before it reads the
 * record. The file store tests work in a temporary folder and borrow only the key names from the
 * service.
 */
#include <algorithm>
#include <mutex>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "data/storage_service.h"
#include "platform/preferences_store.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

using Json = nlohmann::ordered_json;

class StorageServiceTest : public testing::AppTest {
protected:
    // A missing key and an empty text both come back as an empty string here, so a test that must
    // tell them apart has to ask memoryStore itself.
    QString storedProfile() const { return memoryStore->text(StorageService::kProfileKey).value_or(QString()); }
    void storeProfileText(const QString &text) { memoryStore->setText(StorageService::kProfileKey, text); }

    // The stored JSON with its one changing field, the creation time, removed.
    static Json withoutCreationTime(const QString &text)
    {
        Json json = Json::parse(text.toStdString());
        json.erase("lastActiveDate");
        return json;
    }
};

TEST_F(StorageServiceTest, SettingsHaveDefaultsWhileTheStoreIsEmpty)
{
    EXPECT_EQ(StorageService::getLanguage(), QStringLiteral("en"));
    EXPECT_TRUE(StorageService::getSoundEnabled());
    StorageService::setLanguage(QStringLiteral("ar"));
    StorageService::setSoundEnabled(false);
    EXPECT_EQ(StorageService::getLanguage(), QStringLiteral("ar"));
    EXPECT_FALSE(StorageService::getSoundEnabled());
}

TEST_F(StorageServiceTest, MissingOrEmptyProfileIsCreatedAndSaved)
{
    for (const bool emptyText : {false, true}) {
        SCOPED_TRACE(emptyText ? "empty text" : "missing key");
        // The removal also wipes the profile that the first pass saved, so the second pass starts
        // from the empty text alone.
        memoryStore->remove(StorageService::kProfileKey);
        if (emptyText) storeProfileText(QString());
        const UserProfile profile = StorageService::loadProfile();
        EXPECT_FALSE(profile.hasCompletedOnboarding);
        // Parsing an empty text would throw, so the test stops here if nothing was saved.
        ASSERT_FALSE(storedProfile().isEmpty());
        EXPECT_EQ(Json::parse(storedProfile().toStdString()), profile.toJson());
    }
}

TEST_F(StorageServiceTest, DamagedProfileGivesDefaultAndStaysStored)
{
    // A valid profile with one exam is the base. Each of the four JSON copies below breaks a
    // single field, so a load that wrongly succeeds points at that field.
    UserProfile valid;
    valid.studentName = "Lina";
    ExamResult exam;
    exam.examId = "exam_1";
    valid.examHistory.push_back(exam);
    Json withoutCompletedAt = valid.toJson();
    withoutCompletedAt["examHistory"][0].erase("completedAt");
    Json unknownExamType = valid.toJson();
    unknownExamType["examHistory"][0]["type"] = "oralExam";
    Json ageAsText = valid.toJson();
    ageAsText["studentAge"] = "7";
    Json realAge = valid.toJson();
    // 7.5 is a JSON number, so a check for "is a number" lets it through; a plain conversion to
    // int would quietly cut it to 7.
    realAge["studentAge"] = 7.5;

    const QString cases[] = {
        QStringLiteral("not json at all"),
        QStringLiteral("[1, 2, 3]"),
        QStringLiteral("\"a text\""),
        QStringLiteral("{\"studentName\": \"Li"),
        QString::fromStdString(withoutCompletedAt.dump()),
        QString::fromStdString(unknownExamType.dump()),
        QString::fromStdString(ageAsText.dump()),
        QString::fromStdString(realAge.dump()),
    };
    for (const QString &text : cases) {
        SCOPED_TRACE(text.left(60).toStdString());
        storeProfileText(text);
        const UserProfile profile = StorageService::loadProfile();
        // Some of the texts still hold a readable "Lina", yet nothing may be salvaged: one bad
        // field discards the whole profile in memory.
        EXPECT_EQ(profile.studentName, "");
        EXPECT_TRUE(profile.examHistory.empty());
        EXPECT_EQ(storedProfile(), text) << "the damaged text must stay until the next save";
        // Texts kept aside may pile up over the loop, so only the newest is compared, and back()
        // needs a list that is not empty.
        ASSERT_FALSE(memoryStore->keptAside().empty());
        EXPECT_EQ(memoryStore->keptAside().back(), text.toStdString()) << "and is kept aside before that";
        const auto damage = StorageService::takeDamage();
        // Taking the damage must also clear it, or the second case would find two reports.
        ASSERT_EQ(damage.size(), 1u);
        EXPECT_FALSE(damage[0].reason.isEmpty());
    }
}

TEST_F(StorageServiceTest, SavedProfileLoadsBackToTheMicrosecond)
{
    UserProfile profile;
    profile.studentName = "سارة";
    profile.currentLevel = 4;
    // A form that keeps only milliseconds would bring 120456 microseconds back as 120000, and the
    // comparison of whole profiles would fail.
    profile.lastActiveDate = LocalDateTime{2025, 3, 1, 14, 5, 9, 120456};
    profile.addPracticeResult(true, RuleType::bigFriendAdd, 3.25);
    StorageService::saveProfile(profile);
    // There is no wait between save and load, so the load must give the new profile even while its
    // write is still pending.
    const UserProfile loaded = StorageService::loadProfile();
    EXPECT_EQ(loaded, profile);
}

TEST_F(StorageServiceTest, ResetKeepsSettingsAndStoresADefaultProfile)
{
    StorageService::setLanguage(QStringLiteral("ar"));
    StorageService::setSoundEnabled(false);
    UserProfile used;
    used.studentName = "Omar";
    used.hasCompletedOnboarding = true;
    used.totalStars = 40;
    StorageService::saveProfile(used);

    const UserProfile fresh = StorageService::resetAllData();

    EXPECT_EQ(StorageService::getLanguage(), QStringLiteral("ar"));
    EXPECT_FALSE(StorageService::getSoundEnabled());
    EXPECT_EQ(Json::parse(storedProfile().toStdString()), fresh.toJson());
    // This default is built later than the stored one, so its creation time may differ and is
    // dropped from both sides.
    EXPECT_EQ(withoutCreationTime(storedProfile()), withoutCreationTime(QString::fromStdString(UserProfile{}.toJson().dump())));
}

TEST_F(StorageServiceTest, SavesLandInOrderAndTheLastOneWins)
{
    // Records every profile write as the writer thread makes it.
    class RecordingStore : public MemoryPreferencesStore {
    public:
        bool setText(const QString &key, const QString &value) override
        {
            if (key == StorageService::kProfileKey) {
                // The lock covers just the recording and is released before the base class stores
                // the text.
                const std::lock_guard lock(mutex);
                names.push_back(Json::parse(value.toStdString())["studentName"].get<std::string>());
            }
            return MemoryPreferencesStore::setText(key, value);
        }
        std::mutex mutex;
        std::vector<std::string> names;
    };
    auto owned = std::make_unique<RecordingStore>();
    // The raw pointer is taken before ownership moves to the service, and is usable only while the
    // service keeps this store.
    RecordingStore *store = owned.get();
    StorageService::useStore(std::move(owned));

    UserProfile profile;
    for (int i = 0; i < 200; ++i) {
        // Names run from "1000" to "1199". With four digits each, text order equals number order;
        // plain "9" and "10" would sort the wrong way round.
        profile.studentName = std::to_string(1000 + i);
        StorageService::saveProfile(profile);
    }
    // The caller's object may change at once; the save holds its own copy.
    profile.studentName = "changed after the last save";
    StorageService::waitForPendingWrites();

    // The number of writes is left open, so a save overtaken by a newer one may be skipped. Only
    // the order and the final value are fixed.
    ASSERT_FALSE(store->names.empty());
    EXPECT_EQ(store->names.back(), "1199");
    EXPECT_TRUE(std::is_sorted(store->names.begin(), store->names.end())) << "an older save landed after a newer one";
    EXPECT_EQ(StorageService::loadProfile().studentName, "1199");
}

TEST(IniPreferencesStoreTest, WritesSurviveReopeningAndNothingElseIsLeftBehind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The TESSARO folder does not exist yet, so open has to create it.
    const QString path = dir.filePath(QStringLiteral("TESSARO/Lumora.ini"));
    // Equals signs, semicolons, brackets, quotes and backslashes can carry meaning in an INI file,
    // and the name is not ASCII, so a slip in escaping or encoding would change the text.
    const QString profile = QStringLiteral("{\"studentName\": \"لينا\", \"note\": \"a=b; [x] \\\"q\\\"\"}");
    {
        // The store lives only inside this block. It is gone before the same path is opened again,
        // so the second store has to read from the file.
        QString error;
        auto store = IniPreferencesStore::open(path, &error);
        ASSERT_TRUE(store) << error.toStdString();
        EXPECT_TRUE(store->setText(StorageService::kProfileKey, profile));
        EXPECT_TRUE(store->setBoolean(StorageService::kSoundKey, false));
        EXPECT_TRUE(store->setText(StorageService::kLanguageKey, QStringLiteral("ar")));
        // Set and removed in one session, the key must be absent after reopening, neither "ar" nor
        // an empty text.
        EXPECT_TRUE(store->remove(StorageService::kLanguageKey));
    }
    auto reopened = IniPreferencesStore::open(path, nullptr);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->text(StorageService::kProfileKey), profile);
    EXPECT_EQ(reopened->boolean(StorageService::kSoundKey), false);
    EXPECT_EQ(reopened->text(StorageService::kLanguageKey), std::nullopt);
    // Writes replace the file whole; no temporary files stay beside it.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("TESSARO"))).entryList(QDir::Files),
              QStringList{QStringLiteral("Lumora.ini")});
}

TEST(IniPreferencesStoreTest, UnopenableStoreNamesTheReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file where the folder must be.
    QFile blocker(dir.filePath(QStringLiteral("TESSARO")));
    // Opening for writing is what creates the file; the QFile object alone leaves the disk
    // untouched.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_EQ(IniPreferencesStore::open(dir.filePath(QStringLiteral("TESSARO/Lumora.ini")), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("TESSARO"))) << error.toStdString();
}

}  // namespace
}  // namespace tessaro
