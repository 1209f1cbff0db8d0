// Starts the real host program from a folder laid out like an installation.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

// Copies the host into a fresh folder, lets `prepareData` fill its data/ folder, runs it.
Outcome runHost(const std::function<void(const QDir &data)> &prepareData,
               const QStringList &arguments = {QStringLiteral("a"), QStringLiteral("b")})
{
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QString host = dir.filePath(QStringLiteral("tessaro_lumora"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(TESSARO_HOST_PATH), host));
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    prepareData(QDir(dir.filePath(QStringLiteral("data"))));

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(env);
    process.start(host, arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(HostTest, FailsWithExitCodeOneWhenTheApplicationCannotBeMade)
{
    struct Case {
        const char *name;
        std::function<void(const QDir &)> prepare;
    };
    const Case cases[] = {
        {"no library", [](const QDir &) {}},
        {"not a library",
         [](const QDir &data) {
             QFile f(data.filePath(QStringLiteral("libtessaro_app.so")));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("not an ELF file");
         }},
        {"library without the entry point",
         [](const QDir &data) {
             // A real shared library that is not ours.
             ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARO_FOREIGN_LIBRARY_PATH),
                                     data.filePath(QStringLiteral("libtessaro_app.so"))));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = runHost(c.prepare);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_TRUE(outcome.standardError.contains(QStringLiteral("Failed to create view controller.\n")))
            << outcome.standardError.toStdString();
    }
}

TEST(HostTest, PassesTheArgumentsAfterTheProgramPathInUtf8)
{
    const auto withFakeApplication = [](const QDir &data) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARO_FAKE_APP_LIBRARY_PATH),
                                data.filePath(QStringLiteral("libtessaro_app.so"))));
    };
    struct Case {
        QStringList arguments;
        QString expected;
    };
    const Case cases[] = {
        {{QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("argc=2\n[a]\n[b]\nterminated=yes\n")},
        {{}, QStringLiteral("argc=0\nterminated=yes\n")},
        {{QStringLiteral("لينا"), QStringLiteral("two words")},
         QStringLiteral("argc=2\n[لينا]\n[two words]\nterminated=yes\n")},
        // Qt's own options are the application's arguments too: none is taken or acted on.
        {{QStringLiteral("-reverse"), QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("-platform"),
          QStringLiteral("xcb")},
         QStringLiteral("argc=5\n[-reverse]\n[-style]\n[fusion]\n[-platform]\n[xcb]\nterminated=yes\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Outcome outcome = runHost(withFakeApplication, c.arguments);
        EXPECT_EQ(outcome.standardOutput, c.expected);
        // No root was made: the host still fails cleanly.
        EXPECT_EQ(outcome.exitCode, 1);
    }
}

}  // namespace
