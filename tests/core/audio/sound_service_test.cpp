/*
 * Checks which feedback each sound type sets off, that the switch and a failing device are
 * handled, and that the synthesized click has the shape of a click. The service tests play through
 * the static SoundService and read the events that the fixture's recording device collected. The
 * waveform test needs no service and reads raw samples.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/audio/sound_service.h"
#include "platform/synthesized_click_device.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

using Event = testing::RecordingFeedbackDevice::Event;

class SoundServiceTest : public testing::AppTest {};

TEST_F(SoundServiceTest, EachTypeGivesItsFeedback)
{
    struct Case {
        SoundType type;
        std::vector<Event> expected;
    };
    const Case cases[] = {
        {SoundType::beadClick, {Event::click}},
        {SoundType::correct, {Event::click, Event::lightHaptic}},
        {SoundType::wrong, {Event::mediumHaptic}},
        {SoundType::levelUp, {Event::click, Event::lightHaptic}},
        {SoundType::examTick, {Event::click}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The event list grows with each play, so without this a case would also see the events of
        // the cases before it.
        feedback->events.clear();
        SoundService::play(c.type);
        EXPECT_EQ(feedback->events, c.expected);
    }
}

TEST_F(SoundServiceTest, SwitchedOffGivesNothingAndAppliesAtOnce)
{
    SoundService::enabled = false;
    for (SoundType type : {SoundType::beadClick, SoundType::correct, SoundType::wrong, SoundType::levelUp,
                           SoundType::examTick})
        SoundService::play(type);
    EXPECT_TRUE(feedback->events.empty());
    SoundService::enabled = true;
    SoundService::play(SoundType::beadClick);
    EXPECT_EQ(feedback->events, std::vector<Event>{Event::click});
}

TEST_F(SoundServiceTest, DeviceFailuresAreSwallowed)
{
    struct BrokenDevice : FeedbackDevice {
        void click() override { throw std::runtime_error("no audio"); }
        void lightHaptic() override { throw std::runtime_error("no motor"); }
        void mediumHaptic() override { throw std::runtime_error("no motor"); }
    };
    SoundService::setDevice(std::make_shared<BrokenDevice>());
    // Every method of this device throws, so the test passes only if play lets nothing escape. The
    // first type asks for a click, the second for a medium haptic.
    EXPECT_NO_THROW(SoundService::play(SoundType::correct));
    EXPECT_NO_THROW(SoundService::play(SoundType::wrong));
}

TEST(SynthesizedClickTest, ClickIsShortAudibleAndDecays)
{
    const QByteArray bytes = SynthesizedClickDevice::clickSamples(22050);
    const auto *samples = reinterpret_cast<const qint16 *>(bytes.constData());
    const int count = int(bytes.size() / 2);
    ASSERT_GT(count, 100);
    EXPECT_LT(count, 22050 / 10) << "a click, not a tone";
    // Largest absolute sample in [from, to), or 0 for an empty range.
    auto peak = [&](int from, int to) {
        int p = 0;
        for (int i = from; i < to; ++i) p = std::max(p, std::abs(int(samples[i])));
        return p;
    };
    EXPECT_GT(peak(0, count / 4), 5000);
    // If the first quarter peaks at 8000, the last quarter must stay below 2000.
    EXPECT_LT(peak(3 * count / 4, count), peak(0, count / 4) / 4);
}

}  // namespace
}  // namespace tessaro
