#include "core/audio/sound_service.h"

#include <exception>

#include "platform/feedback_device.h"
#include "platform/synthesized_click_device.h"

namespace tessaro {

namespace {

std::shared_ptr<FeedbackDevice> &currentDevice()
{
    static std::shared_ptr<FeedbackDevice> device;
    return device;
}

}  // namespace

std::shared_ptr<FeedbackDevice> SoundService::setDevice(std::shared_ptr<FeedbackDevice> device)
{
    auto previous = std::move(currentDevice());
    currentDevice() = std::move(device);
    return previous;
}

std::shared_ptr<FeedbackDevice> SoundService::device()
{
    // The real device is made on first use, so start-up never waits for the audio system.
    if (!currentDevice()) currentDevice() = std::make_shared<SynthesizedClickDevice>();
    return currentDevice();
}

void SoundService::play(SoundType type)
{
    if (!enabled) return;
    try {
        const auto d = device();
        switch (type) {
        case SoundType::beadClick:
        case SoundType::examTick:
            d->click();
            break;
        case SoundType::correct:
        case SoundType::levelUp:
            d->click();
            d->lightHaptic();
            break;
        case SoundType::wrong:
            d->mediumHaptic();
            break;
        }
    } catch (const std::exception &) {
        // Feedback is never worth interrupting the learner for.
    }
}

}  // namespace tessaro
