// Starts the real host program from a folder laid out like an installation.

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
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
    return {process.exitCode(), process.exitStatus(), QString::fromUtf8(process.readAllStandardOutput()),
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
        {"library cut short",
         [](const QDir &data) {
             // Loading it as it is would map pages past the end of the file.
             const QString path = data.filePath(QStringLiteral("libtessaro_app.so"));
             ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARO_APP_LIBRARY_PATH), path));
             QFile f(path);
             ASSERT_TRUE(f.resize(f.size() * 2 / 5));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = runHost(c.prepare);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.exitStatus, QProcess::NormalExit) << "no crash";
        EXPECT_TRUE(outcome.standardError.contains(QStringLiteral("Failed to create view controller.\n")))
            << outcome.standardError.toStdString();
        // The message of the box, in both languages, names the file.
        EXPECT_TRUE(outcome.standardError.contains(QStringLiteral("data/libtessaro_app.so")))
            << outcome.standardError.toStdString();
        EXPECT_TRUE(outcome.standardError.contains(QStringLiteral("مكتبة التطبيق"))) << "Arabic too";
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

// An installed copy of the program in a folder of its own, started as many times as a
// test wants, all with the same per-user folder.
class Installation {
public:
    explicit Installation(const QString &library)
    {
        EXPECT_TRUE(_dir.isValid());
        EXPECT_TRUE(QFile::copy(QStringLiteral(TESSARO_HOST_PATH), host()));
        QDir(_dir.path()).mkpath(QStringLiteral("data"));
        EXPECT_TRUE(QFile::copy(library, _dir.filePath(QStringLiteral("data/libtessaro_app.so"))));
    }
    QString host() const { return _dir.filePath(QStringLiteral("tessaro_lumora")); }
    QString lockFile() const { return _dir.filePath(QStringLiteral("config/TESSARO/Lumora.lock")); }
    void start(QProcess &process, const QString &configDir = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"),
                   configDir.isEmpty() ? _dir.filePath(QStringLiteral("config")) : configDir);
        process.setProcessEnvironment(env);
        process.start(host(), {});
        EXPECT_TRUE(process.waitForStarted());
    }

private:
    QTemporaryDir _dir;
};

TEST(HostTest, SecondStartLeavesTheRunningCopyAndEndsWithZero)
{
    const Installation program(QStringLiteral(TESSARO_APP_LIBRARY_PATH));
    QProcess first;
    program.start(first);
    // The first copy holds the lock from before its window exists.
    for (int i = 0; i < 600 && !QFile::exists(program.lockFile()); ++i) first.waitForFinished(50);
    ASSERT_TRUE(QFile::exists(program.lockFile()));

    QProcess second;
    program.start(second);
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running) << "the first copy keeps running";

    // A copy that is killed leaves its lock behind; it does not stop the next start, which
    // goes on to load the application (here one that ends at once with 1).
    first.kill();
    first.waitForFinished();
    ASSERT_TRUE(QFile::exists(program.lockFile()));
    const Installation fake(QStringLiteral(TESSARO_FAKE_APP_LIBRARY_PATH));
    QProcess third;
    fake.start(third, QFileInfo(QFileInfo(program.lockFile()).absolutePath()).absolutePath());
    ASSERT_TRUE(third.waitForFinished(30000));
    EXPECT_EQ(third.exitCode(), 1);
    EXPECT_TRUE(third.readAllStandardOutput().startsWith("argc=0")) << "it reached the application";
}

}  // namespace
