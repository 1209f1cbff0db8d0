// tessaro_icon OUT.ico [PNG_DIR]: draws the program's icon from the logo painter at every
// size Windows uses and writes it as an .ico file (and, when asked, each size as a PNG).

#include <cstdio>

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include "app_icon.h"

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::fputs("usage: tessaro_icon OUT.ico [PNG_DIR]\n", stderr);
        return 2;
    }
    // Painting needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QList<QImage> images;
    for (const int side : tessaro::tools::kAppIconSides) images.append(tessaro::tools::renderAppIcon(side));

    if (argc == 3) {
        const QDir folder(QString::fromLocal8Bit(argv[2]));
        if (!folder.mkpath(QStringLiteral("."))) {
            std::fprintf(stderr, "tessaro_icon: cannot make %s\n", argv[2]);
            return 1;
        }
        for (const QImage &image : images) {
            const QString name = QStringLiteral("tessaro_lumora_%1.png").arg(image.width());
            if (!image.save(folder.filePath(name))) {
                std::fprintf(stderr, "tessaro_icon: cannot write %s\n", qPrintable(folder.filePath(name)));
                return 1;
            }
        }
    }

    const QByteArray ico = tessaro::tools::icoFileBytes(images);
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (ico.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size() || !file.commit()) {
        std::fprintf(stderr, "tessaro_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
