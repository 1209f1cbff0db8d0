#include "platform/preferences_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QThread>

namespace tessaro {

struct IniPreferencesStore::Private {
    explicit Private(const QString &path) : settings(path, QSettings::IniFormat) {}
    QSettings settings;

    // Runs `use` with a QSettings object that belongs to the calling thread.
    template <typename F>
    auto withSettings(F &&use)
    {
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
        const QString value = s.value(key).toString().trimmed().toLower();
        if (value == QLatin1String("true")) return true;
        if (value == QLatin1String("false")) return false;
        // Anything else was not written by us; treat it as missing.
        return std::nullopt;
    });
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

bool MemoryPreferencesStore::contains(const QString &key) const
{
    const std::lock_guard lock(_mutex);
    return _texts.count(key) != 0 || _booleans.count(key) != 0;
}

}  // namespace tessaro
