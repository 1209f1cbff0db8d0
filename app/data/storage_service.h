#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "domain/models/user_profile.h"

namespace tessaro {

class PreferencesStore;

// Tells the UI thread how the writes went. It lives on the UI thread.
class StorageNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // A write failed after the last one that succeeded (once per run of failures); the
    // reason is in the current language.
    void saveFailed(const QString &reason);
};

// All persistent state: the learner profile and two settings beside it, in the per-user
// store (an SQLite database; an INI file of an earlier version is brought in once).
//
// Every write happens on one writer thread. saveProfile() hands that thread a copy of
// what changed, which for the exam history is only the exams added since the last save,
// and returns. Saves land in the order they were started; a save still waiting takes in
// a newer one. A write that fails keeps its data and is tried again with the next save,
// and the UI hears of it through notifier(). Every read waits for the writes started.
class StorageService {
public:
    StorageService() = delete;

    static inline const QString kProfileKey = QStringLiteral("tessaro_user_profile");
    static inline const QString kLanguageKey = QStringLiteral("tessaro_selected_lang");
    static inline const QString kSoundKey = QStringLiteral("tessaro_sound_enabled");
    // Whether the soroban's beads slide (default) or jump.
    static inline const QString kBeadAnimationKey = QStringLiteral("tessaro_bead_animation");

    // Stored data that was present but could not be read, and where it was kept.
    struct Damage {
        QString reason;
        QStringList kept;
    };

    // Opens the per-user store once; later calls do nothing. Returns false (with the
    // reason and the file in `error`) when the store cannot be opened.
    static bool init(QString *error = nullptr);
    [[nodiscard]] static bool isOpen();

    // Never fails on stored data: missing or empty text creates and saves a default
    // profile. Damaged data is kept aside first (see takeDamage()); then a default
    // profile is returned and nothing is saved. Values outside their ranges are clamped.
    [[nodiscard]] static UserProfile loadProfile();
    static void saveProfile(const UserProfile &profile);
    // Waits until every write started so far has been tried.
    static void waitForPendingWrites();
    // Removes only the profile and stores a fresh default profile, which it returns.
    static UserProfile resetAllData();

    [[nodiscard]] static QString getLanguage();
    static void setLanguage(const QString &code);
    [[nodiscard]] static bool getSoundEnabled();
    static void setSoundEnabled(bool value);
    [[nodiscard]] static bool getBeadAnimationEnabled();
    static void setBeadAnimationEnabled(bool value);
    // Any other setting kept as text under `key`.
    [[nodiscard]] static std::optional<QString> getText(const QString &key);
    static void setText(const QString &key, const QString &value);

    // The damage found since the store was opened, once: a second call gives nothing.
    [[nodiscard]] static std::vector<Damage> takeDamage();
    [[nodiscard]] static StorageNotifier *notifier();
    // "Progress could not be saved: <reason>. ..." in the current language.
    [[nodiscard]] static QString saveFailureMessage(const QString &reason);
    // What the damage dialog says, in English and in Arabic.
    [[nodiscard]] static QString damageTitle(bool arabic);
    [[nodiscard]] static QString damageMessage(const Damage &damage, bool arabic);
    // "Details: <reason>", the reason as the store gave it.
    [[nodiscard]] static QString damageDetails(const Damage &damage, bool arabic);

    // Tests and the gallery use their own store; pass null to close. Pending writes land
    // in the old store first; the new store is used from the writer thread.
    static void useStore(std::unique_ptr<PreferencesStore> store);
    // The open store, after the pending writes have landed in it.
    [[nodiscard]] static PreferencesStore *store();
    // Runs `task` on the writer thread with the open store (or null) and waits for it.
    static void runOnWriter(const std::function<void(PreferencesStore *)> &task);
};

}  // namespace tessaro
