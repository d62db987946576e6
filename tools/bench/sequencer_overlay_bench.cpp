// Cost of one paint of the whole sequencer overlay (plate, captions, icons, lamp,
// the 16 keys and 20 knobs as the look draws them) at the editor's largest and
// default scales, into a software image as JUCE's renderer paints a window.
//
// Run by hand: bench_sequencer_overlay_bench (it paints into images and opens no
// window; tools/with-own-display.sh keeps it off any shared display).

#include "editor/look/OmbrikLook.h"
#include "editor/overlays/SequencerPanel.h"
#include "OmbrikProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
struct PaintedPanel
{
    OmbrikProcessor processor;
    OmbrikLook look;
    SequencerPanel panel { processor };

    PaintedPanel()
    {
        panel.setLookAndFeel (&look);
        panel.setBounds (0, 0, 1170, 615);
        processor.sequencerStep.store (5);
        processor.sequencerRunning.store (true);
        panel.timerCallback();   // the sounding step outlined, the lamp lit
    }

    ~PaintedPanel() { panel.setLookAndFeel (nullptr); }
};

void paintAtScale (benchmark::State& state)
{
    const auto scale = (float) state.range (0) / 100.0f;
    PaintedPanel painted;
    juce::Image image (juce::Image::ARGB, juce::roundToInt (1170 * scale), juce::roundToInt (615 * scale), true);

    {
        juce::Graphics first (image);   // first use decodes the plate and makes the typefaces: not timed
        painted.panel.paintEntireComponent (first, true);
    }

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        painted.panel.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }

    state.SetLabel ((juce::String (state.range (0)) + " % scale, " + juce::String (image.getWidth()) + " x "
                     + juce::String (image.getHeight()) + " px").toStdString());
}
} // namespace

BENCHMARK (paintAtScale)->Arg (100)->Arg (70)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI gui;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
