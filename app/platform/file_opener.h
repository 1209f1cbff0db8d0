#pragma once

#include <memory>

#include <QString>

namespace tessaro {

// Opens a file with the system's default application for its type. The path is handed
// to the system as one file name and never through a command interpreter, so no
// character in it can be read as a command.
class FileOpener {
public:
    virtual ~FileOpener() = default;

    // Starts the default application; returns false and says why when the system
    // refused or has no application for the file.
    virtual bool open(const QString &path, QString *errorText) = 0;

    // The opener every export uses: the system's by default. Tests install a recording
    // fake. Returns the previous opener.
    static std::shared_ptr<FileOpener> setCurrent(std::shared_ptr<FileOpener> opener);
    [[nodiscard]] static std::shared_ptr<FileOpener> current();
};

// Linux and macOS: QDesktopServices with a file URL; Windows: ShellExecuteW with the
// "open" verb.
class SystemFileOpener : public FileOpener {
public:
    bool open(const QString &path, QString *errorText) override;
};

}  // namespace tessaro
