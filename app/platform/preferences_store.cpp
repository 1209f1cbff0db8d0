/*
 * Turns the learner profile into JSON text and back, and implements two stores that keep it: one
 * on an INI file, one in memory. The base readProfile() and writeProfile() work through the
 * virtual text() and setText(); the INI store replaces only the reading. A save carries just the
 * newer exams, so writing first reads the stored text and joins its leading exams with the new
 * ones. Text that does not decode is handed back with the result, and keepAside() then puts it
 * where later writes do not reach it.
 */
#include "platform/preferences_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QThread>

namespace tessaro {

using Json = nlohmann::ordered_json;

// Empty text leaves the state at missing. Errors from the parser and from UserProfile::fromJson
// end in the same catch, and each kind of damage returns the input unchanged. Valid JSON such as
// [1,2] is damage too.
StoredProfile decodeProfileText(const std::string &text)
{
    StoredProfile stored;
    if (text.empty()) return stored;
    try {
        const Json json = Json::parse(text);
        if (!json.is_object()) {
            stored.state = StoredProfile::State::damaged;
            stored.reason = QStringLiteral("the stored profile is not a JSON object");
        } else {
            stored.profile = UserProfile::fromJson(json);
            stored.state = StoredProfile::State::loaded;
            return stored;
        }
    } catch (const std::exception &e) {
        stored.state = StoredProfile::State::damaged;
        stored.reason = QString::fromUtf8(e.what());
    }
    stored.damagedText = text;
    return stored;
}

StoredProfile PreferencesStore::readProfile() const
{
    const std::optional<QString> text = this->text(kProfileKey);
    return decodeProfileText(text ? text->toStdString() : std::string());
}

void ProfileSave::mergeLater(ProfileSave later)
{
    // The number of exams in the store once this save is written. Example: this save keeps 10 and
    // adds 3, so 13; a later one keeps 12 and adds 2. The additions are cut to 2, its own 2
    // follow, and the result is 10 kept and 4 new.
    const std::size_t stored = keptExams + newExams.size();
    if (later.keptExams > stored || later.keptExams < keptExams) {
        // The later save starts from a history this one does not reach (or from before
        // it): it stands on its own.
        *this = std::move(later);
        return;
    }
    // The check above puts the difference between 0 and newExams.size(), so this can only shorten
    // the list: exams the later save no longer keeps are dropped.
    newExams.resize(later.keptExams - keptExams);
    for (ExamResult &exam : later.newExams) newExams.push_back(std::move(exam));
    profile = std::move(later.profile);
}

// Builds the whole text before storing it, so an exception or a stored history that is too short
// returns false with the old text untouched.
bool PreferencesStore::writeProfile(const ProfileSave &save)
{
    Json json;
    try {
        json = save.profile.toJson();
        auto &history = json["examHistory"];
        history = Json::array();
        for (const ExamResult &exam : save.newExams) history.push_back(exam.toJson());
        if (save.keptExams > 0) {
            // The exams already stored stay; only the newer ones come with the save.
            const std::optional<QString> stored = text(kProfileKey);
            if (!stored) return fail(QStringLiteral("the stored history is missing"));
            const Json before = Json::parse(stored->toStdString());
            const auto history = before.find("examHistory");
            // Without the size check the iterator range below could run past the end of the stored
            // array.
            if (history == before.end() || !history->is_array() || history->size() < save.keptExams)
                return fail(QStringLiteral("the stored history is shorter than expected"));
            // Stored exams beyond keptExams are dropped: with 5 stored, 3 kept and 1 new, the
            // result has 4.
            Json exams(history->begin(), history->begin() + static_cast<std::ptrdiff_t>(save.keptExams));
            for (Json &exam : json["examHistory"]) exams.push_back(std::move(exam));
            json["examHistory"] = std::move(exams);
        }
        return setText(kProfileKey, QString::fromStdString(json.dump()));
    } catch (const std::exception &e) {
        return fail(QString::fromUtf8(e.what()));
    }
}

// The time is written with dashes because Windows allows no colon in a file name. It is exact to
// the second, so a further file in the same second gets -2 before the suffix, then -3. Nothing is
// created here; that is up to the caller.
QString newDamagedPath(const QString &folder, const QString &suffix)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH-mm-ss"));
    const QDir dir(folder);
    QString path = dir.filePath(QStringLiteral("damaged-") + stamp + suffix);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("damaged-%1-%2%3").arg(stamp).arg(n).arg(suffix));
    return path;
}

QString writeDamagedCopy(const QString &folder, const std::string &text, QString *error)
{
    const QString path = newDamagedPath(folder, QStringLiteral(".json"));
    QSaveFile file(path);
    // The file appears under its final name only with commit(), so a failed open or a short write
    // leaves no partial copy there.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
        !file.commit()) {
        if (error) *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString();
        return {};
    }
    return path;
}

struct IniPreferencesStore::Private {
    explicit Private(const QString &path) : settings(path, QSettings::IniFormat) {}
    QSettings settings;

    // Runs `use` with a QSettings object that belongs to the calling thread.
    template <typename F>
    auto withSettings(F &&use)
    {
        // A QSettings object belongs to the thread that made it. Another thread gets its own for
        // this one call; Qt shares the content of one file among the objects of a process, so both
        // see the same values.
        if (QThread::currentThread() == settings.thread()) return use(settings);
        QSettings own(settings.fileName(), QSettings::IniFormat);
        return use(own);
    }

    static bool flush(QSettings &s)
    {
        // QSettings writes through QSaveFile: the old file is replaced only once the new
        // one is complete, so a crash never leaves half a profile behind.
        s.sync();
        return s.status() == QSettings::NoError;
    }
};

IniPreferencesStore::IniPreferencesStore(std::unique_ptr<Private> d) : d(std::move(d)) {}
IniPreferencesStore::~IniPreferencesStore() = default;

QString IniPreferencesStore::defaultFilePath()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("TESSARO"), QStringLiteral("Lumora"))
        .fileName();
}

// The checks before QSettings is created give reasons that name the obstacle, where its status
// knows only access and format errors. A file that does not exist yet is accepted.
std::unique_ptr<IniPreferencesStore> IniPreferencesStore::open(const QString &filePath, QString *error)
{
    auto setError = [&](const QString &reason) {
        if (error) *error = reason;
    };
    const QFileInfo file(filePath);
    const QString folder = file.absolutePath();
    if (!QDir().mkpath(folder)) {
        setError(QStringLiteral("the folder %1 cannot be created").arg(QDir::toNativeSeparators(folder)));
        return nullptr;
    }
    // Needed even if the file itself is writable, because a write first makes a new file in this
    // folder and then replaces the old one.
    if (!QFileInfo(folder).isWritable()) {
        setError(QStringLiteral("the folder %1 is not writable").arg(QDir::toNativeSeparators(folder)));
        return nullptr;
    }
    if (file.exists()) {
        if (file.isDir()) {
            setError(QStringLiteral("it is a folder, not a file"));
            return nullptr;
        }
        if (!file.isReadable()) {
            setError(QStringLiteral("the file cannot be read"));
            return nullptr;
        }
        if (!file.isWritable()) {
            setError(QStringLiteral("the file is read-only"));
            return nullptr;
        }
    }
    auto d = std::make_unique<Private>(filePath);
    switch (d->settings.status()) {
    case QSettings::NoError:
        break;
    case QSettings::AccessError:
        setError(QStringLiteral("the file cannot be accessed"));
        return nullptr;
    case QSettings::FormatError:
        setError(QStringLiteral("the file is not a valid settings file"));
        return nullptr;
    }
    return std::unique_ptr<IniPreferencesStore>(new IniPreferencesStore(std::move(d)));
}

QString IniPreferencesStore::filePath() const { return d->settings.fileName(); }

std::optional<QString> IniPreferencesStore::text(const QString &key) const
{
    return d->withSettings([&](QSettings &s) -> std::optional<QString> {
        if (!s.contains(key)) return std::nullopt;
        const QVariant value = s.value(key);
        if (!value.canConvert<QString>()) return std::nullopt;
        return value.toString();
    });
}

std::optional<bool> IniPreferencesStore::boolean(const QString &key) const
{
    return d->withSettings([&](QSettings &s) -> std::optional<bool> {
        if (!s.contains(key)) return std::nullopt;
        // A value set in this run is a real bool, one read from the file is text; toString() makes
        // both comparable. A 1 or a yes reads as missing.
        const QString value = s.value(key).toString().trimmed().toLower();
        if (value == QLatin1String("true")) return true;
        if (value == QLatin1String("false")) return false;
        // Anything else was not written by us; treat it as missing.
        return std::nullopt;
    });
}

StoredProfile IniPreferencesStore::readProfile() const
{
    // Takes the raw QVariant instead of calling text(), because its type tells an intact value
    // from one that was split into a list.
    const QVariant value = d->withSettings([&](QSettings &s) { return s.value(kProfileKey); });
    if (!value.isValid()) return {};
    if (value.typeId() == QMetaType::QString) return decodeProfileText(value.toString().toStdString());
    // The file's escaping is damaged (a stray quote or backslash makes a list of texts,
    // for instance): keep the line exactly as it stands in the file.
    StoredProfile stored;
    stored.state = StoredProfile::State::damaged;
    stored.reason = QStringLiteral("the profile in the settings file is not one text");
    QFile file(filePath());
    if (file.open(QIODevice::ReadOnly)) {
        // The first line that starts with the key and an equals sign is taken, without its line
        // end. If the file cannot be opened or no line matches, damagedText stays empty.
        const QByteArray prefix = kProfileKey.toUtf8() + '=';
        while (!file.atEnd()) {
            const QByteArray line = file.readLine();
            if (line.startsWith(prefix)) {
                stored.damagedText = line.mid(prefix.size()).trimmed().toStdString();
                break;
            }
        }
    }
    return stored;
}

QStringList IniPreferencesStore::keepAside(const StoredProfile &damaged)
{
    QString error;
    const QString path = writeDamagedCopy(QFileInfo(filePath()).absolutePath(), damaged.damagedText, &error);
    if (path.isEmpty()) {
        fail(error);
        return {};
    }
    return {path};
}

bool IniPreferencesStore::setText(const QString &key, const QString &value)
{
    return d->withSettings([&](QSettings &s) {
        s.setValue(key, value);
        return Private::flush(s);
    });
}

bool IniPreferencesStore::setBoolean(const QString &key, bool value)
{
    return d->withSettings([&](QSettings &s) {
        s.setValue(key, value);
        return Private::flush(s);
    });
}

bool IniPreferencesStore::remove(const QString &key)
{
    return d->withSettings([&](QSettings &s) {
        s.remove(key);
        return Private::flush(s);
    });
}

// Each method here takes the lock itself and calls no other one that does. The inherited
// readProfile() and writeProfile() hold no lock while they call text() and setText(), so the mutex
// is not locked twice.
std::optional<QString> MemoryPreferencesStore::text(const QString &key) const
{
    const std::lock_guard lock(_mutex);
    const auto it = _texts.find(key);
    if (it == _texts.end()) return std::nullopt;
    return it->second;
}

std::optional<bool> MemoryPreferencesStore::boolean(const QString &key) const
{
    const std::lock_guard lock(_mutex);
    const auto it = _booleans.find(key);
    if (it == _booleans.end()) return std::nullopt;
    return it->second;
}

bool MemoryPreferencesStore::setText(const QString &key, const QString &value)
{
    const std::lock_guard lock(_mutex);
    // A key holds one value of one type; without this, both text() and boolean() would answer for
    // it. setBoolean() does the reverse.
    _booleans.erase(key);
    _texts[key] = value;
    return true;
}

bool MemoryPreferencesStore::setBoolean(const QString &key, bool value)
{
    const std::lock_guard lock(_mutex);
    _texts.erase(key);
    _booleans[key] = value;
    return true;
}

bool MemoryPreferencesStore::remove(const QString &key)
{
    const std::lock_guard lock(_mutex);
    _texts.erase(key);
    _booleans.erase(key);
    return true;
}

// The value in the store stays as it is until it is written or removed. The returned word only has
// to be there, since an empty list means failure.
QStringList MemoryPreferencesStore::keepAside(const StoredProfile &damaged)
{
    const std::lock_guard lock(_mutex);
    _keptAside.push_back(damaged.damagedText);
    return {QStringLiteral("memory")};
}

std::vector<std::string> MemoryPreferencesStore::keptAside() const
{
    const std::lock_guard lock(_mutex);
    return _keptAside;
}

bool MemoryPreferencesStore::contains(const QString &key) const
{
    const std::lock_guard lock(_mutex);
    return _texts.count(key) != 0 || _booleans.count(key) != 0;
}

}  // namespace tessaro
