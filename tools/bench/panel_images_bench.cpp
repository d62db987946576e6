// Cost of the panel images a first editor waits for: decoding the plate, painting
// the background over it (the 510 x 54 in-painting dominates), cutting the knob
// sprites and the texture tiles; then what a second editor pays (nothing), and the
// parts on their own. The goal for a first editor is well under 0.5 s in all.
//
// Run by hand: bench_panel_images_bench [Google Benchmark options]
// Without ApprovedPanel_png in the build, a synthetic plate of the same size stands in.

#include "editor/layout/PanelLayout.h"
#include "editor/panel/PanelImages.h"

#include "BinaryData.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>

namespace
{
double millisecondsSince (std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
}

// Runs the callable exactly once, since a repeat would find shared images already made and hide
// the first-use cost.
template <typename Function>
double timeOf (Function&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return millisecondsSince (start);
}

juce::Image syntheticPlate()
{
    // The false leaves the pixels uncleared, which is fine because the loop below writes each one.
    juce::Image plate (juce::Image::RGB, PanelLayout::panelWidth, PanelLayout::panelHeight, false);
    // The fixed seed gives the same plate on every run of a build, so timings stay comparable.
    std::mt19937 random (1);
    const juce::Image::BitmapData pixels (plate, juce::Image::BitmapData::writeOnly);

    // Each channel is a base plus 0 to 29: red 90 to 119, green 100 to 129, blue 80 to 109.
    for (int y = 0; y < plate.getHeight(); ++y)
        for (int x = 0; x < plate.getWidth(); ++x)
            pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) (90 + random() % 30), (juce::uint8) (100 + random() % 30),
                                                       (juce::uint8) (80 + random() % 30)));
    return plate;
}

const juce::Image& benchPlate()
{
    // Made once, on the first call; later calls return the same image, so callers must not draw
    // into it.
    static const juce::Image plate = rawPanelImage().isValid() ? rawPanelImage() : syntheticPlate();
    return plate;
}

void reportFirstAndSecondEditor()
{
    int size = 0;
    const bool hasPlate = BinaryData::getNamedResource ("ApprovedPanel_png", size) != nullptr;

    // The order matters: decoding goes first so that its cost does not land in the background's
    // time.
    const double decode = timeOf ([] { benchmark::DoNotOptimize (rawPanelImage().getWidth()); });
    const double render = timeOf ([] { benchmark::DoNotOptimize (panelBackground().getWidth()); });
    const double sprites = timeOf ([] { benchmark::DoNotOptimize (knobSprite (0).getWidth()); });
    const double tiles = timeOf ([] { benchmark::DoNotOptimize (textureTile (0).getWidth()); });

    std::printf ("first editor: decode %.1f ms, background %.1f ms, knob sprites %.1f ms, texture tiles %.1f ms: %.1f ms in all%s\n",
                 decode, render, sprites, tiles, decode + render + sprites + tiles,
                 hasPlate ? "" : " (no plate embedded: the background is the plain fill)");

    // Asks for sprite 2 and tile 3 where the first pass asked for 0, so this stays near zero only
    // if that pass made the whole sets.
    const double second = timeOf ([]
    {
        benchmark::DoNotOptimize (rawPanelImage().getWidth());
        benchmark::DoNotOptimize (panelBackground().getWidth());
        benchmark::DoNotOptimize (knobSprite (2).getWidth());
        benchmark::DoNotOptimize (textureTile (3).getWidth());
    });

    std::printf ("second editor: %.4f ms (shared images)\n", second);

    if (! hasPlate)
    {
        // Built outside the timed call, so only the rendering is counted.
        const auto plate = syntheticPlate();
        std::printf ("render over a synthetic plate: %.1f ms\n", timeOf ([&] { benchmark::DoNotOptimize (renderPanelBackground (plate).getWidth()); }));
    }
}

void BM_DecodePlate (benchmark::State& state)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource ("ApprovedPanel_png", size);

    if (data == nullptr)
    {
        state.SkipWithError ("ApprovedPanel_png is not embedded");
        return;
    }

    // Decodes from the embedded bytes each time; rawPanelImage() would hand back the shared image.
    for (auto _ : state)
        benchmark::DoNotOptimize (juce::ImageFileFormat::loadFrom (data, (size_t) size).getWidth());
}
BENCHMARK (BM_DecodePlate)->Unit (benchmark::kMillisecond);

void BM_RenderBackground (benchmark::State& state)
{
    // Fetched before the loop to keep decoding or synthesis out of the timing.
    const auto& plate = benchPlate();

    for (auto _ : state)
        benchmark::DoNotOptimize (renderPanelBackground (plate).getWidth());
}
BENCHMARK (BM_RenderBackground)->Unit (benchmark::kMillisecond);

void BM_InpaintLargest (benchmark::State& state)
{
    // A juce::Image is a handle to shared pixels, so without createCopy() the in-painting would
    // alter the plate the other benchmarks use.
    auto image = benchPlate().createCopy();

    // Covers x 61 to 570 and y 38 to 91, 27,540 pixels. Passes after the first work on an already
    // filled rectangle.
    for (auto _ : state)
        inpaintRect (image, { 61, 38, 510, 54 });
}
BENCHMARK (BM_InpaintLargest)->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    // Must come before the benchmarks, which load the shared plate through benchPlate() and would
    // make the first editor look cheaper.
    reportFirstAndSecondEditor();

    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
