#pragma once

// A fixture for widget and service tests: a learner session over an in-memory
// preferences store, English, sound on with a recording feedback device.

#include <memory>
#include <vector>

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include "core/audio/sound_service.h"
#include "core/audio/speech_service.h"
#include "core/localization/app_localizations.h"
#include "data/storage_service.h"
#include "platform/feedback_device.h"
#include "platform/preferences_store.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "platform/speech_engine.h"
#include "session/learner_session.h"

namespace tessaro::testing {

class RecordingFeedbackDevice : public FeedbackDevice {
public:
    enum class Event { click, lightHaptic, mediumHaptic };
    void click() override { events.push_back(Event::click); }
    void lightHaptic() override { events.push_back(Event::lightHaptic); }
    void mediumHaptic() override { events.push_back(Event::mediumHaptic); }
    std::vector<Event> events;
};

// Speech that only writes down what it was asked to say. Without voices it is a
// computer with no speech installed.
class RecordingSpeechEngine : public SpeechEngine {
public:
    struct Said {
        QString text;
        QString language;
        QString voice;
        double rate;
    };
    VoiceList voices(const QString &language) override
    {
        if (!answering) return {SpeechStatus::notAnswering, {}};
        VoiceList list{SpeechStatus::noVoice, {}};
        for (const QString &name : language == QStringLiteral("ar") ? arabicVoices : englishVoices)
            list.voices.push_back({name, name});
        if (!list.voices.empty()) list.status = SpeechStatus::ready;
        return list;
    }
    void say(const QString &text, const QString &language, const QString &voice, double rate) override
    {
        said.push_back({text, language, voice, rate});
    }
    void stop() override { ++stops; }

    // Voice ids, shown by the same names.
    QStringList englishVoices;
    QStringList arabicVoices;
    // False: a speech system that does not answer.
    bool answering = true;
    std::vector<Said> said;
    int stops = 0;
};

class AppTest : public ::testing::Test {
protected:
    // The store and the session are there before the fixtures built on this one make
    // their members, so that those can hold the session's profile.
    AppTest()
    {
        auto store = std::make_unique<MemoryPreferencesStore>();
        memoryStore = store.get();
        StorageService::useStore(std::move(store));
        session = std::make_unique<LearnerSession>();
    }

    void SetUp() override
    {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Beads jump in tests; a test about the slide turns it on.
        SorobanWidget::animationEnabled = false;
        feedback = std::make_shared<RecordingFeedbackDevice>();
        _previousDevice = SoundService::setDevice(feedback);
        speech = std::make_shared<RecordingSpeechEngine>();
        _previousSpeech = SpeechService::setEngine(speech);
    }

    void TearDown() override
    {
        SoundService::setDevice(_previousDevice);
        SpeechService::setEngine(_previousSpeech);
        session.reset();
        StorageService::useStore(nullptr);
        AppLocale::setLocale(QStringLiteral("en"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
        SoundService::enabled = true;
        SorobanWidget::animationEnabled = false;
    }

    void setArabic()
    {
        AppLocale::setLocale(QStringLiteral("ar"));
        QApplication::setLayoutDirection(Qt::RightToLeft);
        // As the program sets it in Arabic: anything formatted by Qt's locale would write
        // Arabic-Indic digits unless the screen asks for Western ones.
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    }

    // Puts `profile` in place of the session's learner, as if it had been stored.
    void setProfile(const UserProfile &profile)
    {
        session->update([&profile](UserProfile &learner) { learner = profile; });
    }

    MemoryPreferencesStore *memoryStore = nullptr;
    // What the screens under test are given.
    std::unique_ptr<LearnerSession> session;
    std::shared_ptr<RecordingFeedbackDevice> feedback;
    std::shared_ptr<RecordingSpeechEngine> speech;

private:
    std::shared_ptr<FeedbackDevice> _previousDevice;
    std::shared_ptr<SpeechEngine> _previousSpeech;
};

}  // namespace tessaro::testing
