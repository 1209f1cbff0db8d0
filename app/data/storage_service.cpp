#include "data/storage_service.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include <QDir>

#include "platform/preferences_store.h"

namespace tessaro {

namespace {

// Encodes and writes profiles off the UI thread, one at a time, newest last.
class ProfileWriter {
public:
    ~ProfileWriter()
    {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        // Whatever was started still lands before the process ends.
        if (_thread.joinable()) _thread.join();
    }

    void submit(UserProfile profile, PreferencesStore *store)
    {
        {
            const std::lock_guard lock(_mutex);
            _pending.emplace(Job{std::move(profile), store});
            if (!_thread.joinable()) _thread = std::thread(&ProfileWriter::_run, this);
        }
        _wake.notify_all();
    }

    void waitUntilIdle()
    {
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return !_pending && !_busy; });
    }

private:
    struct Job {
        UserProfile profile;
        PreferencesStore *store;
    };

    void _run()
    {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _pending || _stopping; });
            if (!_pending) return;
            Job job = std::move(*_pending);
            _pending.reset();
            _busy = true;
            lock.unlock();
            try {
                job.store->setText(StorageService::kProfileKey, QString::fromStdString(job.profile.toJson().dump()));
            } catch (const std::exception &) {
                // A failed write is not reported; the next save tries again.
            }
            lock.lock();
            _busy = false;
            _idle.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::optional<Job> _pending;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;
};

struct Storage {
    std::unique_ptr<PreferencesStore> store;
    // Declared after the store, so it finishes writing before the store goes.
    ProfileWriter writer;
};

Storage &storage()
{
    static Storage s;
    return s;
}

std::unique_ptr<PreferencesStore> &openStore() { return storage().store; }

// Every operation works even when nobody opened the store first.
PreferencesStore *ensureOpen()
{
    if (!openStore()) StorageService::init();
    return openStore().get();
}

}  // namespace

bool StorageService::init(QString *error)
{
    if (openStore()) return true;
    const QString path = IniPreferencesStore::defaultFilePath();
    QString reason;
    auto store = IniPreferencesStore::open(path, &reason);
    if (!store) {
        if (error) *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
        return false;
    }
    openStore() = std::move(store);
    return true;
}

bool StorageService::isOpen() { return openStore() != nullptr; }

void StorageService::useStore(std::unique_ptr<PreferencesStore> store)
{
    waitForPendingWrites();
    openStore() = std::move(store);
}

PreferencesStore *StorageService::store()
{
    waitForPendingWrites();
    return openStore().get();
}

void StorageService::waitForPendingWrites() { storage().writer.waitUntilIdle(); }

UserProfile StorageService::loadProfile()
{
    waitForPendingWrites();
    PreferencesStore *store = ensureOpen();
    const std::optional<QString> text = store ? store->text(kProfileKey) : std::nullopt;
    if (!text || text->isEmpty()) {
        UserProfile profile;
        saveProfile(profile);
        waitForPendingWrites();
        return profile;
    }
    try {
        const auto json = nlohmann::ordered_json::parse(text->toStdString());
        if (!json.is_object()) return UserProfile{};
        return UserProfile::fromJson(json);
    } catch (const std::exception &) {
        // A damaged profile must never stop the learner; it stays stored untouched
        // until the next save replaces it.
        return UserProfile{};
    }
}

void StorageService::saveProfile(const UserProfile &profile)
{
    if (PreferencesStore *store = ensureOpen()) storage().writer.submit(profile, store);
}

UserProfile StorageService::resetAllData()
{
    waitForPendingWrites();
    if (PreferencesStore *store = ensureOpen()) store->remove(kProfileKey);
    UserProfile profile;
    profile.studentName = "";
    profile.studentAge = 5;
    profile.teacherName = "";
    profile.teacherRole = TeacherRole::parent;
    profile.teacherExperience = AbacusExperience::noExperience;
    profile.studentFamiliarity = StudentAbacusFamiliarity::fromZero;
    profile.hasCompletedOnboarding = false;
    profile.fullGuidedModeEnabled = true;
    saveProfile(profile);
    waitForPendingWrites();
    return profile;
}

QString StorageService::getLanguage()
{
    if (!openStore()) return QStringLiteral("en");
    return openStore()->text(kLanguageKey).value_or(QStringLiteral("en"));
}

void StorageService::setLanguage(const QString &code)
{
    if (PreferencesStore *store = ensureOpen()) store->setText(kLanguageKey, code);
}

bool StorageService::getSoundEnabled()
{
    if (!openStore()) return true;
    return openStore()->boolean(kSoundKey).value_or(true);
}

void StorageService::setSoundEnabled(bool value)
{
    if (PreferencesStore *store = ensureOpen()) store->setBoolean(kSoundKey, value);
}

bool StorageService::getBeadAnimationEnabled()
{
    if (!openStore()) return true;
    return openStore()->boolean(kBeadAnimationKey).value_or(true);
}

void StorageService::setBeadAnimationEnabled(bool value)
{
    if (PreferencesStore *store = ensureOpen()) store->setBoolean(kBeadAnimationKey, value);
}

}  // namespace tessaro
