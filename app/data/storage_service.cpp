#include "data/storage_service.h"

#include <exception>

#include <QDir>

#include "platform/preferences_store.h"

namespace tessaro {

namespace {

std::unique_ptr<PreferencesStore> &openStore()
{
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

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

void StorageService::useStore(std::unique_ptr<PreferencesStore> store) { openStore() = std::move(store); }

PreferencesStore *StorageService::store() { return openStore().get(); }

UserProfile StorageService::loadProfile()
{
    PreferencesStore *store = ensureOpen();
    const std::optional<QString> text = store ? store->text(kProfileKey) : std::nullopt;
    if (!text || text->isEmpty()) {
        UserProfile profile;
        saveProfile(profile);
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
    if (PreferencesStore *store = ensureOpen())
        store->setText(kProfileKey, QString::fromStdString(profile.toJson().dump()));
}

UserProfile StorageService::resetAllData()
{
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

}  // namespace tessaro
