// Starts the real host program from a folder laid out like an installation.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString standardError;
};

// Copies the host into a fresh folder, lets `prepareData` fill its data/ folder, runs it.
Outcome runHost(const std::function<void(const QDir &data)> &prepareData)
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
    process.start(host, {QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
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

}  // namespace
