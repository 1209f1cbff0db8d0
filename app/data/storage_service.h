#pragma once

#include <memory>

#include <QString>

#include "domain/models/user_profile.h"

namespace tessaro {

class PreferencesStore;

// All persistent state: the profile as one JSON text and the settings beside it, in the
// per-user preferences store.
//
// saveProfile() takes a copy of the profile and returns; a writer thread encodes and
// writes it, so a long history never stalls the UI. Saves land in the order they were
// started and the last one started wins (a save still waiting is replaced by a newer
// one). Every read waits for the saves already started.
class StorageService {
public:
    StorageService() = delete;

    static inline const QString kProfileKey = QStringLiteral("tessaro_user_profile");
    static inline const QString kLanguageKey = QStringLiteral("tessaro_selected_lang");
    static inline const QString kSoundKey = QStringLiteral("tessaro_sound_enabled");
    // Whether the soroban's beads slide (default) or jump.
    static inline const QString kBeadAnimationKey = QStringLiteral("tessaro_bead_animation");

    // Opens the per-user store once; later calls do nothing. Returns false (with the
    // reason and the file in `error`) when the store cannot be opened.
    static bool init(QString *error = nullptr);
    [[nodiscard]] static bool isOpen();

    // Never fails on stored data: missing or empty text creates and saves a default
    // profile; damaged text gives a default profile and leaves the text as it is.
    [[nodiscard]] static UserProfile loadProfile();
    static void saveProfile(const UserProfile &profile);
    // Waits until every save started so far is in the store.
    static void waitForPendingWrites();
    // Removes only the profile key and stores a fresh default profile, which it returns.
    static UserProfile resetAllData();

    [[nodiscard]] static QString getLanguage();
    static void setLanguage(const QString &code);
    [[nodiscard]] static bool getSoundEnabled();
    static void setSoundEnabled(bool value);
    [[nodiscard]] static bool getBeadAnimationEnabled();
    static void setBeadAnimationEnabled(bool value);

    // Tests and the gallery use their own store; pass null to close. Pending saves land
    // in the old store first.
    static void useStore(std::unique_ptr<PreferencesStore> store);
    // The open store, after the pending saves have landed in it.
    [[nodiscard]] static PreferencesStore *store();
};

}  // namespace tessaro
