/*
 * Tests of the host's window, its single-instance guard and its check of library files. The window
 * test drives a real event loop: after the first frame the window is shown, a zero timer looks at
 * it and closes it, and that ends the loop. The single-instance test keeps both copies in this one
 * process. The library test writes files to a temporary folder and compares the reported problem
 * with a fragment of the expected text.
 */
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "engine_host_window.h"
#include "library_check.h"
#include "single_instance.h"

namespace {

using tessaro::host::EngineHostWindow;

TEST(EngineHostWindowTest, OpensHiddenThenShowsMaximizedAfterTheFirstFrameAndClosesWithZero)
{
    EngineHostWindow window;
    // Starts as the wrong answer, so a frame signal that does not come fails the check at the end.
    bool visibleAtFirstFrame = true;
    bool sawFirstFrame = false;
    QObject::connect(&window, &EngineHostWindow::firstFrame, &window, [&] {
        sawFirstFrame = true;
        visibleAtFirstFrame = window.isVisible();
        // The window appears right after the first frame; then the user closes it.
        QTimer::singleShot(0, &window, [&] {
            EXPECT_TRUE(window.isVisible());
            EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
            window.close();
        });
    });
    ASSERT_TRUE(window.openWindow([] { return new QLabel(QStringLiteral("root")); }));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("TESSARO Lumora"));
    EXPECT_EQ(window.normalGeometry().topLeft(), QPoint(10, 10));
    EXPECT_EQ(window.normalGeometry().size(), QSize(1280, 720));

    // Returns once the last window is closed, which the timer above does; without that close the
    // test would hang here.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(sawFirstFrame);
    EXPECT_FALSE(visibleAtFirstFrame);
}

TEST(EngineHostWindowTest, NoRootMeansNoWindow)
{
    EngineHostWindow window;
    EXPECT_FALSE(window.openWindow([]() -> QWidget * { return nullptr; }));
    EXPECT_EQ(window.loadApplication(QStringLiteral("relative/libtessaro_app.so"), {}), nullptr);
}

TEST(SingleInstanceTest, ALaterStartAsksTheRunningCopyToComeForward)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Nothing here makes the TESSARO folder, so claim() has to cope with its absence.
    const QString lock = dir.filePath(QStringLiteral("TESSARO/Lumora.lock"));
    const QString name = tessaro::host::SingleInstance::serverNameFor(lock);
    EXPECT_NE(name, tessaro::host::SingleInstance::serverNameFor(dir.filePath(QStringLiteral("other/Lumora.lock"))))
        << "each history has its own running copy";

    tessaro::host::SingleInstance running(lock, name);
    ASSERT_TRUE(running.claim());
    EngineHostWindow window;
    QObject::connect(&running, &tessaro::host::SingleInstance::activationRequested, &window,
                     &EngineHostWindow::bringToFront);
    window.show();
    // Minimized so that coming forward has an effect to check.
    window.showMinimized();
    QSignalSpy asked(&running, &tessaro::host::SingleInstance::activationRequested);

    tessaro::host::SingleInstance later(lock, name);
    EXPECT_FALSE(later.claim());
    // wait() runs the event loop, which the running copy needs to take the request, since both
    // copies share this thread.
    ASSERT_TRUE(asked.wait(5000));
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

TEST(LibraryCheckTest, CatchesMissingForeignAndShortFilesBeforeLoading)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file is closed as `f` goes out of scope, so its bytes are written before the path is
    // used.
    const auto writeFile = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    QFile real(QStringLiteral(TESSARO_FAKE_APP_LIBRARY_PATH));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray library = real.readAll();
    // A PE file whose one section runs past the end of the file.
    QByteArray pe(0x200, '\0');
    pe[0] = 'M';
    pe[1] = 'Z';
    // Offset of the PE header, 0x80, little-endian like the other numbers here.
    pe[0x3C] = char(0x80);
    pe.replace(0x80, 4, QByteArray("PE\0\0", 4));
    pe[0x80 + 6] = 1;                                   // one section
    // The optional header size stays 0, so the section table starts right after the 24 bytes of
    // signature and file header. The section spans 0x200 to 0x1200: past the end of a file of
    // 0x200 bytes, but exactly its end once 0x1000 bytes are added.
    pe[0x80 + 24 + 16] = 0;                             // its raw size: 0x1000
    pe[0x80 + 24 + 17] = 0x10;
    pe[0x80 + 24 + 20] = 0;                             // at 0x200
    pe[0x80 + 24 + 21] = 0x02;
    struct Case {
        const char *what;
        QString path;
        const char *reason;  // empty: the file is whole
    };
    const Case cases[] = {
        {"whole library", writeFile(QStringLiteral("whole.so"), library), ""},
        {"missing", dir.filePath(QStringLiteral("none.so")), "missing"},
        {"empty", writeFile(QStringLiteral("empty.so"), {}), "too short"},
        {"text", writeFile(QStringLiteral("text.so"), "not an ELF file"), "not a program library"},
        {"cut short", writeFile(QStringLiteral("short.so"), library.left(library.size() * 3 / 5)), "cut short"},
        {"headers only", writeFile(QStringLiteral("head.so"), library.left(20)), "headers are damaged"},
        {"PE section past the end", writeFile(QStringLiteral("short.dll"), pe), "cut short"},
        {"PE whole", writeFile(QStringLiteral("whole.dll"), pe + QByteArray(0x1000, '\0')), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString problem = tessaro::host::libraryProblem(c.path);
        if (*c.reason == '\0') {
            EXPECT_EQ(problem, QString());
        } else {
            EXPECT_TRUE(problem.contains(QLatin1String(c.reason))) << problem.toStdString();
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is made, as the platform plugin is picked there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
