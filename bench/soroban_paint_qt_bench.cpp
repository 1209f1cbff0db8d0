// How long one paint of the soroban takes: the widget repaints on every tap.

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "domain/models/abacus_state.h"
#include "presentation/widgets/abacus/soroban_painter.h"

namespace {

void paintSoroban(benchmark::State &run, int rodCount, int width, int height)
{
    tessaro::AbacusState state(rodCount, rodCount - 1);
    state.setNumber(rodCount == 9 ? 864057123 : 3057291);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    {
        // The first paint loads fonts and fills glyph caches, which a running program has done.
        QPainter painter(&image);
        tessaro::paintFramedSoroban(painter, state, QRectF(0, 0, width, height));
    }
    for (auto _ : run) {
        QPainter painter(&image);
        tessaro::paintFramedSoroban(painter, state, QRectF(0, 0, width, height));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PaintSoroban9Rods1280x275(benchmark::State &run) { paintSoroban(run, 9, 1280, 275); }
void BM_PaintSoroban7Rods600x260(benchmark::State &run) { paintSoroban(run, 7, 600, 260); }

BENCHMARK(BM_PaintSoroban9Rods1280x275)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintSoroban7Rods600x260)->Unit(benchmark::kMicrosecond);

}  // namespace
