#pragma once

#include <memory>
#include <map>
#include <mutex>
#include <optional>

#include <QString>

namespace tessaro {

// The per-user key-value store behind StorageService: a text and a boolean by key.
// Implementations may be called from the storage writer thread as well as the UI thread.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    [[nodiscard]] virtual std::optional<QString> text(const QString &key) const = 0;
    [[nodiscard]] virtual std::optional<bool> boolean(const QString &key) const = 0;
    // Each write reaches the disk before it returns; false when it did not.
    virtual bool setText(const QString &key, const QString &value) = 0;
    virtual bool setBoolean(const QString &key, bool value) = 0;
    virtual bool remove(const QString &key) = 0;
};

// An INI file (QSettings), replaced atomically on every write. Calls from the thread
// that opened it use one long-lived QSettings object, which also keeps the parsed file
// cached for the process; calls from other threads use their own short-lived object,
// as QSettings is reentrant but not thread-safe.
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

    [[nodiscard]] bool contains(const QString &key) const;

private:
    mutable std::mutex _mutex;
    std::map<QString, QString> _texts;
    std::map<QString, bool> _booleans;
};

}  // namespace tessaro
