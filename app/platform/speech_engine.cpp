#include "platform/speech_engine.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include <QPointer>
#include <QSemaphore>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

namespace tessaro {

namespace {

using namespace std::chrono_literals;

// How long a window waits for the speech system to name its voices. speech-dispatcher's
// client waits without limit for a daemon that may never answer; past this the program
// goes on silently and takes the answer whenever it comes.
constexpr std::chrono::milliseconds kAnswerWait = 2500ms;
// A speech system that did not answer may have been starting; it is asked again after this.
constexpr std::chrono::milliseconds kRetryAfter = 30s;

// A name a person would not read as a voice's: "en-us", "english-mb-en1".
bool looksLikeIdentifier(const QString &name)
{
    return !name.contains(QLatin1Char(' ')) &&
           std::none_of(name.begin(), name.end(), [](QChar c) { return c.isUpper(); });
}

// The voice's language and country in that language ("English (United States)",
// "العربية (مصر)"): the voices offered are those of the interface's language.
QString localeName(const QLocale &locale)
{
    // Qt's own name for English is the regional one ("American English").
    const bool english = locale.language() == QLocale::English;
    const QString language = english ? QLocale::languageToString(locale.language()) : locale.nativeLanguageName();
    const QString territory = english ? QLocale::territoryToString(locale.territory()) : locale.nativeTerritoryName();
    if (locale.territory() == QLocale::AnyTerritory || territory.isEmpty()) return language;
    return language + QStringLiteral(" (") + territory + QLatin1Char(')');
}

// Lives on the speech thread and owns the engine there; every call into Qt TextToSpeech
// happens on that thread.
class SpeechWorker : public QObject {
public:
    // Null while the speech system cannot be started; tried again at the next question.
    QTextToSpeech *engine()
    {
        if (!_speech) {
            _speech = new QTextToSpeech(this);
            if (_speech->state() == QTextToSpeech::Error) {
                delete _speech;
                _speech = nullptr;
            }
        }
        return _speech;
    }

    // Every voice of every locale of the language; nothing when there is no engine.
    std::optional<std::vector<EngineVoice>> voicesOf(const QString &language)
    {
        QTextToSpeech *tts = engine();
        if (!tts) return std::nullopt;
        const QLocale::Language wanted = QLocale(language).language();
        std::vector<EngineVoice> found;
        for (const QLocale &locale : tts->availableLocales()) {
            if (locale.language() != wanted) continue;
            tts->setLocale(locale);
            for (const QVoice &voice : tts->availableVoices()) {
                // Some engines leave the voice's own locale unset.
                const QLocale own = voice.locale().language() == QLocale::C ? locale : voice.locale();
                found.push_back({voice.name(), own});
                _voices.emplace(voice.name(), std::make_pair(locale, voice));
            }
        }
        return found;
    }

    void say(const QString &text, const QString &voice, const QString &fallback, double rate)
    {
        QTextToSpeech *tts = engine();
        if (!tts) return;
        auto chosen = _voices.find(voice);
        if (chosen == _voices.end()) chosen = _voices.find(fallback);
        if (chosen == _voices.end()) return;
        tts->setLocale(chosen->second.first);
        tts->setVoice(chosen->second.second);
        tts->setRate(std::clamp(rate, -1.0, 1.0));
        tts->stop();
        tts->say(text);
    }

    void stop()
    {
        if (_speech) _speech->stop();
    }

private:
    QTextToSpeech *_speech = nullptr;
    // The voices seen so far by their names, with the locale they were listed under.
    std::map<QString, std::pair<QLocale, QVoice>> _voices;
};

// One language's question to the speech system.
struct Answer {
    enum class State { unasked, pending, answered, failed };
    State state = State::unasked;
    std::vector<SpeechVoice> voices;
    // When the question went out (pending) or the system could not be started (failed).
    std::chrono::steady_clock::time_point since{};
};

// What the window and the speech thread share; kept alive by whichever outlives the other.
struct VoiceBook {
    std::mutex mutex;
    std::map<QString, Answer> answers;
};

}  // namespace

std::vector<SpeechVoice> offeredVoices(const std::vector<EngineVoice> &listed, const QString &language)
{
    const QLocale::Language wanted = QLocale(language).language();
    std::vector<SpeechVoice> offered;
    for (const EngineVoice &voice : listed) {
        if (voice.locale.language() != wanted) continue;
        // "Voice+Variant" is the voice in another colouring; the voice is offered once.
        const QString base = voice.name.section(QLatin1Char('+'), 0, 0).trimmed();
        if (base.isEmpty()) continue;
        QString name = QString(base).replace(QLatin1Char('_'), QLatin1Char(' ')).simplified();
        if (looksLikeIdentifier(name)) name = localeName(voice.locale);
        const auto sameBase = [&base](const SpeechVoice &v) { return v.id.section(QLatin1Char('+'), 0, 0) == base; };
        if (std::any_of(offered.begin(), offered.end(), sameBase)) continue;
        // Two voices that would read alike are told apart by number.
        QString shown = name;
        for (int n = 2; std::any_of(offered.begin(), offered.end(), [&shown](const SpeechVoice &v) { return v.name == shown; }); ++n)
            shown = name + QLatin1Char(' ') + QString::number(n);
        offered.push_back({voice.name, shown});
    }
    return offered;
}

struct QtSpeechEngine::Private {
    std::chrono::milliseconds answerWait = kAnswerWait;
    std::chrono::milliseconds retryAfter = kRetryAfter;
    Clock clock = [] { return std::chrono::steady_clock::now(); };

    QThread *thread = nullptr;
    QPointer<SpeechWorker> worker;
    std::shared_ptr<VoiceBook> book = std::make_shared<VoiceBook>();

    SpeechWorker *start()
    {
        if (!thread) {
            thread = new QThread;
            thread->setObjectName(QStringLiteral("speech"));
            worker = new SpeechWorker;
            worker->moveToThread(thread);
            QObject::connect(thread, &QThread::finished, worker, &QObject::deleteLater);
            thread->start();
        }
        return worker;
    }

    // Leaves a thread stuck inside the speech system's client to end by itself, which frees
    // it, and lets the next question start a new one.
    void abandonThread()
    {
        if (!thread) return;
        QThread *stuck = thread;
        thread = nullptr;
        worker = nullptr;
        QObject::connect(stuck, &QThread::finished, stuck, &QObject::deleteLater);
        stuck->quit();
        // Checked again after connecting, in case it ended in between.
        if (stuck->wait(0)) delete stuck;
    }
};

QtSpeechEngine::QtSpeechEngine() : d(std::make_unique<Private>()) {}

QtSpeechEngine::QtSpeechEngine(std::chrono::milliseconds answerWait, std::chrono::milliseconds retryAfter, Clock clock)
    : d(std::make_unique<Private>())
{
    d->answerWait = answerWait;
    d->retryAfter = retryAfter;
    d->clock = std::move(clock);
}

QtSpeechEngine::~QtSpeechEngine()
{
    if (!d->thread) return;
    d->thread->quit();
    if (d->thread->wait(1000)) {
        delete d->thread;
        return;
    }
    // A thread stuck inside the speech system's client cannot be stopped and is not waited
    // on; it frees itself once the client gives up.
    d->abandonThread();
}

VoiceList QtSpeechEngine::voices(const QString &language)
{
    const auto now = d->clock();
    {
        const std::lock_guard lock(d->book->mutex);
        const Answer &answer = d->book->answers[language];
        switch (answer.state) {
        case Answer::State::answered:
            return {answer.voices.empty() ? SpeechStatus::noVoice : SpeechStatus::ready, answer.voices};
        case Answer::State::pending:
        case Answer::State::failed:
            if (now - answer.since < d->retryAfter) return {SpeechStatus::notAnswering, {}};
            break;
        case Answer::State::unasked:
            break;
        }
    }
    const std::shared_ptr<QSemaphore> answered = ask({language});
    if (!answered->tryAcquire(1, static_cast<int>(d->answerWait.count()))) return {SpeechStatus::notAnswering, {}};
    const std::lock_guard lock(d->book->mutex);
    const Answer &answer = d->book->answers[language];
    if (answer.state != Answer::State::answered) return {SpeechStatus::notAnswering, {}};
    return {answer.voices.empty() ? SpeechStatus::noVoice : SpeechStatus::ready, answer.voices};
}

void QtSpeechEngine::prepare(const QStringList &languages)
{
    QStringList unasked;
    {
        const std::lock_guard lock(d->book->mutex);
        for (const QString &language : languages)
            if (d->book->answers[language].state == Answer::State::unasked) unasked << language;
    }
    if (!unasked.isEmpty()) ask(unasked);
}

std::shared_ptr<QSemaphore> QtSpeechEngine::ask(const QStringList &languages)
{
    const auto now = d->clock();
    bool stuck = false;
    {
        const std::lock_guard lock(d->book->mutex);
        for (const QString &language : languages) {
            Answer &answer = d->book->answers[language];
            // A question still out after the retry time: the thread is stuck in the client.
            stuck = stuck || answer.state == Answer::State::pending;
            answer.state = Answer::State::pending;
            answer.since = now;
        }
    }
    if (stuck) d->abandonThread();
    SpeechWorker *worker = d->start();
    auto answered = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(worker, [worker, book = d->book, answered, languages, clock = d->clock] {
        for (const QString &language : languages) {
            const std::optional<std::vector<EngineVoice>> listed = worker->voicesOf(language);
            const std::lock_guard lock(book->mutex);
            Answer &answer = book->answers[language];
            if (listed) {
                answer.state = Answer::State::answered;
                answer.voices = offeredVoices(*listed, language);
            } else {
                answer.state = Answer::State::failed;
                answer.since = clock();
            }
        }
        answered->release();
    });
    return answered;
}

void QtSpeechEngine::say(const QString &text, const QString &language, const QString &voice, double rate)
{
    const VoiceList list = voices(language);
    if (list.status != SpeechStatus::ready) return;
    SpeechWorker *worker = d->start();
    // A voice chosen for the other language is not one of these: the language's first speaks.
    const bool offered = std::any_of(list.voices.begin(), list.voices.end(),
                                     [&voice](const SpeechVoice &v) { return v.id == voice; });
    const QString chosen = offered ? voice : list.voices.front().id;
    QMetaObject::invokeMethod(worker, [worker, text, chosen, rate] { worker->say(text, chosen, chosen, rate); });
}

void QtSpeechEngine::stop()
{
    if (!d->thread) return;
    SpeechWorker *worker = d->worker;
    if (worker) QMetaObject::invokeMethod(worker, [worker] { worker->stop(); });
}

}  // namespace tessaro
