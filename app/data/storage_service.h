#pragma once

#include <memory>

#include <QString>

#include "domain/models/user_profile.h"

namespace tessaro {

class PreferencesStore;

// All persistent state: the profile as one JSON text and two settings beside it, in the
// per-user preferences store. Writes go straight through; the last save started wins.
class StorageService {
public:
    StorageService() = delete;

    static inline const QString kProfileKey = QStringLiteral("tessaro_user_profile");
    static inline const QString kLanguageKey = QStringLiteral("tessaro_selected_lang");
    static inline const QString kSoundKey = QStringLiteral("tessaro_sound_enabled");

    // Opens the per-user store once; later calls do nothing. Returns false (with the
    // reason and the file in `error`) when the store cannot be opened.
    static bool init(QString *error = nullptr);
    [[nodiscard]] static bool isOpen();

    // Never fails on stored data: missing or empty text creates and saves a default
    // profile; damaged text gives a default profile and leaves the text as it is.
    [[nodiscard]] static UserProfile loadProfile();
    static void saveProfile(const UserProfile &profile);
    // Removes only the profile key and stores a fresh default profile, which it returns.
    static UserProfile resetAllData();

    [[nodiscard]] static QString getLanguage();
    static void setLanguage(const QString &code);
    [[nodiscard]] static bool getSoundEnabled();
    static void setSoundEnabled(bool value);

    // Tests and the gallery use their own store; pass null to close.
    static void useStore(std::unique_ptr<PreferencesStore> store);
    [[nodiscard]] static PreferencesStore *store();
};

}  // namespace tessaro
