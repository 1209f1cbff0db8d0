// Speech through a recording engine: what is said, in which language, voice and rate,
// and that the settings are kept; which of the voices a speech system lists are offered;
// and the real engine against a speech system that does not answer. One smoke test
// speaks through the real engine when this computer has a voice.

#include "core/audio/speech_service.h"

#include <chrono>
#include <cstring>
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "platform/speech_engine.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

using SpeechServiceTest = testing::AppTest;

TEST_F(SpeechServiceTest, NumbersAreSaidInTheInterfaceLanguageWithTheStoredVoiceAndRate)
{
    struct Case {
        bool arabic;
        std::int64_t number;
        QString text;
    };
    const Case cases[] = {
        {false, 42, QStringLiteral("42")},
        {false, -7, QStringLiteral("minus 7")},
        {true, 1350, QStringLiteral("1350")},
        {true, -12, QStringLiteral("ناقص 12")},
    };
    session->setSpeechVoice(QStringLiteral("espeak-1"));
    session->setSpeechRate(-0.25);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        if (c.arabic) setArabic();
        speech->said.clear();
        SpeechService::sayNumber(c.number);
        ASSERT_EQ(speech->said.size(), 1u);
        EXPECT_EQ(speech->said[0].text, c.text);
        EXPECT_EQ(speech->said[0].language, c.arabic ? QStringLiteral("ar") : QStringLiteral("en"));
        EXPECT_EQ(speech->said[0].voice, QStringLiteral("espeak-1"));
        EXPECT_DOUBLE_EQ(speech->said[0].rate, -0.25);
    }
    StorageService::waitForPendingWrites();
    EXPECT_EQ(memoryStore->text(LearnerSession::kSpeechVoiceKey), QStringLiteral("espeak-1"));
}

TEST_F(SpeechServiceTest, AQuestionIsReadNumberByNumberWithItsSigns)
{
    EXPECT_EQ(SpeechService::questionText({7, 5, -3}), QStringLiteral("7, plus 5, minus 3"));
    EXPECT_EQ(SpeechService::questionText({-4}), QStringLiteral("minus 4"));
    EXPECT_EQ(SpeechService::questionText({}), QString());
    setArabic();
    EXPECT_EQ(SpeechService::questionText({12, -9, 40}), QStringLiteral("12، ناقص 9، زائد 40"));
}

TEST_F(SpeechServiceTest, StoredRatesStayInRangeAndDamagedValuesReadAsNormal)
{
    struct Case {
        QString stored;
        double rate;
    };
    const Case cases[] = {
        {QStringLiteral("0.5"), 0.5}, {QStringLiteral("3"), 1.0}, {QStringLiteral("-9"), -1.0},
        {QStringLiteral("fast"), 0.0}, {QStringLiteral("nan"), 0.0}, {QString(), 0.0},
    };
    for (const Case &c : cases) {
        memoryStore->setText(LearnerSession::kSpeechRateKey, c.stored);
        // Read as the program starts.
        const LearnerSession started;
        EXPECT_DOUBLE_EQ(started.speechRate(), c.rate) << c.stored.toStdString();
        EXPECT_DOUBLE_EQ(SpeechService::rate(), c.rate) << c.stored.toStdString();
    }
    session->setSpeechRate(2.0);
    EXPECT_DOUBLE_EQ(session->speechRate(), 1.0);
    EXPECT_DOUBLE_EQ(SpeechService::rate(), 1.0);
}

TEST_F(SpeechServiceTest, AvailabilityFollowsTheVoicesOfTheLanguage)
{
    speech->englishVoices = {QStringLiteral("en-us")};
    EXPECT_TRUE(SpeechService::available());
    setArabic();
    EXPECT_FALSE(SpeechService::available());
    speech->arabicVoices = {QStringLiteral("ar")};
    EXPECT_TRUE(SpeechService::available());
}

TEST(OfferedVoicesTest, OnlyTheLanguagesVoicesOncePerVoiceByReadableName)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
    const QLocale egypt(QLocale::Arabic, QLocale::Egypt);
    const QLocale arabic(QLocale::Arabic, QLocale::AnyTerritory);
    struct Case {
        const char *what;
        std::vector<EngineVoice> listed;
        const char *language;
        std::vector<SpeechVoice> offered;
    };
    const Case cases[] = {
        {"speech-dispatcher lists every variant of every voice",
         {{QStringLiteral("English (America)"), us},
          {QStringLiteral("English (America)+Klatt"), us},
          {QStringLiteral("English (America)+f1"), us},
          {QStringLiteral("English_(Great_Britain)"), gb},
          {QStringLiteral("English_(Great_Britain)+Annie"), gb},
          {QStringLiteral("Arabic"), arabic},
          {QStringLiteral("Arabic+Klatt"), arabic}},
         "en",
         {{QStringLiteral("English (America)"), QStringLiteral("English (America)")},
          {QStringLiteral("English_(Great_Britain)"), QStringLiteral("English (Great Britain)")}}},
        {"the other language's voices are not offered", {{QStringLiteral("English (America)"), us}}, "ar", {}},
        {"only variants listed: one of them speaks for the voice",
         {{QStringLiteral("Arabic+Klatt"), egypt}, {QStringLiteral("Arabic+f2"), egypt}},
         "ar",
         {{QStringLiteral("Arabic+Klatt"), QStringLiteral("Arabic")}}},
        {"identifiers read as their language and country, told apart by number",
         {{QStringLiteral("en-us"), us}, {QStringLiteral("us-mbrola-1"), us}, {QStringLiteral("ar"), egypt}},
         "en",
         {{QStringLiteral("en-us"), QStringLiteral("English (United States)")},
          {QStringLiteral("us-mbrola-1"), QStringLiteral("English (United States) 2")}}},
        {"an Arabic identifier reads in Arabic",
         {{QStringLiteral("ar"), egypt}},
         "ar",
         {{QStringLiteral("ar"), QStringLiteral("العربية (مصر)")}}},
        {"Windows voices are readable already",
         {{QStringLiteral("Microsoft Zira Desktop"), us}, {QStringLiteral("Microsoft Zira Desktop"), us}},
         "en",
         {{QStringLiteral("Microsoft Zira Desktop"), QStringLiteral("Microsoft Zira Desktop")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<SpeechVoice> offered = offeredVoices(c.listed, QString::fromLatin1(c.language));
        ASSERT_EQ(offered.size(), c.offered.size());
        for (std::size_t i = 0; i < offered.size(); ++i) {
            EXPECT_EQ(offered[i].id, c.offered[i].id);
            EXPECT_EQ(offered[i].name, c.offered[i].name);
        }
    }
}

TEST_F(SpeechServiceTest, ASpeechSystemThatDoesNotAnswerIsNotSaidToHaveNoVoice)
{
    speech->englishVoices = {QStringLiteral("English (America)")};
    speech->answering = false;
    EXPECT_EQ(SpeechService::voices().status, SpeechStatus::notAnswering);
    EXPECT_FALSE(SpeechService::available());
    SpeechService::sayNumber(3);
    // Asked again later, the answer is taken.
    speech->answering = true;
    EXPECT_EQ(SpeechService::voices().status, SpeechStatus::ready);
    EXPECT_TRUE(SpeechService::available());
    speech->englishVoices.clear();
    EXPECT_EQ(SpeechService::voices().status, SpeechStatus::noVoice);
}

TEST(RealSpeechEngineTest, SpeaksANumberWhenThisComputerHasAVoice)
{
    QtSpeechEngine engine;
    const VoiceList voices = engine.voices(QStringLiteral("en"));
    if (voices.status != SpeechStatus::ready) GTEST_SKIP() << "no English voice answers on this computer";
    for (const SpeechVoice &voice : voices.voices) {
        EXPECT_FALSE(voice.name.isEmpty());
        EXPECT_FALSE(voice.name.contains(QLatin1Char('+'))) << "one entry per voice, not per variant";
    }
    engine.say(QStringLiteral("12"), QStringLiteral("en"), voices.voices.front().id, 0.5);
    engine.stop();
}

#ifdef Q_OS_LINUX
// How many threads named "speech" (the engine's thread) run in this process.
int speechThreads()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    int count = 0;
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "speech") ++count;
    }
    return count;
}

// A speech-dispatcher that takes the connection and never answers: its client library
// then waits without limit. The window must not wait with it.
TEST(RealSpeechEngineTest, ASpeechSystemThatNeverAnswersDoesNotFreezeTheWindow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = dir.filePath(QStringLiteral("speechd.sock")).toLocal8Bit();
    const int silent = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    ASSERT_EQ(::bind(silent, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent, 4), 0);
    const QByteArray previous = qgetenv("SPEECHD_ADDRESS");
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + path);

    // An engine of an earlier test may still wait on this computer's own speech system.
    const int earlierThreads = speechThreads();
    {
        // A clock the test moves, so that "later" comes without waiting for it.
        auto now = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
        QtSpeechEngine engine(std::chrono::milliseconds(300), std::chrono::seconds(30), [now] { return *now; });
        QElapsedTimer clock;
        clock.start();
        const VoiceList first = engine.voices(QStringLiteral("en"));
        EXPECT_EQ(first.status, SpeechStatus::notAnswering) << "silence is not a missing voice";
        EXPECT_TRUE(first.voices.empty());
        EXPECT_LT(clock.elapsed(), 10000);
        // Asked again soon: no second wait, and no second thread.
        clock.restart();
        EXPECT_EQ(engine.voices(QStringLiteral("en")).status, SpeechStatus::notAnswering);
        engine.say(QStringLiteral("12"), QStringLiteral("en"), QString(), 0);
        engine.stop();
        EXPECT_LT(clock.elapsed(), 250);
        // (The speech client starts threads of its own, which take the name of ours.)
        const int stuck = speechThreads();
        EXPECT_GT(stuck, earlierThreads);
        // Later in the session it is asked again, on a fresh thread, since the first one is
        // still stuck in the client.
        *now += std::chrono::seconds(31);
        EXPECT_EQ(engine.voices(QStringLiteral("en")).status, SpeechStatus::notAnswering);
        EXPECT_GT(speechThreads(), stuck);
    }
    // Closing the silent end lets the stuck client fail and its thread end and free itself.
    ::close(silent);
    EXPECT_TRUE(QTest::qWaitFor([earlierThreads] { return speechThreads() <= earlierThreads; }, 10000));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (previous.isNull())
        qunsetenv("SPEECHD_ADDRESS");
    else
        qputenv("SPEECHD_ADDRESS", previous);
}
#endif

}  // namespace
}  // namespace tessaro
