// What the front panel costs: the time to open a first and a second editor
// (decoding, the background render and the sprites happen once per process),
// one full paint at 100 % and 70 %, and the CPU an open, idle panel takes over
// ten seconds, above the same run without an editor.
//
// Run under an X server with a window manager, e.g.
//   xvfb-run -a -s "-screen 0 1600x1440x24" tools/with-window-manager.sh build/bench_editor_bench
// Options: --seconds N (idle run length, default 10), --sequencer (the sequencer
// overlay open and running during the idle runs).

#include "OmbrikProcessor.h"
#include "editor/OmbrikEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <sys/resource.h>

#include <cstdio>

namespace
{
    double processCpuSeconds()
    {
        rusage usage {};
        getrusage (RUSAGE_SELF, &usage);
        return (double) usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1.0e-6
             + (double) usage.ru_stime.tv_sec + usage.ru_stime.tv_usec * 1.0e-6;
    }

    double nowSeconds() { return juce::Time::getMillisecondCounterHiRes() * 0.001; }

    /** CPU seconds per wall second while the message loop runs for a while. */
    double cpuShare (double seconds)
    {
        const double cpu0 = processCpuSeconds(), wall0 = nowSeconds();
        juce::MessageManager::getInstance()->runDispatchLoopUntil ((int) (seconds * 1000.0));
        return (processCpuSeconds() - cpu0) / (nowSeconds() - wall0);
    }

    struct OpenPanel
    {
        OpenPanel (OmbrikProcessor& processor, int percent)
        {
            processor.uiScalePercent.store (percent);
            editor = std::make_unique<OmbrikEditor> (processor);
            window = std::make_unique<juce::DocumentWindow> ("VORTALUNE bench", juce::Colours::black, 0, true);
            window->setUsingNativeTitleBar (true);
            window->setContentNonOwned (editor.get(), true);
            window->setVisible (true);
        }

        ~OpenPanel()
        {
            window->clearContentComponent();
            window.reset();
            editor.reset();
        }

        std::unique_ptr<OmbrikEditor> editor;
        std::unique_ptr<juce::DocumentWindow> window;
    };

    /** Renders blocks at the pace of a 48 kHz device, so the sequencer steps. */
    struct RealTimeAudio : juce::Thread
    {
        explicit RealTimeAudio (OmbrikProcessor& p) : juce::Thread ("bench audio"), processor (p)
        {
            processor.prepareToPlay (48000.0, blockSize);
            startThread();
        }

        ~RealTimeAudio() override { stopThread (2000); }

        void run() override
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            double next = juce::Time::getMillisecondCounterHiRes();
            while (! threadShouldExit())
            {
                processor.processBlock (buffer, midi);
                next += blockSize * 1000.0 / 48000.0;
                const double wait = next - juce::Time::getMillisecondCounterHiRes();
                if (wait > 0.0)
                    juce::Thread::sleep ((int) wait);
            }
        }

        static constexpr int blockSize = 512;
        OmbrikProcessor& processor;
    };

    double openAndPaint (OmbrikProcessor& processor)
    {
        const double start = nowSeconds();
        OmbrikEditor editor (processor);
        auto image = editor.createComponentSnapshot (editor.getLocalBounds());
        juce::ignoreUnused (image);
        return nowSeconds() - start;
    }

    double fullPaintMilliseconds (OmbrikProcessor& processor, int percent)
    {
        processor.uiScalePercent.store (percent);
        OmbrikEditor editor (processor);
        juce::Image target (juce::Image::RGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());

        const auto paintOnce = [&]
        {
            juce::Graphics g (target);
            editor.paintEntireComponent (g, true);
        };

        paintOnce();   // the prepared background for this scale is made once
        constexpr int rounds = 20;
        const double start = nowSeconds();
        for (int i = 0; i < rounds; ++i)
            paintOnce();
        return (nowSeconds() - start) * 1000.0 / rounds;
    }
}

int main (int argc, char** argv)
{
    double seconds = 10.0;
    bool sequencer = false;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg == "--seconds" && i + 1 < argc)
            seconds = juce::String (argv[++i]).getDoubleValue();
        else if (arg == "--sequencer")
            sequencer = true;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    OmbrikProcessor processor;

    const double first = openAndPaint (processor);
    const double second = openAndPaint (processor);
    std::printf ("open and first paint: first editor %.3f s (goal under 0.5 s), second %.3f s\n", first, second);

    for (int percent : { 100, 70 })
        std::printf ("one full paint at %d %%: %.2f ms\n", percent, fullPaintMilliseconds (processor, percent));

    std::unique_ptr<RealTimeAudio> audio;
    if (sequencer)
    {
        processor.setParameterWithGesture ("seq_run", 1.0f);
        audio = std::make_unique<RealTimeAudio> (processor);
    }

    const double baseline = cpuShare (seconds);
    std::printf ("idle without an editor: %.2f %% of one core\n", baseline * 100.0);

    for (int percent : { 100, 70 })
    {
        OpenPanel panel (processor, percent);
        if (sequencer)
            panel.editor->showSequencer (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1000);   // settle: first paints, decoding

        const double share = cpuShare (seconds);
        std::printf ("idle panel at %d %%%s: %.2f %% of one core above the run without it (goal at most 3 %%)\n",
                     percent, sequencer ? " with the sequencer open" : "", (share - baseline) * 100.0);
    }

    audio.reset();
    juce::DeletedAtShutdown::deleteAll();
    return 0;
}
