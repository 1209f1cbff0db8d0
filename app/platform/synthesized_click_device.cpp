/*
 * Computes a short click as PCM samples and plays it through a Qt audio sink. The first click()
 * looks up the default output, checks the format and fills the shared private state; later clicks
 * reuse the same samples, sink and buffer. When that first attempt creates no sink, the device
 * stays silent for as long as it lives.
 */
#include "platform/synthesized_click_device.h"

#include <algorithm>
#include <cmath>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace tessaro {

struct SynthesizedClickDevice::Private {
    // Set before the attempt, so a missing output or unsupported format is not probed again on
    // later taps.
    bool triedToOpen = false;
    QAudioFormat format;
    QByteArray samples;
    std::unique_ptr<QAudioSink> sink;
    std::unique_ptr<QBuffer> buffer;
};

SynthesizedClickDevice::SynthesizedClickDevice() : d(std::make_unique<Private>()) {}

SynthesizedClickDevice::~SynthesizedClickDevice()
{
    // Members are destroyed in reverse order, so the buffer goes before the sink that reads from
    // it; stopping first ends that reading.
    if (d->sink) d->sink->stop();
}

QByteArray SynthesizedClickDevice::clickSamples(int sampleRate)
{
    // About 25 ms: a bright transient over a quickly damped low "tock", like a bead
    // landing on the beam.
    const int count = sampleRate * 25 / 1000;
    // Two bytes per sample: 22050 Hz gives 551 samples, so 1102 bytes.
    QByteArray bytes(count * 2, Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(bytes.data());
    constexpr double kPi = 3.14159265358979323846;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / sampleRate;
        const double body = std::sin(2 * kPi * 1800 * t) * std::exp(-t * 260);
        const double knock = std::sin(2 * kPi * 520 * t) * std::exp(-t * 140);
        const double value = 0.35 * body + 0.45 * knock;
        // The weights sum to 0.8, so the peak stays below about 0.8 * 32767 * 0.6 = 15728.
        out[i] = static_cast<qint16>(std::lround(std::clamp(value, -1.0, 1.0) * 32767 * 0.6));
    }
    return bytes;
}

void SynthesizedClickDevice::click()
{
    if (!d->triedToOpen) {
        d->triedToOpen = true;
        const QAudioDevice output = QMediaDevices::defaultAudioOutput();
        if (output.isNull()) return;
        d->format.setSampleRate(22050);
        d->format.setChannelCount(1);
        d->format.setSampleFormat(QAudioFormat::Int16);
        if (!output.isFormatSupported(d->format)) return;
        d->samples = clickSamples(d->format.sampleRate());
        d->sink = std::make_unique<QAudioSink>(output, d->format);
        d->buffer = std::make_unique<QBuffer>();
    }
    if (!d->sink) return;
    // Restarting cuts a click that is still sounding, which is what fast taps want.
    d->sink->stop();
    // QBuffer refuses setData() while open, and reopening starts reading from the first sample
    // again.
    d->buffer->close();
    d->buffer->setData(d->samples);
    if (!d->buffer->open(QIODevice::ReadOnly)) return;
    d->sink->start(d->buffer.get());
}

}  // namespace tessaro
