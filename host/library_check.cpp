/*
 * Checks a library file by comparing its size with the furthest byte its own headers refer to. The
 * first four bytes choose the ELF or the PE walk, and each walk reads header fields at fixed
 * offsets and returns that furthest byte, or -1 when a read or a format check fails.
 * libraryProblem turns the outcome into a reason text, empty when nothing was found. Only headers
 * are read, so altered bytes inside a section go unnoticed.
 */
#include "library_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <QFile>
#include <QFileInfo>

namespace tessaro::host {

namespace {

// The type of `value` sets how many bytes are read, so each variable must be exactly as wide as
// its header field. Offsets count from the file's start, and a short read is a failure.
template <typename T>
bool readAt(QFile &file, qint64 offset, T &value)
{
    if (offset < 0 || !file.seek(offset)) return false;
    return file.read(reinterpret_cast<char *>(&value), sizeof value) == static_cast<qint64>(sizeof value);
}

// The end of the last byte an ELF file's headers point at; -1 when they cannot be read.
qint64 elfExtent(QFile &file)
{
    unsigned char ident[16];
    if (!readAt(file, 0, ident)) return -1;
    const bool is64 = ident[4] == 2;
    // Only little-endian files are loaded on the machines the program runs on.
    if (ident[5] != 1 || (ident[4] != 1 && ident[4] != 2)) return -1;
    std::uint64_t phoff = 0, shoff = 0;
    std::uint16_t phentsize = 0, phnum = 0, shentsize = 0, shnum = 0;
    if (is64) {
        if (!readAt(file, 32, phoff) || !readAt(file, 40, shoff) || !readAt(file, 54, phentsize) ||
            !readAt(file, 56, phnum) || !readAt(file, 58, shentsize) || !readAt(file, 60, shnum))
            return -1;
    } else {
        // The 32-bit format stores these offsets in four bytes; reading straight into the 64-bit
        // variables would take in the neighbouring field too.
        std::uint32_t ph32 = 0, sh32 = 0;
        if (!readAt(file, 28, ph32) || !readAt(file, 32, sh32) || !readAt(file, 42, phentsize) ||
            !readAt(file, 44, phnum) || !readAt(file, 46, shentsize) || !readAt(file, 48, shnum))
            return -1;
        phoff = ph32;
        shoff = sh32;
    }
    // The header tables count as well as the contents: with shoff 10000 and 30 entries of 64
    // bytes, the file must reach byte 11920.
    std::uint64_t extent = std::max<std::uint64_t>(phoff + std::uint64_t(phentsize) * phnum,
                                                    shoff + std::uint64_t(shentsize) * shnum);
    for (std::uint16_t i = 0; i < phnum; ++i) {
        const qint64 entry = static_cast<qint64>(phoff + std::uint64_t(i) * phentsize);
        std::uint64_t offset = 0, size = 0;
        // The size taken is the segment's size in the file, not in memory, which may be larger
        // because of zero-filled data.
        if (is64) {
            if (!readAt(file, entry + 8, offset) || !readAt(file, entry + 32, size)) return -1;
        } else {
            std::uint32_t o32 = 0, s32 = 0;
            if (!readAt(file, entry + 4, o32) || !readAt(file, entry + 16, s32)) return -1;
            offset = o32;
            size = s32;
        }
        extent = std::max(extent, offset + size);
    }
    // Without the cap a huge extent would turn negative and pass for unreadable headers.
    return static_cast<qint64>(std::min<std::uint64_t>(extent, std::uint64_t(INT64_MAX)));
}

// The same for a PE file (a Windows DLL): the end of its last section's raw data.
qint64 peExtent(QFile &file)
{
    std::uint32_t peOffset = 0;
    char signature[4];
    if (!readAt(file, 0x3C, peOffset) || !readAt(file, peOffset, signature) ||
        std::memcmp(signature, "PE\0\0", 4) != 0)
        return -1;
    std::uint16_t sections = 0, optionalSize = 0;
    if (!readAt(file, peOffset + 6, sections) || !readAt(file, peOffset + 20, optionalSize)) return -1;
    // The section table follows the 4-byte signature, the 20-byte file header and the optional
    // header: 128 + 24 + 240 gives 392.
    const qint64 table = qint64(peOffset) + 24 + optionalSize;
    std::uint64_t extent = std::uint64_t(table) + 40ULL * sections;
    for (std::uint16_t i = 0; i < sections; ++i) {
        std::uint32_t rawSize = 0, rawOffset = 0;
        if (!readAt(file, table + 40 * i + 16, rawSize) || !readAt(file, table + 40 * i + 20, rawOffset)) return -1;
        extent = std::max<std::uint64_t>(extent, std::uint64_t(rawOffset) + rawSize);
    }
    return static_cast<qint64>(extent);
}

}  // namespace

QString libraryProblem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("the file is missing");
    if (!info.isFile()) return QStringLiteral("it is not a file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("the file cannot be read: ") + file.errorString();
    char magic[4] = {};
    if (file.read(magic, 4) != 4) return QStringLiteral("the file is too short to be a program library");
    qint64 extent = -1;
    if (std::memcmp(magic, "\x7F" "ELF", 4) == 0)
        extent = elfExtent(file);
    else if (magic[0] == 'M' && magic[1] == 'Z')
        extent = peExtent(file);
    else
        return QStringLiteral("the file is not a program library");
    // This must come before the size comparison, which -1 would pass.
    if (extent < 0) return QStringLiteral("the library's headers are damaged");
    if (extent > file.size())
        return QStringLiteral("the library is cut short (%1 of %2 bytes)").arg(file.size()).arg(extent);
    return {};
}

}  // namespace tessaro::host
