#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "domain/models/user_profile.h"

namespace tessaro {

// One save of the learner profile as the store receives it. The store already holds the
// first `keptExams` exams of the history (a stored exam never changes); `newExams` are the
// ones after those, and `profile` carries every other field, its examHistory empty.
struct ProfileSave {
    UserProfile profile;
    std::vector<ExamResult> newExams;
    std::size_t keptExams = 0;

    // Puts a later save on top of this one, as if both had been written in turn.
    void mergeLater(ProfileSave later);
};

// The learner profile as a store found it.
struct StoredProfile {
    enum class State { missing, loaded, damaged };
    State state = State::missing;
    UserProfile profile;       // when loaded
    std::string damagedText;   // when damaged: the stored profile text as it was found
    QString reason;            // when damaged: what could not be read
};

// The per-user key-value store behind StorageService: a text and a boolean by key, and
// the learner profile under its key. A store is used by one thread at a time.
class PreferencesStore {
public:
    static inline const QString kProfileKey = QStringLiteral("tessaro_user_profile");

    virtual ~PreferencesStore() = default;

    [[nodiscard]] virtual std::optional<QString> text(const QString &key) const = 0;
    [[nodiscard]] virtual std::optional<bool> boolean(const QString &key) const = 0;
    // Each write is complete when it returns true; on false lastError() says why and the
    // stored value is the one before.
    virtual bool setText(const QString &key, const QString &value) = 0;
    virtual bool setBoolean(const QString &key, bool value) = 0;
    virtual bool remove(const QString &key) = 0;

    // The profile under the profile key. Missing or empty text is `missing`; anything
    // present that does not decode is `damaged`, never `missing`.
    [[nodiscard]] virtual StoredProfile readProfile() const;
    // Stores a save; the profile is written as one JSON text under the profile key.
    virtual bool writeProfile(const ProfileSave &save);
    // Keeps a damaged profile where nothing overwrites it, then lets the store be
    // written again. Returns where it was kept (files or a description), empty when it
    // could not be kept; then lastError() says why.
    virtual QStringList keepAside(const StoredProfile &damaged) = 0;

    [[nodiscard]] QString lastError() const { return _lastError; }

protected:
    bool fail(const QString &reason)
    {
        _lastError = reason;
        return false;
    }

private:
    QString _lastError;
};

// Decodes profile JSON text the way every store does: an object decoded by
// UserProfile::fromJson; anything else is damage.
[[nodiscard]] StoredProfile decodeProfileText(const std::string &text);

// The INI file (QSettings) of earlier versions, replaced atomically on every write. Today
// it is only read, once, to bring its data into the database.
class IniPreferencesStore : public PreferencesStore {
public:
    // Opens the store at `filePath`; on failure returns null and sets `error` to a
    // human-readable reason.
    static std::unique_ptr<IniPreferencesStore> open(const QString &filePath, QString *error);
    // The per-user location: TESSARO/Lumora.ini in the user's configuration folder.
    [[nodiscard]] static QString defaultFilePath();

    ~IniPreferencesStore() override;

    [[nodiscard]] std::optional<QString> text(const QString &key) const override;
    [[nodiscard]] std::optional<bool> boolean(const QString &key) const override;
    bool setText(const QString &key, const QString &value) override;
    bool setBoolean(const QString &key, bool value) override;
    bool remove(const QString &key) override;
    // Also finds a profile value that the file's own escaping turned into something
    // other than one text: that is damage, and its raw line is what is kept.
    [[nodiscard]] StoredProfile readProfile() const override;
    // The file itself is left as it is; the damaged text goes to a file beside it.
    QStringList keepAside(const StoredProfile &damaged) override;

    [[nodiscard]] QString filePath() const;

private:
    struct Private;
    explicit IniPreferencesStore(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

// Keeps everything in memory; for tests and the gallery.
class MemoryPreferencesStore : public PreferencesStore {
public:
    [[nodiscard]] std::optional<QString> text(const QString &key) const override;
    [[nodiscard]] std::optional<bool> boolean(const QString &key) const override;
    bool setText(const QString &key, const QString &value) override;
    bool setBoolean(const QString &key, bool value) override;
    bool remove(const QString &key) override;
    QStringList keepAside(const StoredProfile &damaged) override;

    [[nodiscard]] bool contains(const QString &key) const;
    // The damaged texts kept aside, oldest first.
    [[nodiscard]] std::vector<std::string> keptAside() const;

private:
    mutable std::mutex _mutex;
    std::map<QString, QString> _texts;
    std::map<QString, bool> _booleans;
    std::vector<std::string> _keptAside;
};

// Writes `text` to a new file damaged-<date-time>.json in `folder`, never replacing a
// file that is there. Returns its path, or an empty string (with `error`) on failure.
[[nodiscard]] QString writeDamagedCopy(const QString &folder, const std::string &text, QString *error);
// A new, unused path damaged-<date-time><suffix> in `folder`.
[[nodiscard]] QString newDamagedPath(const QString &folder, const QString &suffix);

}  // namespace tessaro
