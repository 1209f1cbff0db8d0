#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "platform/preferences_store.h"

namespace tessaro {

// The per-user store as one SQLite database (Qt SQL, QSQLITE): a table of the settings
// by key, and the exam history one exam per row, so a save writes what changed rather
// than the whole history. WAL journal, synchronous=FULL, and every write one transaction
// whose failure is reported and leaves the previous data as it was.
//
// The profile key holds the profile's JSON without "examHistory"; the history's rows, in
// order, complete it. The database connection belongs to the thread that opened the
// store: use it, and delete it, on that thread only.
class SqlitePreferencesStore : public PreferencesStore {
public:
    // Opens the database at `filePath`, creating it and its folder when needed. A file that
    // is there but is no readable database counts as damage: it is moved aside (see
    // damageAtOpen()) and a new database takes its place. Null, with `error`, when no
    // database can be opened at all.
    static std::unique_ptr<SqlitePreferencesStore> open(const QString &filePath, QString *error);
    // TESSARO/Lumora.sqlite in the user's configuration folder, beside the INI file of
    // earlier versions.
    [[nodiscard]] static QString defaultFilePath();

    ~SqlitePreferencesStore() override;

    [[nodiscard]] std::optional<QString> text(const QString &key) const override;
    [[nodiscard]] std::optional<bool> boolean(const QString &key) const override;
    bool setText(const QString &key, const QString &value) override;
    bool setBoolean(const QString &key, bool value) override;
    bool remove(const QString &key) override;
    [[nodiscard]] StoredProfile readProfile() const override;
    bool writeProfile(const ProfileSave &save) override;
    // Moves the whole database aside (damaged-<date-time>.sqlite, with its journal), also
    // writes the damaged profile text to damaged-<date-time>.json when there is one, and
    // starts a new database that keeps every setting beside the profile.
    QStringList keepAside(const StoredProfile &damaged) override;

    // What open() found damaged and kept aside: the reason and the kept files; empty when
    // the database opened cleanly.
    [[nodiscard]] QString damageAtOpen() const;
    [[nodiscard]] QStringList keptAtOpen() const;

    // Whether the settings of the earlier INI file have been brought in (or there were
    // none to bring).
    [[nodiscard]] bool importDone() const;
    // Brings in the language, the sound switch and (when given) the profile of the earlier
    // INI file, and marks the import done, all in one transaction.
    bool importSettings(const std::optional<QString> &language, std::optional<bool> sound,
                        const UserProfile *profile);

    [[nodiscard]] QString filePath() const;
    // Caps the database at `pages` pages, as a full disk would; 0 lifts the cap.
    void setPageLimitForTesting(int pages);

private:
    struct Private;
    explicit SqlitePreferencesStore(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

}  // namespace tessaro
