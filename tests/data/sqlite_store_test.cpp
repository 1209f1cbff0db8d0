/*
 * Drives saving and loading of the learner profile and settings through StorageService, against
 * real SQLite and INI files in a temporary folder, an in-memory store that records each save, and
 * a child process killed between or during saves. A test changes a profile, saves it, waits for
 * the pending writes and then reads the result back, often over a second connection, so that what
 * is compared comes from the disk and not from memory. StorageService holds one store for the
 * whole process, so the fixtures replace it with useStore, and useStore(nullptr) lets it go to
 * stand for the end of a run. Damage, a full disk and an earlier format are prepared before the
 * service or the application reads them.
 */
#include <atomic>
#include <mutex>
#include <functional>
#include <map>
#include <utility>

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "data/storage_service.h"
#include "main.h"
#include "platform/preferences_store.h"
#include "platform/sqlite_preferences_store.h"
#include "presentation/frame/message_bar.h"
#include "presentation/frame/modal_dialog.h"
#include "support/app_test_fixture.h"
#include "support/profile_with_exams.h"

namespace tessaro {
namespace {

using Json = nlohmann::ordered_json;

using testing::examNumber;
using testing::profileWithExams;

// Each test gets its own per-user folder, so the production store opens inside it.
class StoreFolderTest : public testing::AppTest {
protected:
    // The path has to be redirected before anything opens a store, since the default file paths
    // are resolved from it. No store is opened here: the tests call init themselves, so that some
    // can first put an INI file or a damaged database in place.
    void SetUp() override
    {
        AppTest::SetUp();
        StorageService::useStore(nullptr);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // folder of its own.
        ASSERT_TRUE(_dir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _dir.path());
    }
    // The store is let go while its folder still exists, as _dir is removed only when the fixture
    // is destroyed. QSettings::setPath acts on the whole process, so the usual location is put
    // back for the tests that follow.
    void TearDown() override
    {
        StorageService::useStore(nullptr);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config")));
        AppTest::TearDown();
    }

    QString folder() const { return _dir.filePath(QStringLiteral("TESSARO")); }
    QString databasePath() const { return SqlitePreferencesStore::defaultFilePath(); }
    // Bare file names, sorted, without the folder; callers join them with folder() before reading.
    // A folder that does not exist gives an empty list.
    QStringList damagedFiles() const
    {
        return QDir(folder()).entryList({QStringLiteral("damaged-*")}, QDir::Files, QDir::Name);
    }
    // A file that is missing or can't be opened reads as empty, so comparing the contents before
    // and after also works where there was no file to begin with.
    static QByteArray contents(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opens a second connection to the database file, as a new start would.
    StoredProfile readFromDisk() const
    {
        auto store = SqlitePreferencesStore::open(databasePath(), nullptr);
        return store ? store->readProfile() : StoredProfile{};
    }

    QTemporaryDir _dir;
};

TEST_F(StoreFolderTest, HistoryOfSeveralHundredExamsLoadsBackAsItsJsonDecodes)
{
    // The three saves below take different paths: a whole history of 400 exams, a change that adds
    // no exam, and one exam appended, which leaves 401.
    ASSERT_TRUE(StorageService::init());
    UserProfile profile = profileWithExams(400);
    StorageService::saveProfile(profile);
    // Then the usual life of a profile: a few answers and one more exam, saved in turn.
    profile.addPracticeResult(false, RuleType::mentalAnzan, 9.5);
    StorageService::saveProfile(profile);
    profile.examHistory.push_back(examNumber(400));
    StorageService::saveProfile(profile);
    // The second connection sees only what has been written, so the queued saves must land before
    // readFromDisk.
    StorageService::waitForPendingWrites();

    // The expectation goes through JSON text and back as well, so a value that the text form would
    // alter is altered on both sides of the comparison.
    const UserProfile expected = UserProfile::fromJson(Json::parse(profile.toJson().dump()));
    StoredProfile stored = readFromDisk();
    ASSERT_EQ(stored.state, StoredProfile::State::loaded) << stored.reason.toStdString();
    EXPECT_EQ(stored.profile, expected);

    // Through the service, after closing and opening again.
    StorageService::useStore(nullptr);
    // No init comes before this call: after useStore(nullptr), loading has to open the store again
    // by itself.
    EXPECT_EQ(StorageService::loadProfile(), expected);
    EXPECT_TRUE(StorageService::takeDamage().empty());
    EXPECT_TRUE(damagedFiles().isEmpty());
}

TEST_F(StoreFolderTest, SettingsLiveInTheDatabaseAndKeepTheirDefaults)
{
    ASSERT_TRUE(StorageService::init());
    // Read before anything is stored, these are the defaults. Both are then set to something else,
    // so a lost write would show as the default again.
    EXPECT_EQ(StorageService::getLanguage(), QStringLiteral("en"));
    EXPECT_TRUE(StorageService::getSoundEnabled());
    StorageService::setLanguage(QStringLiteral("ar"));
    StorageService::setSoundEnabled(false);
    // Nothing waits for pending writes here, so the checks below hold only if both settings are in
    // the file once the store has been let go.
    StorageService::useStore(nullptr);

    auto store = SqlitePreferencesStore::open(databasePath(), nullptr);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->text(StorageService::kLanguageKey), QStringLiteral("ar"));
    EXPECT_EQ(store->boolean(StorageService::kSoundKey), false);
    // The test's own connection is closed before the service opens the same file again.
    store.reset();
    ASSERT_TRUE(StorageService::init());
    EXPECT_EQ(StorageService::getLanguage(), QStringLiteral("ar"));
    EXPECT_FALSE(StorageService::getSoundEnabled());
}

// Records what each save hands to the store.
class RecordingStore : public MemoryPreferencesStore {
public:
    // Each attempt is noted before the failure is decided, so failed saves appear in the list too.
    // When failing is set, the base class never sees the save and the stored text stays as it was.
    bool writeProfile(const ProfileSave &save) override
    {
        const std::lock_guard lock(mutex);
        handed.push_back({save.keptExams, save.newExams.size()});
        if (failing) return fail(QStringLiteral("the disk is full"));
        return MemoryPreferencesStore::writeProfile(save);
    }
    // Guards handed, which a save fills and the test thread empties.
    std::mutex mutex;
    std::vector<std::pair<std::size_t, std::size_t>> handed;  // kept, new
    // Atomic because the test flips it without taking the mutex, while writeProfile reads it.
    std::atomic<bool> failing{false};
};

class HandOverTest : public testing::AppTest {
protected:
    RecordingStore *useRecordingStore()
    {
        // The raw pointer is taken before ownership moves to the service. It is valid only until
        // the next useStore call replaces the store.
        auto owned = std::make_unique<RecordingStore>();
        RecordingStore *store = owned.get();
        StorageService::useStore(std::move(owned));
        return store;
    }
    static std::vector<std::pair<std::size_t, std::size_t>> handed(RecordingStore *store)
    {
        // Wait first, lock second: writeProfile takes the same mutex, so waiting while holding it
        // would block the very save being waited for.
        StorageService::waitForPendingWrites();
        const std::lock_guard lock(store->mutex);
        // The list is emptied as it is returned, so each call reports just the saves since the
        // previous call.
        return std::exchange(store->handed, {});
    }
    using Handed = std::vector<std::pair<std::size_t, std::size_t>>;
};

TEST_F(HandOverTest, ASaveHandsOverOnlyWhatChangedSinceTheLastOne)
{
    RecordingStore *store = useRecordingStore();
    // The 300 exams are put in as text, past writeProfile, so nothing is recorded yet. Loading
    // them gives the service its starting point, which is why the first save below can already
    // keep 300.
    store->setText(StorageService::kProfileKey, QString::fromStdString(profileWithExams(300).toJson().dump()));
    UserProfile profile = StorageService::loadProfile();
    ASSERT_EQ(profile.examHistory.size(), 300u);

    profile.addPracticeResult(true, RuleType::directAddSub, 1.5);
    StorageService::saveProfile(profile);
    EXPECT_EQ(handed(store), (Handed{{300, 0}})) << "an answer hands over no exam";

    profile.examHistory.push_back(examNumber(300));
    StorageService::saveProfile(profile);
    EXPECT_EQ(handed(store), (Handed{{300, 1}})) << "a new exam travels alone";
    EXPECT_EQ(Json::parse(store->text(StorageService::kProfileKey)->toStdString()), profile.toJson());

    // Another profile object, or a history that is no longer the one handed over, is
    // handed over whole.
    UserProfile other = profileWithExams(5);
    StorageService::saveProfile(other);
    EXPECT_EQ(handed(store), (Handed{{0, 5}}));
    // The length stays at 5 and only the last exam differs, so comparing the number of exams alone
    // would miss this change and wrongly hand over {5, 0}.
    other.examHistory.back().correctCount += 1;
    StorageService::saveProfile(other);
    EXPECT_EQ(handed(store), (Handed{{0, 5}}));
    EXPECT_EQ(Json::parse(store->text(StorageService::kProfileKey)->toStdString()), other.toJson());

    // The reset itself writes one empty profile, {0, 0}. The exam added next has nothing before it
    // to keep and arrives as {0, 1}.
    profile = StorageService::resetAllData();
    EXPECT_EQ(handed(store), (Handed{{0, 0}}));
    profile.examHistory.push_back(examNumber(1));
    StorageService::saveProfile(profile);
    EXPECT_EQ(handed(store), (Handed{{0, 1}}));
}

TEST_F(HandOverTest, FailedSaveIsToldOnceInTheCurrentLanguageAndTriedAgainWithTheNextSave)
{
    RecordingStore *store = useRecordingStore();
    UserProfile done;
    done.hasCompletedOnboarding = true;
    store->setText(StorageService::kProfileKey, QString::fromStdString(done.toJson().dump()));
    std::unique_ptr<TessaroLumoraApp> root(startApplication());
    ASSERT_TRUE(root);
    // The session saves each change; this lets the save land and its outcome be told.
    const auto saveAndSettle = [&] {
        // The order matters: events processed before the write has ended could not yet carry its
        // outcome to the message bar.
        StorageService::waitForPendingWrites();
        QCoreApplication::processEvents();
    };
    // No bar and an empty text both give an empty string, which is how the test asks for "no
    // message shown".
    const auto shownText = [&] {
        MessageBar *bar = MessageBar::current(root.get());
        return bar ? bar->text() : QString();
    };
    struct Case {
        const char *language;
        QString expected;
    };
    // The store gives its reason in English in both cases, yet the Arabic message is expected to
    // carry it translated, so the reason is translated along with the sentence around it.
    const Case cases[] = {
        {"en", QStringLiteral("Progress could not be saved: the disk is full. It will be saved again with the next change.")},
        {"ar", QStringLiteral("تعذّر حفظ التقدّم: القرص ممتلئ. سيُحفظ مرة أخرى مع التغيير التالي.")},
    };
    // Counts on across both languages so that each update is a real change. English fails with 1
    // and 2 and must end with 2 stored; Arabic fails with 3 and 4 and must end with 4.
    int stars = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        AppLocale::setLocale(QString::fromLatin1(c.language));
        store->failing = true;
        root->session().update([&](UserProfile &learner) { learner.totalStars = ++stars; });
        saveAndSettle();
        EXPECT_EQ(shownText(), c.expected);
        // Without dismissing the first message, the check after the second failure would find it
        // still showing and could not tell it from a new one.
        if (MessageBar *bar = MessageBar::current(root.get())) bar->dismiss();
        root->session().update([&](UserProfile &learner) { learner.totalStars = ++stars; });
        saveAndSettle();
        EXPECT_EQ(shownText(), QString()) << "told once, not at every failed save";

        // A save that succeeds must also end the silence after a failure: the Arabic round expects
        // to be told again, though English has already had its message.
        store->failing = false;
        root->session().update([&](UserProfile &learner) {
            learner.studentName = std::string("after ") + c.language;
        });
        saveAndSettle();
        const Json stored = Json::parse(store->text(StorageService::kProfileKey)->toStdString());
        // The last update changed only the name, so finding the current star count here shows that
        // the changes of the two failed saves came in with it.
        EXPECT_EQ(stored["totalStars"], stars);
        EXPECT_EQ(stored["studentName"], root->profile().studentName);
    }
}

TEST_F(StoreFolderTest, FullDiskFailsTheSaveKeepsTheHistoryAndALaterSaveSucceeds)
{
    ASSERT_TRUE(StorageService::init());
    UserProfile profile = profileWithExams(50);
    StorageService::saveProfile(profile);
    StorageService::waitForPendingWrites();
    const UserProfile before = profile;

    // The spy must be listening before the failing save starts, or the signal would be missed.
    QSignalSpy failed(StorageService::notifier(), &StorageNotifier::saveFailed);
    // The database may not grow past the pages it has now.
    StorageService::runOnWriter([](PreferencesStore *store) {
        // The cast holds because init opened the SQLite store in this fixture. The limit is set
        // through runOnWriter, not by touching the store from the test thread.
        static_cast<SqlitePreferencesStore *>(store)->setPageLimitForTesting(1);
    });
    // The 400 further exams are far more than is likely to fit in room left within the existing
    // pages; a single exam might still be stored and the save succeed.
    for (int e = 50; e < 450; ++e) profile.examHistory.push_back(examNumber(e));
    // The name changes along with the exams, so the comparison with before also catches a save
    // that wrote the profile but not its history.
    profile.studentName = "changed while full";
    StorageService::saveProfile(profile);
    StorageService::waitForPendingWrites();
    QCoreApplication::processEvents();

    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("the disk is full"));
    StoredProfile stored = readFromDisk();
    ASSERT_EQ(stored.state, StoredProfile::State::loaded);
    EXPECT_EQ(stored.profile, before) << "a failed save leaves the previous history as it was";

    StorageService::runOnWriter([](PreferencesStore *store) {
        static_cast<SqlitePreferencesStore *>(store)->setPageLimitForTesting(0);
    });
    // Only the star count changes after the failure. The 400 exams must therefore still count as
    // not handed over, or this save would leave them out.
    profile.totalStars += 1;
    StorageService::saveProfile(profile);
    StorageService::waitForPendingWrites();
    stored = readFromDisk();
    EXPECT_EQ(stored.profile, profile) << "the next save brings everything in, the failed part too";
}

TEST_F(StoreFolderTest, EarlierIniFileIsBroughtInOnceAndLeftAsItWas)
{
    const QString iniPath = IniPreferencesStore::defaultFilePath();
    const UserProfile earlier = profileWithExams(30);
    {
        // The inner scope closes the INI store before its bytes are taken for comparison.
        auto ini = IniPreferencesStore::open(iniPath, nullptr);
        ASSERT_TRUE(ini);
        ini->setText(StorageService::kProfileKey, QString::fromStdString(earlier.toJson().dump()));
        ini->setText(StorageService::kLanguageKey, QStringLiteral("ar"));
        ini->setBoolean(StorageService::kSoundKey, false);
    }
    const QByteArray iniBefore = contents(iniPath);

    ASSERT_TRUE(StorageService::init());
    EXPECT_EQ(StorageService::getLanguage(), QStringLiteral("ar"));
    EXPECT_FALSE(StorageService::getSoundEnabled());
    EXPECT_EQ(StorageService::loadProfile(), earlier);
    EXPECT_TRUE(StorageService::takeDamage().empty());
    // From here the two sources differ, Arabic in the INI file and English in the database, so the
    // language read after the next start tells which one was used.
    StorageService::setLanguage(QStringLiteral("en"));
    StorageService::useStore(nullptr);
    EXPECT_EQ(contents(iniPath), iniBefore);

    // Once only: the next start reads the database, not the INI file.
    ASSERT_TRUE(StorageService::init());
    EXPECT_EQ(StorageService::getLanguage(), QStringLiteral("en"));
}

TEST_F(StoreFolderTest, ProfileWrittenBeforeThePracticeLogLoadsAndKeepsWhatItGains)
{
    // The earlier format: no practiceDays key and no flashAnzan rule.
    Json earlier = profileWithExams(12).toJson();
    // Both absences must read as "nothing yet" and not as damage: an empty list of days and a null
    // result when the rule is looked up.
    earlier.erase("practiceDays");
    earlier["skillMasteries"].erase("flashAnzan");
    {
        auto ini = IniPreferencesStore::open(IniPreferencesStore::defaultFilePath(), nullptr);
        ASSERT_TRUE(ini);
        ini->setText(StorageService::kProfileKey, QString::fromStdString(earlier.dump()));
    }
    ASSERT_TRUE(StorageService::init());
    UserProfile profile = StorageService::loadProfile();
    EXPECT_TRUE(StorageService::takeDamage().empty());
    EXPECT_TRUE(profile.practiceDays.empty());
    EXPECT_EQ(profile.skillMasteries.find("flashAnzan"), nullptr);
    EXPECT_EQ(profile.examHistory.size(), 12u);

    // A single answer must create both missing parts, the first practice day with one question and
    // the flashAnzan mastery.
    profile.addPracticeResult(true, RuleType::flashAnzan, 4.0);
    StorageService::saveProfile(profile);
    StorageService::useStore(nullptr);

    ASSERT_TRUE(StorageService::init());
    const UserProfile loaded = StorageService::loadProfile();
    EXPECT_EQ(loaded, UserProfile::fromJson(Json::parse(profile.toJson().dump())));
    ASSERT_EQ(loaded.practiceDays.size(), 1u);
    EXPECT_EQ(loaded.practiceDays[0].questions, 1);
    ASSERT_NE(loaded.skillMasteries.find("flashAnzan"), nullptr);
    EXPECT_EQ(loaded.skillMasteries.find("flashAnzan")->ruleType, RuleType::flashAnzan);
}

// Runs a SQL statement on the database file through a connection of its own.
void runSql(const QString &databasePath, const QString &sql)
{
    {
        // The inner scope destroys the query and the connection object before removeDatabase; Qt
        // warns that the connection is still in use if one of them is alive by then.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-sql"));
        db.setDatabaseName(databasePath);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-sql"));
}

TEST_F(StoreFolderTest, DamagedDataIsKeptAsideShownAndNeverOverwritten)
{
    // Writes straight to a store of its own, before the application starts. The exams travel in
    // newExams apart from the profile, and the moved-from vector is cleared because a move leaves
    // its contents unspecified.
    const auto storeGoodProfile = [this](int exams) {
        auto store = SqlitePreferencesStore::open(databasePath(), nullptr);
        ASSERT_TRUE(store);
        UserProfile p = profileWithExams(exams);
        ProfileSave save;
        save.newExams = std::move(p.examHistory);
        p.examHistory.clear();
        save.profile = p;
        ASSERT_TRUE(store->writeProfile(save));
        // Every setting away from its default, so that a lost one shows.
        ASSERT_TRUE(store->setText(StorageService::kLanguageKey, QStringLiteral("ar")));
        ASSERT_TRUE(store->setBoolean(StorageService::kSoundKey, false));
        ASSERT_TRUE(store->setBoolean(StorageService::kBeadAnimationKey, false));
    };
    const auto storeCoreText = [this](const std::string &text) {
        auto store = SqlitePreferencesStore::open(databasePath(), nullptr);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->setText(StorageService::kProfileKey, QString::fromStdString(text)));
    };
    // Written as raw bytes because a store would escape the text properly, and one case needs
    // broken escaping. The folder has to be made first, since each round starts by deleting it.
    const auto writeIni = [](const QByteArray &profileLine) {
        QDir().mkpath(QFileInfo(IniPreferencesStore::defaultFilePath()).absolutePath());
        QFile ini(IniPreferencesStore::defaultFilePath());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\ntessaro_selected_lang=ar\ntessaro_user_profile=" + profileLine + "\n");
    };
    struct Case {
        const char *what;
        std::function<void()> prepare;
        std::string keptText;  // the text a damaged-*.json must hold; empty: none expected
        bool keepsDatabase;    // a damaged-*.sqlite with the whole database
        bool keepsSettings;    // the settings stored beside the profile live on in the new one
    };
    // One text is cut off inside a string and does not parse; the other is valid JSON with an age
    // given as text. Both must be kept byte for byte.
    const std::string badJson = R"({"studentName": "Li)";
    const std::string wrongType = R"({"studentAge": "7", "hasCompletedOnboarding": true})";
    const Case cases[] = {
        {"bad JSON", [&] { storeGoodProfile(20); storeCoreText(badJson); }, badJson, true, true},
        {"wrong type", [&] { storeGoodProfile(20); storeCoreText(wrongType); }, wrongType, true, true},
        {"damaged exam row",
         [&] {
             // One row of 20 is overwritten and the profile text is left alone, so no JSON file is
             // expected, only the copy of the database.
             storeGoodProfile(20);
             runSql(databasePath(), QStringLiteral("UPDATE exam_history SET exam = x'0107' WHERE position = 3"));
         },
         "", true, true},
        {"damaged database page",
         [&] {
             // 300 exams make the file larger than 8 × 4096 = 32768 bytes, so the pages
             // overwritten below lie well inside it.
             storeGoodProfile(300);
             QFile file(databasePath());
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_GT(file.size(), 8 * 4096);
             // Overwrites bytes 4096 to 16383 and leaves the first 4096, where SQLite keeps its
             // file header, so the file still starts like a database. The settings are not
             // expected to survive this.
             for (qint64 page : {1, 2, 3}) {
                 file.seek(page * 4096);
                 file.write(QByteArray(4096, '\xA5'));
             }
         },
         "", true, false},
        {"damaged INI escaping before import", [&] { writeIni(R"("{\"studentName\": \"Li\"}", "x")"); },
         R"("{\"studentName\": \"Li\"}", "x")", false, false},
        {"bad JSON in the INI before import", [&] { writeIni(R"(not json)"); }, "not json", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The store of the previous round is let go before its folder is deleted. Deleting it also
        // removes the files set aside in that round, so the counts below start from zero.
        StorageService::useStore(nullptr);
        QDir(folder()).removeRecursively();
        c.prepare();
        const QByteArray iniBefore = contents(IniPreferencesStore::defaultFilePath());

        std::unique_ptr<TessaroLumoraApp> root(startApplication());
        ASSERT_TRUE(root);
        EXPECT_FALSE(root->profile().hasCompletedOnboarding) << "the learner starts from the first-run setup";
        QCoreApplication::processEvents();

        const QStringList kept = damagedFiles();
        const QStringList keptJson = kept.filter(QStringLiteral(".json"));
        EXPECT_EQ(keptJson.size(), c.keptText.empty() ? 0 : 1) << kept.join(' ').toStdString();
        if (!c.keptText.empty() && !keptJson.isEmpty()) {
            EXPECT_EQ(contents(QDir(folder()).filePath(keptJson.first())).toStdString(), c.keptText);
        }
        // The pattern is anchored at the end so that a "-wal" file kept beside the database is not
        // counted as a second one. The dialog check below leaves those out for the same reason.
        EXPECT_EQ(kept.filter(QRegularExpression(QStringLiteral("\\.sqlite$"))).size(), c.keepsDatabase ? 1 : 0);

        const auto dialogs = root->findChildren<ModalDialog *>(QStringLiteral("storage_damage_dialog"));
        // One dialog must name all the files kept, even when both a JSON text and a database were
        // set aside.
        ASSERT_EQ(dialogs.size(), 1);
        for (const QString &file : kept) {
            if (!file.endsWith(QLatin1String("-wal"))) {
                EXPECT_TRUE(dialogs.first()->message().contains(file)) << file.toStdString();
            }
        }

        // What was kept stays as it is through the next saves.
        std::map<QString, QByteArray> keptContents;
        for (const QString &file : kept) keptContents[file] = contents(QDir(folder()).filePath(file));
        root->session().update([&](UserProfile &learner) {
            learner.studentName = "new start";
            learner.hasCompletedOnboarding = true;
        });
        StorageService::waitForPendingWrites();
        StorageService::useStore(nullptr);
        // The store was let go just before, so the name comes from the file and not from what the
        // session holds.
        EXPECT_EQ(StorageService::loadProfile().studentName, "new start");
        for (const auto &[file, bytes] : keptContents)
            EXPECT_EQ(contents(QDir(folder()).filePath(file)), bytes) << file.toStdString();
        EXPECT_EQ(contents(IniPreferencesStore::defaultFilePath()), iniBefore);
        if (c.keepsSettings) {
            StorageService::useStore(nullptr);
            auto store = SqlitePreferencesStore::open(databasePath(), nullptr);
            ASSERT_TRUE(store);
            EXPECT_EQ(store->text(StorageService::kLanguageKey), QStringLiteral("ar"));
            EXPECT_EQ(store->boolean(StorageService::kSoundKey), false);
            EXPECT_EQ(store->boolean(StorageService::kBeadAnimationKey), false);
        }
        root.reset();
    }
}

// The child keeps saving a 1,000-exam history, one more exam each time, and prints each
// save that has landed; at its start it prints what it loaded.
TEST_F(StoreFolderTest, KilledInTheMiddleOfSavesTheNextStartLoadsTheLastOrThePreviousSave)
{
    // The fixed seed repeats the same numbers of saves on each run; where exactly a kill falls
    // still depends on timing.
    QRandomGenerator random(20250301);
    long long lastSaved = -1;
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE(kill);
        QProcess child;
        // Only standard error is passed through. Standard output stays with the QProcess, since
        // the test reads the child's progress from it.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(TESSARO_SAVE_LOOP_PATH), {_dir.path()});
        ASSERT_TRUE(child.waitForStarted());
        // Gives an empty line when the child sends nothing for 30 seconds or has ended. Splitting
        // that yields one part instead of three, so the size check fails and the test does not
        // hang.
        const auto readLine = [&] {
            while (!child.canReadLine())
                if (!child.waitForReadyRead(30000)) return QByteArray();
            return child.readLine().trimmed();
        };
        const QList<QByteArray> loaded = readLine().split(' ');
        ASSERT_EQ(loaded.size(), 3);
        ASSERT_EQ(loaded[0], "loaded");
        const long long exams = loaded[1].toLongLong();
        if (lastSaved < 0) {
            EXPECT_EQ(exams, 0);
        } else {
            // The child prints a save only after it has landed, so a kill in between leaves one
            // save that was never announced. After "saved 1003" the next start may find 1003 or
            // 1004 exams, but no fewer and no more.
            EXPECT_TRUE(exams == lastSaved || exams == lastSaved + 1) << exams << " after " << lastSaved;
            EXPECT_EQ(loaded[2], "onboarded") << "never a default profile";
        }
        const auto noteSave = [&](const QByteArray &line) {
            const QList<QByteArray> saved = line.split(' ');
            ASSERT_EQ(saved.value(0), "saved");
            lastSaved = saved.value(1).toLongLong();
        };
        // Between 1 and 6 saves, as bounded(6) gives 0 to 5. At least one is read in each round,
        // so lastSaved is set from the first round on.
        const int saves = 1 + static_cast<int>(random.bounded(6));
        for (int i = 0; i < saves; ++i) noteSave(readLine());
        child.kill();
        // The child must have ended before its remaining output is read; a line that arrived later
        // would leave lastSaved too low for the next round's check.
        child.waitForFinished();
        // Saves that landed while the kill was on its way.
        for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty()) noteSave(line.trimmed());
    }
    // The first child fills an empty history with 1000 exams and adds one before saving, so its
    // first report is 1001. The bound shows that the long history was really in play.
    EXPECT_GE(lastSaved, 1000);
}

}  // namespace
}  // namespace tessaro
