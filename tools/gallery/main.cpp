// tessaro_gallery OUT_DIR [NAME_FILTER]
// Renders every registered screen and shared widget in English and Arabic at 1280 x 800
// and 600 x 900 into OUT_DIR/<name>_<lang>_<width>x<height>.png, and writes every
// registered printed document in both languages as OUT_DIR/<name>_<lang>.pdf.

#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "data/storage_service.h"
#include "gallery.h"
#include "gallery_support.h"
#include "main.h"
#include "platform/preferences_store.h"

using namespace tessaro;

namespace {

struct Size {
    int width;
    int height;
};

constexpr Size kSizes[] = {{1280, 800}, {600, 900}};
constexpr const char *kLanguages[] = {"en", "ar"};

}  // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first. A
    // value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // An option where the folder belongs ("--help") is not taken for a folder name.
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: tessaro_gallery OUT_DIR [NAME_FILTER]\n");
        // Asking for --help succeeds with 0, while a missing folder or another option returns 2,
        // apart from the 1 used when something cannot be created or written.
        return argc < 2 ? 2 : (std::strcmp(argv[1], "--help") == 0 ? 0 : 2);
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const QString filter = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    // Installed before the first session is made, so the sessions below work on a store in memory.
    StorageService::useStore(std::make_unique<MemoryPreferencesStore>());
    AppTheme::apply(app);

    int written = 0;
    for (const gallery::Entry &entry : gallery::entries()) {
        // The filter is a case-sensitive substring, so "lesson_player_guided" also selects the
        // checked and retry entries. An empty filter selects everything.
        if (!filter.isEmpty() && !entry.name.contains(filter)) continue;
        for (const char *language : kLanguages) {
            for (const Size size : kSizes) {
                // The locale is set before the session and the window are made, because both take
                // their language from it. Everything is built afresh for each picture, so clicks
                // made for one do not carry over into the next.
                AppLocale::setLocale(QString::fromLatin1(language));
                applyApplicationLocale();
                gallery::resetDeterminism();
                const auto session = gallery::demoSession();
                gallery::Context context{*session};

                QWidget *window = gallery::showEntry(entry, context, QSize(size.width, size.height));
                // The name and language are filled in by one call, so a percent sign in the name
                // could not be mistaken for a later placeholder. The soroban entry gives
                // soroban_en_1280x800.png, for example.
                const QString file = QDir(outDir).filePath(QStringLiteral("%1_%2_%3x%4.png")
                                                               .arg(entry.name, QString::fromLatin1(language))
                                                               .arg(size.width)
                                                               .arg(size.height));
                if (!window->grab().save(file)) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                    // The first failure ends the run, so a result of 0 means that every selected
                    // picture and document was written.
                    return 1;
                }
                ++written;
                // The window goes before the session, which is destroyed at the end of this pass,
                // because its screens may still use the session. Settling then clears events left
                // in the queue before the next picture.
                delete window;
                gallery::settle();
            }
        }
    }
    int printed = 0;
    for (const gallery::Document &document : gallery::documents()) {
        if (!filter.isEmpty() && !document.name.contains(filter)) continue;
        for (const char *language : kLanguages) {
            AppLocale::setLocale(QString::fromLatin1(language));
            applyApplicationLocale();
            gallery::resetDeterminism();
            const auto session = gallery::demoSession();
            gallery::Context context{*session};
            const QByteArray bytes = document.make(context);
            QFile file(QDir(outDir).filePath(
                QStringLiteral("%1_%2.pdf").arg(document.name, QString::fromLatin1(language))));
            // The tests run in order, so an empty document fails before the file is opened and
            // leaves no empty PDF behind. Comparing the byte count also catches a partial write.
            if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
            ++printed;
        }
    }
    // A filter that matches nothing is not an error: it prints two zeros and returns 0.
    std::printf("%d pictures and %d documents in %s\n", written, printed, qPrintable(outDir));
    return 0;
}
