#pragma once

#include <memory>

namespace tessaro {

class FeedbackDevice;

enum class SoundType { beadClick, correct, wrong, levelUp, examTick };

// Short feedback for what happens on screen, obeying one process-wide switch.
class SoundService {
public:
    SoundService() = delete;

    // Start-up sets it from the stored setting; Settings flips it at once.
    static inline bool enabled = true;

    // Returns at once; every failure of the sound device is swallowed.
    static void play(SoundType type);

    // The device that plays the feedback; the synthesized click by default. Tests install
    // a recording fake. Returns the previous device.
    static std::shared_ptr<FeedbackDevice> setDevice(std::shared_ptr<FeedbackDevice> device);
    [[nodiscard]] static std::shared_ptr<FeedbackDevice> device();
};

}  // namespace tessaro
