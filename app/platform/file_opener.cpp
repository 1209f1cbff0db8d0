/*
 * Opens a file in the application the system associates with it, behind a replaceable FileOpener.
 * One process-wide slot holds the opener in use; current hands it out and setCurrent exchanges it.
 * The system opener uses ShellExecuteW on Windows and QDesktopServices elsewhere.
 */
#include "platform/file_opener.h"

#include <QDir>
#include <QFileInfo>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#else
#include <QDesktopServices>
#include <QUrl>
#endif

namespace tessaro {

namespace {

std::shared_ptr<FileOpener> &slot()
{
    static std::shared_ptr<FileOpener> opener = std::make_shared<SystemFileOpener>();
    return opener;
}

}  // namespace

// Returns the opener that was in place, so a caller can put it back later; null brings back the
// system opener.
std::shared_ptr<FileOpener> FileOpener::setCurrent(std::shared_ptr<FileOpener> opener)
{
    if (!opener) opener = std::make_shared<SystemFileOpener>();
    std::swap(slot(), opener);
    return opener;
}

std::shared_ptr<FileOpener> FileOpener::current() { return slot(); }

// errorText may be null and is left untouched on success.
bool SystemFileOpener::open(const QString &path, QString *errorText)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!QFileInfo::exists(absolute)) {
        if (errorText) *errorText = QStringLiteral("file not found: ") + QDir::toNativeSeparators(absolute);
        return false;
    }
#ifdef _WIN32
    const std::wstring native = QDir::toNativeSeparators(absolute).toStdWString();
    // ShellExecuteW returns an integer code typed as a handle, hence the cast; 31, for instance,
    // means no application is associated with the file type.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", native.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // Values above 32 mean the application was started.
    if (result > 32) return true;
    if (errorText)
        *errorText = QStringLiteral("no application could open ") + QDir::toNativeSeparators(absolute) +
                     QStringLiteral(" (code ") + QString::number(static_cast<long long>(result)) + QLatin1Char(')');
    return false;
#else
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(absolute))) return true;
    if (errorText) *errorText = QStringLiteral("no application could open ") + absolute;
    return false;
#endif
}

}  // namespace tessaro
