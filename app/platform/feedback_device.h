#pragma once

namespace tessaro {

// The click sound and the two haptic impulses that feedback is made of.
class FeedbackDevice {
public:
    virtual ~FeedbackDevice() = default;
    virtual void click() = 0;
    virtual void lightHaptic() = 0;
    virtual void mediumHaptic() = 0;
};

}  // namespace tessaro
