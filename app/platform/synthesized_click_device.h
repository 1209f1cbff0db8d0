#pragma once

#include <memory>

#include <QByteArray>

#include "platform/feedback_device.h"

class QAudioSink;
class QBuffer;

namespace tessaro {

// A short, soft wooden click made in code and played through Qt Multimedia. A desktop
// has no haptic motor, so the impulses do nothing. When there is no audio output the
// click is silently skipped.
class SynthesizedClickDevice : public FeedbackDevice {
public:
    SynthesizedClickDevice();
    ~SynthesizedClickDevice() override;

    void click() override;
    void lightHaptic() override {}
    void mediumHaptic() override {}

    // 16-bit mono PCM samples of the click at `sampleRate`.
    [[nodiscard]] static QByteArray clickSamples(int sampleRate);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace tessaro
