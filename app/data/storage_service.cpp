/*
 * Keeps the learner's profile and the settings in a store that a single worker thread opens,
 * reads, writes and closes, so the UI thread does not wait for the disk when it saves. A save is
 * cut down to the exams added since the last one, merged into one pending save under a mutex and
 * written by a queued flush; a failed write stays pending for the next save. Reads pass through
 * the same queue and therefore see earlier writes. Public calls open the store on demand, while
 * damage and failures are gathered for the UI to show.
 */
#include "data/storage_service.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include "core/localization/app_localizations.h"
#include "platform/preferences_store.h"
#include "platform/sqlite_preferences_store.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tessaro {

namespace {

// Runs tasks one at a time, in order, on its own thread.
class Worker {
public:
    ~Worker() { stop(); }

    // Returns at once; tasks run in the order they were posted. A task must not throw, since an
    // exception leaving the thread function would terminate the program.
    void post(std::function<void()> task)
    {
        {
            const std::lock_guard lock(_mutex);
            _tasks.push_back(std::move(task));
            // The thread starts with the first task, and again with the first one after stop() has
            // joined it. _stopping has to be cleared first, or the new thread would leave as soon
            // as its queue was empty.
            if (!_thread.joinable()) {
                _stopping = false;
                _thread = std::thread(&Worker::_run, this);
            }
        }
        _wake.notify_all();
    }

    // Runs `task` on the worker and waits for it.
    void call(const std::function<void()> &task)
    {
        // A task that uses call() is already on the worker. Queuing there and waiting would block
        // the one thread able to run the new task, so it runs in place.
        if (std::this_thread::get_id() == _threadId) {
            task();
            return;
        }
        std::mutex doneMutex;
        std::condition_variable doneSignal;
        bool done = false;
        // Capturing by reference works because call() does not return before the task is done. The
        // signal is given with doneMutex held, so the waiting caller cannot wake, return and
        // destroy the condition variable while notify_all() is still using it.
        post([&] {
            task();
            const std::lock_guard lock(doneMutex);
            done = true;
            doneSignal.notify_all();
        });
        std::unique_lock lock(doneMutex);
        doneSignal.wait(lock, [&] { return done; });
    }

    void waitUntilIdle()
    {
        // On the worker itself the current task keeps _busy true, so waiting here would never end.
        if (std::this_thread::get_id() == _threadId) return;
        std::unique_lock lock(_mutex);
        // An empty queue is not enough: the last task is taken off before it runs, and _busy
        // covers that stretch.
        _idle.wait(lock, [this] { return _tasks.empty() && !_busy; });
    }

    void stop()
    {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        // Whatever was started still lands before the thread ends.
        if (_thread.joinable()) _thread.join();
    }

private:
    void _run()
    {
        // Published for call() and waitUntilIdle(), which compare it without the mutex. Until then
        // it holds the default id, which no running thread has.
        _threadId = std::this_thread::get_id();
        std::unique_lock lock(_mutex);
        for (;;) {
            // The predicate also catches a task or a stop that came before the wait began. With
            // _stopping set and tasks left, the loop goes on, and it ends only once the queue is
            // empty.
            _wake.wait(lock, [this] { return !_tasks.empty() || _stopping; });
            if (_tasks.empty()) break;
            std::function<void()> task = std::move(_tasks.front());
            _tasks.pop_front();
            _busy = true;
            // The task runs unlocked, so other threads can post meanwhile and the task itself can
            // post or call without locking _mutex twice.
            lock.unlock();
            task();
            lock.lock();
            _busy = false;
            if (_tasks.empty()) _idle.notify_all();
        }
        // The system may give the id of an ended thread to a new one, which must not be taken for
        // the worker.
        _threadId = std::thread::id();
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _tasks;
    bool _busy = false;
    bool _stopping = false;
    std::atomic<std::thread::id> _threadId{};
    std::thread _thread;
};

// How much of a profile's exam history the store has been handed. The history only ever
// grows at its end (or is replaced whole, by a reset), so the exams up to `count` need
// not travel again as long as the last of them is still the same exam of the same
// profile object.
struct HistoryMark {
    // Used only for comparing addresses and never dereferenced, so it may outlive the profile it
    // points to.
    const UserProfile *owner = nullptr;  // null: the next profile saved adopts the mark
    std::size_t count = 0;
    std::optional<ExamResult> last;

    void set(const UserProfile *profile, const std::vector<ExamResult> &history)
    {
        owner = profile;
        count = history.size();
        last = history.empty() ? std::nullopt : std::optional<ExamResult>(history.back());
    }
    [[nodiscard]] bool continuedBy(const UserProfile &profile) const
    {
        // Another profile object may hold a different history of the same length, so its exams are
        // sent whole.
        if (owner && owner != &profile) return false;
        const auto &history = profile.examHistory;
        // With a mark of 3, a history of 4 passes this test and needs only its last exam sent,
        // while one of 2 has been cut or replaced and is sent from the start. An empty mark has
        // nothing to continue from.
        if (count == 0 || count > history.size()) return false;
        // Only the exam at the mark is compared, which keeps the check equally cheap for a long
        // history. An edit to an earlier exam would go unnoticed, hence the rule that the history
        // grows only at its end.
        return last && history[count - 1] == *last;
    }
};

// Every field but the history; the copy a save hands over stays small at any history.
UserProfile copyWithoutHistory(const UserProfile &p)
{
    // The fields are copied by hand to avoid copying the history first and dropping it afterwards.
    // A field added to UserProfile needs a line here too, or each save stores its default value.
    UserProfile c;
    c.studentName = p.studentName;
    c.studentAge = p.studentAge;
    c.teacherName = p.teacherName;
    c.teacherRole = p.teacherRole;
    c.teacherExperience = p.teacherExperience;
    c.studentFamiliarity = p.studentFamiliarity;
    c.fullGuidedModeEnabled = p.fullGuidedModeEnabled;
    c.hasCompletedOnboarding = p.hasCompletedOnboarding;
    c.dailyTargetMinutes = p.dailyTargetMinutes;
    c.weeklyTargetDays = p.weeklyTargetDays;
    c.assessmentScore = p.assessmentScore;
    c.currentLevel = p.currentLevel;
    c.currentLessonIndex = p.currentLessonIndex;
    c.totalStars = p.totalStars;
    c.totalScore = p.totalScore;
    c.streakDays = p.streakDays;
    c.lastActiveDate = p.lastActiveDate;
    c.practiceDays = p.practiceDays;
    c.skillMasteries = p.skillMasteries;
    c.unlockedBadges = p.unlockedBadges;
    c.recordedMistakes = p.recordedMistakes;
    return c;
}

template <typename T>
void clampInto(T &value, T low, T high)
{
    value = std::clamp(value, low, high);
}

double finiteWithin(double value, double low, double high)
{
    // NaN compares false with everything and would pass through std::clamp unchanged, so values
    // that are not finite become `low`, positive infinity included. Within 0 to 100, 250 becomes
    // 100 and NaN becomes 0.
    return std::isfinite(value) ? std::clamp(value, low, high) : low;
}

// Stored values outside what the program can show or count with are brought into range.
void clampLoadedValues(UserProfile &p)
{
    // As an upper bound for an int this cuts nothing off; the ranges ending in it only lift
    // negative values to 0.
    constexpr int kMax = std::numeric_limits<int>::max();
    clampInto(p.studentAge, 0, 150);
    clampInto(p.dailyTargetMinutes, 0, 24 * 60);
    clampInto(p.weeklyTargetDays, 0, 7);
    clampInto(p.assessmentScore, 0, 100);
    // One past the last level stands for a finished curriculum.
    clampInto(p.currentLevel, 1, 11);
    clampInto(p.currentLessonIndex, 0, 1000);
    clampInto(p.totalStars, 0, kMax);
    clampInto(p.totalScore, 0, kMax);
    clampInto(p.streakDays, 0, kMax);
    SkillMasteryMap masteries;
    // Each entry is a copy, so the corrected values go into a new map that replaces the old one
    // after the loop.
    for (auto [key, m] : p.skillMasteries) {
        clampInto(m.attemptsCount, 0, kMax);
        // Needs attemptsCount clamped first, as std::clamp requires low <= high. With -4 attempts
        // and 3 correct, the attempts become 0 and then the correct answers 0 as well.
        clampInto(m.correctCount, 0, m.attemptsCount);
        m.averageDurationSeconds = finiteWithin(m.averageDurationSeconds, 0, 1e9);
        masteries.insertOrAssign(key, m);
    }
    p.skillMasteries = std::move(masteries);
    for (ExamResult &e : p.examHistory) {
        clampInto(e.totalQuestions, 0, kMax);
        clampInto(e.correctCount, 0, kMax);
        clampInto(e.totalDurationSeconds, 0, kMax);
        e.accuracyPercentage = finiteWithin(e.accuracyPercentage, 0, 100);
        e.averageSecondsPerQuestion = finiteWithin(e.averageSecondsPerQuestion, 0, 1e9);
    }
}

// The one shared state behind the static methods of StorageService. Members are grouped by the
// thread that may touch them; only those in the shared group are reached from both sides, by way
// of the mutex or an atomic.
struct Storage {
    // Used on the writer thread only.
    std::unique_ptr<PreferencesStore> store;
    // While set, profile writes are refused: damaged data could not be kept aside.
    QString profileWritesBlocked;

    // Shared between the threads.
    std::mutex mutex;
    std::optional<ProfileSave> pending;  // waiting, or failed and kept for the next try
    // True from the posting of a flush until that flush starts, so a burst of saves queues just
    // one.
    bool flushPosted = false;
    std::vector<StorageService::Damage> damage;
    std::atomic<bool> open{false};

    // UI thread only.
    HistoryMark mark;
    std::optional<QString> language;
    std::optional<bool> sound;
    std::optional<bool> beadAnimation;
    bool settingsRead = false;
    bool failureShown = false;
    QPointer<StorageNotifier> notifier;

    // Declared last, so that it stops (finishing its writes) first.
    Worker worker;

    ~Storage()
    {
        // The store closes on the thread that opened it.
        if (store) worker.call([this] { store.reset(); });
        worker.stop();
    }
};

Storage &storage()
{
    // Created on first use, with the initialisation guarded by the language, and destroyed at
    // program exit, where the destructor finishes the queued writes.
    static Storage s;
    return s;
}

void addDamage(StorageService::Damage damage)
{
    Storage &s = storage();
    // The mutex is not recursive, so callers must not hold it already.
    const std::lock_guard lock(s.mutex);
    s.damage.push_back(std::move(damage));
}

// Hands the outcome of a write to the UI thread.
void report(bool ok, const QString &reason)
{
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object there is no event loop to deliver to, and the outcome is
    // dropped.
    if (!app) return;
    // The queued call runs on the application's thread, which lets failureShown do without a lock.
    QMetaObject::invokeMethod(
        app,
        [ok, reason] {
            Storage &s = storage();
            if (ok) {
                s.failureShown = false;
                return;
            }
            // A run of failures is announced once, and a successful write arms the signal again:
            // fail, fail, success, fail emits it twice. Setting writes report here too and count
            // in the same run.
            if (s.failureShown) return;
            s.failureShown = true;
            Q_EMIT StorageService::notifier()->saveFailed(reason);
        },
        Qt::QueuedConnection);
}

// On the writer thread: writes what is pending; on failure keeps it for the next save.
void flushProfile()
{
    Storage &s = storage();
    ProfileSave save;
    {
        const std::lock_guard lock(s.mutex);
        // Cleared before the save is taken, under the same lock, so a save arriving during the
        // write below posts a flush of its own.
        s.flushPosted = false;
        if (!s.pending) return;
        // Taken out so that the write runs without the mutex and saveProfile() does not wait for
        // the disk.
        save = std::move(*s.pending);
        s.pending.reset();
    }
    bool ok = false;
    QString reason;
    if (!s.store) {
        reason = QStringLiteral("the store is not open");
    } else if (!s.profileWritesBlocked.isEmpty()) {
        reason = s.profileWritesBlocked;
    } else {
        ok = s.store->writeProfile(save);
        reason = s.store->lastError();
    }
    if (!ok) {
        const std::lock_guard lock(s.mutex);
        // saveProfile() has already moved the history mark past these exams, so a dropped save
        // would lose them for good. The failed save is the older one, so anything newer is merged
        // into it and not the other way round.
        if (s.pending) save.mergeLater(std::move(*s.pending));
        s.pending = std::move(save);
    }
    report(ok, reason);
}

// On the writer thread: brings the INI file of an earlier version in, once.
void importEarlierSettings(SqlitePreferencesStore &store)
{
    const QString iniPath = IniPreferencesStore::defaultFilePath();
    if (!QFileInfo::exists(iniPath)) {
        // Called even with nothing to hand over: init() comes here as long as importDone() is
        // false, so each path ends in importSettings().
        store.importSettings(std::nullopt, std::nullopt, nullptr);
        return;
    }
    const QString shownPath = QDir::toNativeSeparators(iniPath);
    QString error;
    auto ini = IniPreferencesStore::open(iniPath, &error);
    if (!ini) {
        addDamage({error, {shownPath}});
        store.importSettings(std::nullopt, std::nullopt, nullptr);
        return;
    }
    StoredProfile profile = ini->readProfile();
    if (profile.state == StoredProfile::State::damaged) {
        QStringList kept = ini->keepAside(profile);
        for (QString &path : kept) path = QDir::toNativeSeparators(path);
        // The earlier file itself stays as it is, too.
        kept << shownPath;
        addDamage({profile.reason, kept});
    }
    // Clamped before the import, so that the new store starts with values in range. A damaged
    // profile is passed on as null, while the language and sound settings still come across.
    if (profile.state == StoredProfile::State::loaded) clampLoadedValues(profile.profile);
    const bool imported =
        store.importSettings(ini->text(StorageService::kLanguageKey), ini->boolean(StorageService::kSoundKey),
                             profile.state == StoredProfile::State::loaded ? &profile.profile : nullptr);
    if (!imported) addDamage({store.lastError(), {shownPath}});
}

void readSettingsOnce()
{
    Storage &s = storage();
    if (s.settingsRead) return;
    std::optional<QString> language;
    std::optional<bool> sound;
    std::optional<bool> beadAnimation;
    // One trip to the worker fetches all three settings. It waits behind queued writes and so
    // reads what they stored.
    s.worker.call([&] {
        if (!s.store) return;
        language = s.store->text(StorageService::kLanguageKey);
        sound = s.store->boolean(StorageService::kSoundKey);
        beadAnimation = s.store->boolean(StorageService::kBeadAnimationKey);
    });
    // Without an open store the defaults hold, and are read again once it opens.
    if (!s.open) return;
    s.language = language;
    s.sound = sound;
    s.beadAnimation = beadAnimation;
    s.settingsRead = true;
}

// After a failed opening, each later call that needs the store tries again.
bool ensureOpen() { return storage().open || StorageService::init(); }

void writeSetting(std::function<bool(PreferencesStore &)> write)
{
    Storage &s = storage();
    s.worker.post([&s, write = std::move(write)] {
        if (!s.store) return;
        // The error text is read on the writer thread right after the write, before another task
        // can replace it.
        const bool ok = write(*s.store);
        report(ok, s.store->lastError());
    });
}

// Stores `profile` in place of the whole stored one, history included, and waits until it
// has landed. The next profile saved continues from it.
UserProfile storeWhole(UserProfile profile)
{
    Storage &s = storage();
    // An empty mark makes saveProfile() send the history from its first exam, with keptExams at 0.
    s.mark = {};
    StorageService::saveProfile(profile);
    StorageService::waitForPendingWrites();
    // saveProfile() has marked the address of this function's parameter, which ends with the call.
    // A null owner lets the caller's object continue from the mark; otherwise its first save would
    // send the whole history again.
    s.mark.owner = nullptr;
    return profile;
}

// Remembers a switch's new state and writes it.
void changeSwitch(std::optional<bool> Storage::*remembered, const QString &key, bool value)
{
    Storage &s = storage();
    if (!ensureOpen()) return;
    // Comes before the new value is remembered; otherwise the first read, made later, could
    // replace it with what the store holds, for instance after a failed write.
    readSettingsOnce();
    s.*remembered = value;
    writeSetting([key, value](PreferencesStore &store) { return store.setBoolean(key, value); });
}

// The reasons the store gives most often, in Arabic. Any other stays as the store words
// it, set apart so that it reads left to right inside Arabic text.
QString reasonInArabic(const QString &reason)
{
    static const std::pair<const char *, const char *> kReasons[] = {
        {"the disk is full", "القرص ممتلئ"},
        {"the database file is read-only", "ملف قاعدة البيانات للقراءة فقط"},
        {"the database file is damaged", "ملف قاعدة البيانات تالف"},
        {"the database file cannot be written", "تتعذّر الكتابة في ملف قاعدة البيانات"},
    };
    // The whole text has to match, letter for letter, so a reworded store message falls through to
    // the untranslated form below.
    for (const auto &[english, arabic] : kReasons)
        if (reason == QLatin1String(english)) return QString::fromUtf8(arabic);
    // U+2066 opens a left-to-right isolate and U+2069 closes it, which keeps the order of the
    // surrounding Arabic intact.
    return QChar(0x2066) + reason + QChar(0x2069);
}

// The dialog shows both languages, one of them against its direction: each line keeps
// its own language's direction, so its words and stops stay in order.
QString eachLineIsolated(const QString &text, bool arabic)
{
    const QChar open(arabic ? 0x2067 : 0x2066);
    // A Unicode isolate ends with its paragraph, so a pair of marks around the whole text would
    // not reach beyond the first line break.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) line = open + line + QChar(0x2069);
    return lines.join(QLatin1Char('\n'));
}

QString inBothDirections(const QStringList &paths)
{
    QStringList isolated;
    // Paths read left to right inside Arabic text.
    for (const QString &path : paths) isolated << QChar(0x2066) + path + QChar(0x2069);
    return isolated.join(QLatin1Char('\n'));
}

}  // namespace

// Returns true at once when already open. On failure `error`, if given, receives the path and the
// reason, and the storage stays closed.
bool StorageService::init(QString *error)
{
    Storage &s = storage();
    if (s.open) return true;
    bool opened = false;
    s.worker.call([&] {
        const QString path = SqlitePreferencesStore::defaultFilePath();
        QString reason;
        auto store = SqlitePreferencesStore::open(path, &reason);
        if (!store) {
            if (error) *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
            return;
        }
        if (!store->damageAtOpen().isEmpty()) {
            QStringList kept;
            for (const QString &file : store->keptAtOpen()) kept << QDir::toNativeSeparators(file);
            addDamage({store->damageAtOpen(), kept});
        }
        // Runs before the store is put in place, so the import is finished by the time a read can
        // reach it.
        if (!store->importDone()) importEarlierSettings(*store);
        s.store = std::move(store);
        s.profileWritesBlocked.clear();
        opened = true;
    });
    if (opened) {
        // Set only after the worker is done. What was remembered from an earlier state says
        // nothing about this database, so the settings are read afresh and the next save sends its
        // full history.
        s.open = true;
        s.settingsRead = false;
        s.mark = {};
    }
    return opened;
}

bool StorageService::isOpen() { return storage().open; }

void StorageService::useStore(std::unique_ptr<PreferencesStore> store)
{
    Storage &s = storage();
    // Queued writes still go to the old store. A save that failed and stayed pending is dropped
    // below, so that it cannot land in the new one.
    s.worker.waitUntilIdle();
    s.worker.call([&] {
        // The assignment destroys the old store here, on the writer thread. A null store leaves
        // the storage closed, and the next call that needs one opens the default.
        s.store = std::move(store);
        s.profileWritesBlocked.clear();
        const std::lock_guard lock(s.mutex);
        s.pending.reset();
        s.damage.clear();
    });
    s.open = s.store != nullptr;
    s.mark = {};
    s.settingsRead = false;
    // Cleared explicitly because readSettingsOnce() leaves these as they are while no store is
    // open.
    s.language.reset();
    s.sound.reset();
    s.beadAnimation.reset();
    s.failureShown = false;
}

PreferencesStore *StorageService::store()
{
    // Queued work has to finish first, as the store belongs to the worker. The pointer is
    // borrowed, may be null, and is valid only until the store is replaced.
    waitForPendingWrites();
    return storage().store.get();
}

void StorageService::runOnWriter(const std::function<void(PreferencesStore *)> &task)
{
    Storage &s = storage();
    // Blocks until the task has run. The task has to accept null, which it gets while no store is
    // open.
    s.worker.call([&] { task(s.store.get()); });
}

void StorageService::waitForPendingWrites() { storage().worker.waitUntilIdle(); }

UserProfile StorageService::loadProfile()
{
    Storage &s = storage();
    if (!ensureOpen()) return UserProfile{};
    StoredProfile stored;
    s.worker.call([&] {
        if (!s.store) return;
        stored = s.store->readProfile();
        if (stored.state != StoredProfile::State::damaged) return;
        // Kept aside before anything can be saved over it.
        const QStringList kept = s.store->keepAside(stored);
        QStringList shown;
        for (const QString &path : kept) shown << QDir::toNativeSeparators(path);
        // With no copy set aside, the stored profile is the only one left, so flushProfile()
        // refuses to write over it and reports this reason.
        if (kept.isEmpty()) s.profileWritesBlocked = s.store->lastError();
        addDamage({stored.reason, shown});
    });
    switch (stored.state) {
    case StoredProfile::State::missing:
        // A first run writes the default profile straight away, so later saves continue from a
        // stored one.
        return storeWhole(UserProfile{});
    case StoredProfile::State::damaged:
        // Unlike the missing case, nothing is written here; the first save the program makes will
        // send its whole history.
        s.mark = {};
        return UserProfile{};
    case StoredProfile::State::loaded:
        break;
    }
    clampLoadedValues(stored.profile);
    // Done after clamping, because the mark keeps a copy of the last exam. Marked earlier, a
    // corrected exam would no longer equal it and the next save would send everything. The null
    // owner lets whichever object receives the profile adopt the mark.
    s.mark.set(nullptr, stored.profile.examHistory);
#if defined(__GLIBC__)
    // Reading leaves freed memory behind; give it back to the system.
    malloc_trim(0);
#endif
    // A member of a local is not moved implicitly on return, so without std::move the whole
    // history would be copied.
    return std::move(stored.profile);
}

void StorageService::saveProfile(const UserProfile &profile)
{
    Storage &s = storage();
    if (!ensureOpen()) return;
    ProfileSave save;
    save.profile = copyWithoutHistory(profile);
    const std::vector<ExamResult> &history = profile.examHistory;
    // Has to be read before the mark is set anew below. With 120 exams marked and 121 in the
    // profile, keptExams is 120 and one exam travels; if the mark does not fit, it is 0 and all
    // 121 do.
    save.keptExams = s.mark.continuedBy(profile) ? s.mark.count : 0;
    save.newExams.assign(history.begin() + static_cast<std::ptrdiff_t>(save.keptExams), history.end());
    // Moves on before anything is written, which is why a save must stay pending until the store
    // has taken it.
    s.mark.set(&profile, history);

    bool post = false;
    {
        const std::lock_guard lock(s.mutex);
        // Holds a save that no flush has taken yet, or one whose write failed; either way the new
        // save joins it and both go out in one write.
        if (s.pending)
            s.pending->mergeLater(std::move(save));
        else
            s.pending = std::move(save);
        // Sets both flags when no flush is waiting. A flush already queued will pick up the merged
        // save.
        if (!s.flushPosted) post = s.flushPosted = true;
    }
    if (post) s.worker.post(flushProfile);
}

UserProfile StorageService::resetAllData()
{
    Storage &s = storage();
    // Lets writes already queued finish first, so that none of them can bring the old profile back
    // after the removal.
    waitForPendingWrites();
    if (ensureOpen()) {
        s.worker.call([&] {
            {
                const std::lock_guard lock(s.mutex);
                // A failed save kept for another try still holds the old progress, and the fresh
                // profile must not be merged into it.
                s.pending.reset();
            }
            if (s.store) s.store->remove(kProfileKey);
        });
    }
    UserProfile profile;
    profile.studentName = "";
    profile.studentAge = 5;
    profile.teacherName = "";
    profile.teacherRole = TeacherRole::parent;
    profile.teacherExperience = AbacusExperience::noExperience;
    profile.studentFamiliarity = StudentAbacusFamiliarity::fromZero;
    profile.hasCompletedOnboarding = false;
    profile.fullGuidedModeEnabled = true;
    // Only the profile starts over; the remembered language, sound and bead animation are not
    // touched.
    return storeWhole(std::move(profile));
}

QString StorageService::getLanguage()
{
    readSettingsOnce();
    // English stands in while nothing is stored and also while the store is not open, as reading a
    // setting does not open it.
    return storage().language.value_or(QStringLiteral("en"));
}

void StorageService::setLanguage(const QString &code)
{
    Storage &s = storage();
    if (!ensureOpen()) return;
    // As in changeSwitch(), the stored values are read before the new one is remembered, so no
    // later read undoes it.
    readSettingsOnce();
    s.language = code;
    writeSetting([code](PreferencesStore &store) { return store.setText(kLanguageKey, code); });
}

bool StorageService::getSoundEnabled()
{
    readSettingsOnce();
    return storage().sound.value_or(true);
}

void StorageService::setSoundEnabled(bool value) { changeSwitch(&Storage::sound, kSoundKey, value); }

std::vector<StorageService::Damage> StorageService::takeDamage()
{
    Storage &s = storage();
    const std::lock_guard lock(s.mutex);
    std::vector<Damage> taken;
    // Swapping leaves the shared list empty under the lock, so each damage is handed out once.
    taken.swap(s.damage);
    return taken;
}

StorageNotifier *StorageService::notifier()
{
    Storage &s = storage();
    // The application owns the notifier and deletes it when it ends; the QPointer then turns null,
    // and a later application object gets a new one.
    if (!s.notifier) s.notifier = new StorageNotifier(QCoreApplication::instance());
    return s.notifier;
}

QString StorageService::saveFailureMessage(const QString &reason)
{
    // The promise of another try rests on flushProfile() keeping a failed save pending until the
    // next one posts a flush.
    if (!AppLocale::isArabic())
        return QStringLiteral("Progress could not be saved: %1. It will be saved again with the next change.").arg(reason);
    return QStringLiteral("تعذّر حفظ التقدّم: %1. سيُحفظ مرة أخرى مع التغيير التالي.").arg(reasonInArabic(reason));
}

QString StorageService::damageTitle(bool arabic)
{
    return arabic ? QStringLiteral("تعذّرت قراءة التقدّم المحفوظ") : QStringLiteral("Saved progress could not be read");
}

QString StorageService::damageMessage(const Damage &damage, bool arabic)
{
    // The paths are filled in before the text is split into lines, so each path gets the marks of
    // its own line. In Arabic a path also carries its inner left-to-right pair from
    // inBothDirections().
    if (!arabic)
        return eachLineIsolated(QStringLiteral(
                   "The saved progress could not be read, so it was not loaded. Nothing was overwritten: a copy "
                   "was kept here:\n%1\nThe learner starts again from the first-run setup.")
            .arg(damage.kept.join(QLatin1Char('\n'))), false);
    return eachLineIsolated(QStringLiteral(
               "تعذّرت قراءة التقدّم المحفوظ، لذلك لم يُحمَّل. لم يُكتب فوق أي شيء: حُفظت نسخة منه هنا:\n%1\n"
               "يبدأ المتعلّم من جديد من الإعداد الأول.")
        .arg(inBothDirections(damage.kept)), true);
}

QString StorageService::damageDetails(const Damage &damage, bool arabic)
{
    // The language is a parameter because the dialog shows both at once, whatever language the
    // program is set to.
    return arabic ? QStringLiteral("التفاصيل: ") + reasonInArabic(damage.reason)
                  : QStringLiteral("Details: ") + damage.reason;
}

bool StorageService::getBeadAnimationEnabled()
{
    readSettingsOnce();
    return storage().beadAnimation.value_or(true);
}

void StorageService::setBeadAnimationEnabled(bool value)
{
    changeSwitch(&Storage::beadAnimation, kBeadAnimationKey, value);
}

std::optional<QString> StorageService::getSetting(const QString &key)
{
    Storage &s = storage();
    std::optional<QString> value;
    // Empty both when the key has no value and when no store could be opened; the caller cannot
    // tell the two apart.
    if (!ensureOpen()) return value;
    // Read on the writer thread, the store's own, after the writes started before.
    s.worker.call([&] {
        if (s.store) value = s.store->text(key);
    });
    return value;
}

void StorageService::setSetting(const QString &key, const QString &value)
{
    if (!ensureOpen()) return;
    // The value is not remembered here. A getSetting() that follows queues behind this write, and
    // so reads the new value once it has landed.
    writeSetting([key, value](PreferencesStore &store) { return store.setText(key, value); });
}

}  // namespace tessaro
