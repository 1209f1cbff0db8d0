/*
 * Keeps settings and the learner profile in an SQLite database, with the profile's own fields as
 * one JSON text and each exam of its history in a numbered row. Changes to stored values go
 * through Private::write(), which runs a function inside one transaction, so a save is stored
 * whole or not at all. Reading puts the JSON and the rows back together and reports damage instead
 * of a partial profile. A damaged file is closed, renamed and replaced by a new database, both
 * while opening and in keepAside(). A marker row records that the settings of the INI file have
 * been brought in.
 */
#include "platform/sqlite_preferences_store.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "domain/models/exam_record_codec.h"

namespace tessaro {

namespace {

using Json = nlohmann::ordered_json;

// Name of the row in store_info whose presence makes importDone() true.
const QString kImportMarker = QStringLiteral("ini_import");

// SQLite's primary result codes that matter here.
enum SqliteCode { kCorrupt = 11, kFull = 13, kReadOnly = 8, kNotADatabase = 26, kIoError = 10, kCantOpen = 14 };

// SQLite's extended codes carry the primary code in the low byte: 266, a failed read, gives 266 &
// 0xFF = 10, which is kIoError. An error without a numeric code gives -1, which matches no
// enumerator.
int sqliteCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xFF) : -1;
}

// Decides whether open() may move the file aside, so only codes that speak about the content
// count; a lock or a full disk must not cost the user the database.
bool isDamage(const QSqlError &error)
{
    const int code = sqliteCode(error);
    return code == kCorrupt || code == kNotADatabase;
}

// A short reason for the adult, in English; StorageService words the common ones in
// both languages.
QString describe(const QSqlError &error)
{
    switch (sqliteCode(error)) {
    case kFull:
        return QStringLiteral("the disk is full");
    case kReadOnly:
        return QStringLiteral("the database file is read-only");
    case kCorrupt:
    case kNotADatabase:
        return QStringLiteral("the database file is damaged");
    case kIoError:
    case kCantOpen:
        return QStringLiteral("the database file cannot be written");
    default:
        break;
    }
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

// Qt registers connections by name for the whole process, and adding a name again replaces the
// earlier connection. The counter keeps several stores apart.
QString uniqueConnectionName()
{
    static std::atomic<int> next{0};
    return QStringLiteral("tessaro-store-%1").arg(next++);
}

// One write transaction: BEGIN IMMEDIATE takes the write lock at once; the destructor
// rolls back unless commit() succeeded.
class Transaction {
public:
    // Taking the write lock now means the history length read inside the transaction cannot be
    // changed by another connection before the rows are written. If BEGIN fails, _open stays false
    // and nothing is rolled back.
    explicit Transaction(const QSqlDatabase &db) : _db(db) { _open = run(QStringLiteral("BEGIN IMMEDIATE")); }
    ~Transaction()
    {
        if (_open) run(QStringLiteral("ROLLBACK"));
    }
    [[nodiscard]] bool isOpen() const { return _open; }
    bool commit()
    {
        if (!_open) return false;
        // A failed COMMIT leaves _open set, so the destructor still rolls back.
        if (!run(QStringLiteral("COMMIT"))) return false;
        _open = false;
        return true;
    }
    [[nodiscard]] const QSqlError &error() const { return _error; }

    bool run(const QString &sql)
    {
        QSqlQuery q(_db);
        if (q.exec(sql)) return true;
        // The first error is kept because it is the cause; later statements may fail only as a
        // consequence.
        if (_error.type() == QSqlError::NoError) _error = q.lastError();
        return false;
    }
    bool failed(const QSqlQuery &q)
    {
        if (_error.type() == QSqlError::NoError) _error = q.lastError();
        return false;
    }

private:
    QSqlDatabase _db;
    QSqlError _error;
    bool _open = false;
};

// The value is bound with its own type, which the getters check later. failed() records the error
// and returns false, so the last line yields the result of exec().
bool putValue(Transaction &t, const QSqlDatabase &db, const QString &key, const QVariant &value)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO preferences(key, value) VALUES(?, ?)"));
    q.addBindValue(key);
    q.addBindValue(value);
    return q.exec() || t.failed(q);
}

// Stored settings by key, as the database holds them.
using Settings = std::vector<std::pair<QString, QVariant>>;

// Writes the settings and marks the settings of the earlier INI file as brought in.
bool putSettingsAndMarkImported(Transaction &t, const QSqlDatabase &db, const Settings &settings)
{
    // The marker is written last and in the caller's transaction, so it cannot be stored without
    // the settings.
    for (const auto &[key, value] : settings)
        if (!putValue(t, db, key, value)) return false;
    QSqlQuery mark(db);
    mark.prepare(QStringLiteral("INSERT OR REPLACE INTO store_info(name, value) VALUES(?, 'done')"));
    mark.addBindValue(kImportMarker);
    return mark.exec() || t.failed(mark);
}

// The profile's own fields as stored under its key: its JSON without the history.
std::string profileCoreText(const UserProfile &profile)
{
    // Leaving the history out keeps this text small however many exams there are, and
    // readProfile() fills the history from the rows alone.
    Json json = profile.toJson();
    json.erase("examHistory");
    return json.dump();
}

bool writeProfileRows(Transaction &t, const QSqlDatabase &db, const ProfileSave &save, QString *reason)
{
    const std::string core = profileCoreText(save.profile);
    QSqlQuery last(db);
    // Positions run from 1 without a gap, so the highest one is also the number of stored exams;
    // an empty table gives 0.
    if (!last.exec(QStringLiteral("SELECT COALESCE(MAX(position), 0) FROM exam_history")) || !last.next())
        return t.failed(last);
    const auto stored = static_cast<std::size_t>(last.value(0).toLongLong());
    last.finish();
    // Writing on would leave a gap in the positions, which readProfile() reports as damage.
    if (stored < save.keptExams) {
        *reason = QStringLiteral("the stored history is shorter than expected");
        return false;
    }
    // The store can hold more than the save keeps, for instance after a reset. With 13 stored and
    // 10 kept, rows 11 to 13 go and the first new exam takes position 11.
    if (stored > save.keptExams) {
        QSqlQuery trim(db);
        trim.prepare(QStringLiteral("DELETE FROM exam_history WHERE position > ?"));
        trim.addBindValue(static_cast<qlonglong>(save.keptExams));
        if (!trim.exec()) return t.failed(trim);
    }
    if (!save.newExams.empty()) {
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO exam_history(position, exam) VALUES(?, ?)"));
        qlonglong position = static_cast<qlonglong>(save.keptExams);
        for (const ExamResult &exam : save.newExams) {
            insert.bindValue(0, ++position);
            insert.bindValue(1, QByteArray::fromStdString(exam_record_codec::encode(exam)));
            if (!insert.exec()) return t.failed(insert);
        }
    }
    return putValue(t, db, PreferencesStore::kProfileKey, QString::fromStdString(core));
}

}  // namespace

// Owns the named connection and the steps around it. connect() and disconnect() come in pairs, and
// moveAside() belongs between them.
struct SqlitePreferencesStore::Private {
    QString path;
    QString connection = uniqueConnectionName();
    QString damageAtOpen;
    QStringList keptAtOpen;

    // The false keeps Qt from opening a closed connection by itself.
    [[nodiscard]] QSqlDatabase db() const { return QSqlDatabase::database(connection, false); }
    [[nodiscard]] QString folder() const { return QFileInfo(path).absolutePath(); }

    // Opens the connection and makes sure the tables are there. On failure the connection
    // is closed again; `damaged` tells whether the file is there but no database.
    bool connect(QSqlError *error, bool *damaged)
    {
        *damaged = false;
        {
            // This handle and the query below live in an inner block because both must be gone
            // before disconnect() removes the connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(path);
            // In milliseconds: a statement waits up to five seconds for another connection's lock
            // before it fails.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
            bool ok = db.open();
            QSqlQuery q(db);
            // After the first failure the remaining statements are skipped, so *error keeps the
            // one that counts.
            const auto run = [&](const QString &sql) {
                if (!ok) return;
                ok = q.exec(sql);
                if (!ok) *error = q.lastError();
            };
            if (!ok) *error = db.lastError();
            // The first statement reads the file: a file that is no database fails here.
            run(QStringLiteral("PRAGMA journal_mode=WAL"));
            if (ok && (!q.next() || q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)) {
                ok = false;
                *error = QSqlError(QStringLiteral("the journal cannot be switched to WAL"), {},
                                   QSqlError::ConnectionError);
            }
            // In WAL mode this syncs the journal at each commit, so a finished write survives a
            // power cut.
            run(QStringLiteral("PRAGMA synchronous=FULL"));
            // The value column has no declared type, so SQLite keeps a text as text and a number
            // as number. text() and boolean() rely on that to tell them apart.
            run(QStringLiteral("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value)"));
            run(QStringLiteral("CREATE TABLE IF NOT EXISTS exam_history (position INTEGER PRIMARY KEY, exam BLOB NOT NULL)"));
            run(QStringLiteral("CREATE TABLE IF NOT EXISTS store_info (name TEXT PRIMARY KEY, value TEXT)"));
            // Reads every table's root page, so a damaged schema shows now.
            run(QStringLiteral("SELECT (SELECT COUNT(*) FROM preferences) + (SELECT MAX(position) IS NULL FROM exam_history)"));
            if (ok) return true;
            *damaged = isDamage(*error);
        }
        disconnect();
        return false;
    }

    void disconnect()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(connection, false);
            if (db.isOpen()) {
                // Copies the journal into the main file and empties it, so that the database file
                // is complete by itself when this succeeds.
                QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
                db.close();
            }
        }
        // Qt wants no QSqlDatabase or query on the connection to be alive here, hence the block
        // above.
        QSqlDatabase::removeDatabase(connection);
    }

    // Runs `body` in one write transaction and commits it. On failure nothing of it is
    // stored, and the store's lastError() says why: the body's own reason, or SQLite's.
    template <typename Body>
    bool write(SqlitePreferencesStore &store, Body &&body)
    {
        // The steps run in order and stop at the first that fails; t then rolls back as it leaves
        // scope. Exceptions from the body, such as those from encoding an exam, are caught here
        // and become the reason, so callers only see false.
        const QSqlDatabase connection = db();
        Transaction t(connection);
        QString reason;
        try {
            if (t.isOpen() && body(t, connection, &reason) && t.commit()) return true;
        } catch (const std::exception &e) {
            reason = QString::fromUtf8(e.what());
        }
        return store.fail(reason.isEmpty() ? describe(t.error()) : reason);
    }

    // Every setting but the profile, as far as it can still be read.
    [[nodiscard]] Settings settingsBesideProfile() const
    {
        // A read error returns the settings found so far. The values stay QVariants so that they
        // are written back with their types.
        Settings settings;
        QSqlQuery q(db());
        q.prepare(QStringLiteral("SELECT key, value FROM preferences WHERE key <> ?"));
        q.addBindValue(PreferencesStore::kProfileKey);
        if (!q.exec()) return settings;
        while (q.next()) settings.emplace_back(q.value(0).toString(), q.value(1));
        return settings;
    }

    // Moves the database with its journal to a new damaged-<date-time>.sqlite; the
    // connection must be closed.
    QString moveAside(QString *error)
    {
        const QString target = newDamagedPath(folder(), QStringLiteral(".sqlite"));
        if (!QFile::rename(path, target)) {
            *error = QStringLiteral("%1 cannot be moved aside").arg(QDir::toNativeSeparators(path));
            return {};
        }
        // The journal may hold commits that are not in the main file yet. SQLite looks for it
        // under the database's name plus -wal, so it has to take the new name too. The -shm file
        // is only an index that SQLite rebuilds from the journal.
        const QString wal = path + QStringLiteral("-wal");
        if (QFileInfo::exists(wal)) QFile::rename(wal, target + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        return target;
    }
};

SqlitePreferencesStore::SqlitePreferencesStore(std::unique_ptr<Private> d) : d(std::move(d)) {}

SqlitePreferencesStore::~SqlitePreferencesStore() { d->disconnect(); }

QString SqlitePreferencesStore::defaultFilePath()
{
    return QFileInfo(IniPreferencesStore::defaultFilePath()).absoluteDir().filePath(QStringLiteral("Lumora.sqlite"));
}

std::unique_ptr<SqlitePreferencesStore> SqlitePreferencesStore::open(const QString &filePath, QString *error)
{
    const auto setError = [&](const QString &reason) {
        if (error) *error = reason;
    };
    auto d = std::make_unique<Private>();
    // Made absolute so that a later change of the working directory does not lead the store
    // elsewhere.
    d->path = QFileInfo(filePath).absoluteFilePath();
    if (!QDir().mkpath(d->folder())) {
        setError(QStringLiteral("the folder %1 cannot be created").arg(QDir::toNativeSeparators(d->folder())));
        return nullptr;
    }
    if (QFileInfo(d->path).isDir()) {
        setError(QStringLiteral("it is a folder, not a file"));
        return nullptr;
    }
    QSqlError sqlError;
    bool damaged = false;
    // Only a damaged file is moved away and replaced by a new one; after any other failure it
    // stays where it is and opening fails.
    if (!d->connect(&sqlError, &damaged)) {
        if (!damaged) {
            setError(describe(sqlError));
            return nullptr;
        }
        QString moveError;
        const QString kept = d->moveAside(&moveError);
        if (kept.isEmpty()) {
            setError(moveError);
            return nullptr;
        }
        // Taken before the second connect(), which may overwrite sqlError.
        d->damageAtOpen = describe(sqlError);
        d->keptAtOpen = {kept};
        if (!d->connect(&sqlError, &damaged)) {
            setError(describe(sqlError));
            return nullptr;
        }
    }
    return std::unique_ptr<SqlitePreferencesStore>(new SqlitePreferencesStore(std::move(d)));
}

QString SqlitePreferencesStore::filePath() const { return d->path; }
QString SqlitePreferencesStore::damageAtOpen() const { return d->damageAtOpen; }
QStringList SqlitePreferencesStore::keptAtOpen() const { return d->keptAtOpen; }

std::optional<QString> SqlitePreferencesStore::text(const QString &key) const
{
    QSqlQuery q(d->db());
    q.prepare(QStringLiteral("SELECT value FROM preferences WHERE key = ?"));
    q.addBindValue(key);
    if (!q.exec() || !q.next()) return std::nullopt;
    const QVariant value = q.value(0);
    // A boolean is stored as a number, so its key reads as missing here.
    if (value.isNull() || value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

std::optional<bool> SqlitePreferencesStore::boolean(const QString &key) const
{
    QSqlQuery q(d->db());
    q.prepare(QStringLiteral("SELECT value FROM preferences WHERE key = ?"));
    q.addBindValue(key);
    if (!q.exec() || !q.next()) return std::nullopt;
    const QVariant value = q.value(0);
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // Anything but the 0 or 1 written here reads as missing.
    if (value.typeId() == QMetaType::QString || !ok || (number != 0 && number != 1)) return std::nullopt;
    return number == 1;
}

bool SqlitePreferencesStore::setText(const QString &key, const QString &value)
{
    return d->write(*this, [&](Transaction &t, const QSqlDatabase &db, QString *) { return putValue(t, db, key, value); });
}

bool SqlitePreferencesStore::setBoolean(const QString &key, bool value)
{
    return d->write(*this,
                    [&](Transaction &t, const QSqlDatabase &db, QString *) { return putValue(t, db, key, value ? 1 : 0); });
}

bool SqlitePreferencesStore::remove(const QString &key)
{
    // Removing a key that is not stored succeeds, since the DELETE then simply matches no row.
    return d->write(*this, [&](Transaction &t, const QSqlDatabase &db, QString *) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("DELETE FROM preferences WHERE key = ?"));
        q.addBindValue(key);
        if (!q.exec()) return t.failed(q);
        // The history belongs to the profile: it goes with it.
        return key != kProfileKey || t.run(QStringLiteral("DELETE FROM exam_history"));
    });
}

StoredProfile SqlitePreferencesStore::readProfile() const
{
    StoredProfile stored;
    const auto damage = [&](const QString &reason) {
        stored.state = StoredProfile::State::damaged;
        stored.reason = reason;
        return stored;
    };
    QSqlDatabase db = d->db();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT value FROM preferences WHERE key = ?"));
    q.addBindValue(kProfileKey);
    if (!q.exec()) return damage(describe(q.lastError()));
    // No row means missing, while a failed query above is damage: an unreadable profile must not
    // look like a new user.
    if (!q.next()) return stored;
    const QVariant value = q.value(0);
    q.finish();
    // A blob or a number is damage, and its bytes are kept. A NULL passes, becomes empty text and
    // so reads as missing.
    if (value.typeId() != QMetaType::QString && !value.isNull()) {
        stored.damagedText = value.toByteArray().toStdString();
        return damage(QStringLiteral("the stored profile is not a text"));
    }
    const std::string core = value.toString().toStdString();
    stored = decodeProfileText(core);
    if (stored.state != StoredProfile::State::loaded) return stored;

    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    // Positions run from 1 without a gap (checked below): the last is the count. No exam
    // takes fewer than 32 bytes of the file, which bounds a damaged one.
    if (rows.exec(QStringLiteral("SELECT MAX(position) FROM exam_history")) && rows.next()) {
        // Caps the reservation: a file of 65536 bytes gives at most 2048 exams, whatever position
        // a damaged row claims. An empty table reads as 0. This is only a reservation, so the
        // vector still grows if rows are in the journal and the main file is small.
        const qlonglong bound = QFileInfo(d->path).size() / 32;
        stored.profile.examHistory.reserve(static_cast<std::size_t>(std::clamp(rows.value(0).toLongLong(), 0LL, bound)));
    }
    rows.finish();
    // A damaged exam stays in the database, which is kept aside whole; the profile's own
    // text is sound and needs no copy of its own.
    if (!rows.exec(QStringLiteral("SELECT position, exam FROM exam_history ORDER BY position")))
        return damage(describe(rows.lastError()));
    std::vector<ExamResult> &history = stored.profile.examHistory;
    try {
        while (rows.next()) {
            // The next position must be one more than the exams read so far. With rows 1, 2 and 4,
            // the third pass expects 3, finds 4 and reports damage.
            if (rows.value(0).toLongLong() != static_cast<qlonglong>(history.size()) + 1)
                throw exam_record_codec::DecodeError("an exam of the history is missing");
            const QByteArray bytes = rows.value(1).toByteArray();
            history.push_back(exam_record_codec::decode(std::string_view(bytes.constData(), bytes.size())));
        }
        // next() returns false at the end and on an error alike; without this check a broken read
        // would pass for a shorter history.
        if (rows.lastError().type() != QSqlError::NoError) {
            stored.profile = UserProfile{};
            return damage(describe(rows.lastError()));
        }
    } catch (const std::exception &e) {
        // Drops the exams decoded so far, so that nobody takes a partial history for the whole
        // one.
        stored.profile = UserProfile{};
        return damage(QString::fromUtf8(e.what()));
    }
    return stored;
}

bool SqlitePreferencesStore::writeProfile(const ProfileSave &save)
{
    return d->write(*this, [&](Transaction &t, const QSqlDatabase &db, QString *reason) {
        return writeProfileRows(t, db, save, reason);
    });
}

// The order matters: the text copy comes first, so if it fails the database has not been touched,
// and the settings are read while the old connection is still open. damagedText is empty when only
// an exam was damaged; then the database itself is the one thing kept.
QStringList SqlitePreferencesStore::keepAside(const StoredProfile &damaged)
{
    QStringList kept;
    if (!damaged.damagedText.empty()) {
        QString error;
        const QString copy = writeDamagedCopy(d->folder(), damaged.damagedText, &error);
        if (copy.isEmpty()) {
            fail(error);
            return {};
        }
        kept << copy;
    }
    // The settings travel to the new database; the rest stays in the one kept aside.
    const Settings settings = d->settingsBesideProfile();
    // The file must be closed before it is renamed; Windows refuses to rename an open one.
    d->disconnect();
    QString error;
    const QString moved = d->moveAside(&error);
    QSqlError sqlError;
    bool isDamaged = false;
    // Runs even if the move failed, to reconnect to the old file. After a successful move it
    // creates a new database at the same path.
    const bool reopened = d->connect(&sqlError, &isDamaged);
    if (moved.isEmpty() || !reopened) {
        fail(moved.isEmpty() ? error : describe(sqlError));
        return {};
    }
    kept << moved;
    // The new database starts without the marker, so it is set again along with the settings;
    // otherwise the INI file would count as not yet imported.
    d->write(*this, [&](Transaction &t, const QSqlDatabase &db, QString *) {
        return putSettingsAndMarkImported(t, db, settings);
    });
    return kept;
}

bool SqlitePreferencesStore::importDone() const
{
    QSqlQuery q(d->db());
    q.prepare(QStringLiteral("SELECT 1 FROM store_info WHERE name = ?"));
    q.addBindValue(kImportMarker);
    return q.exec() && q.next();
}

// Settings, marker and profile share one transaction: if the profile fails, the marker is not
// stored either and importDone() stays false. A value that is not given leaves its key alone, and
// a null profile leaves the stored one alone.
bool SqlitePreferencesStore::importSettings(const std::optional<QString> &language, std::optional<bool> sound,
                                            const UserProfile *profile)
{
    Settings settings;
    if (language) settings.emplace_back(QStringLiteral("tessaro_selected_lang"), *language);
    if (sound) settings.emplace_back(QStringLiteral("tessaro_sound_enabled"), *sound ? 1 : 0);
    return d->write(*this, [&](Transaction &t, const QSqlDatabase &db, QString *reason) {
        if (!putSettingsAndMarkImported(t, db, settings)) return false;
        if (!profile) return true;
        // keptExams stays 0 and the whole history becomes newExams, so rows already there are
        // deleted and numbering starts at 1. The clear() matters because a moved-from vector has
        // no promised content.
        ProfileSave save;
        save.profile = *profile;
        save.newExams = std::move(save.profile.examHistory);
        save.profile.examHistory.clear();
        return writeProfileRows(t, db, save, reason);
    });
}

// A write that needs more pages fails as if the disk were full. SQLite does not set the limit
// below the current size, and it holds for this connection only, so it is gone after keepAside()
// reconnects. Zero or less sets the large limit.
void SqlitePreferencesStore::setPageLimitForTesting(int pages)
{
    QSqlQuery(d->db()).exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages > 0 ? pages : 1073741823));
}

}  // namespace tessaro
