// What the front panel costs: the time to open a first and a second editor
// (decoding, the background render and the sprites happen once per process),
// one full paint at 100 % and 70 %, and the CPU an open, idle panel takes over
// ten seconds, above the same run without an editor.
//
// Each idle run is a process of its own with JUCE's ordinary message loop (it
// sleeps until there is work, as in a host), measured by the process's own CPU
// time. Run under an X server with a window manager, e.g.
//   tools/with-own-display.sh build/bench_editor_bench
// Options: --seconds N (idle run length, default 10), --sequencer (the sequencer
// overlay open and running, with audio rendered at a 48 kHz device's pace).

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

    /** One paint of a guide page (page 4, the cropped picture) at a panel scale. */
    double guidePaintMilliseconds (float scale)
    {
        OmbrikLook look;
        OmbrikEditor::SoundPanel guide;
        guide.setLookAndFeel (&look);
        guide.setBounds (0, 0, 1170, 615);
        guide.changePage (3);

        juce::Image target (juce::Image::RGB, juce::roundToInt (1170 * scale), juce::roundToInt (615 * scale), true,
                            juce::SoftwareImageType());
        const auto paintOnce = [&]
        {
            juce::Graphics g (target);
            g.addTransform (juce::AffineTransform::scale (scale));
            guide.paintEntireComponent (g, true);
        };

        paintOnce();
        constexpr int rounds = 10;
        const double start = nowSeconds();
        for (int i = 0; i < rounds; ++i)
            paintOnce();
        guide.setLookAndFeel (nullptr);
        return (nowSeconds() - start) * 1000.0 / rounds;
    }

    /** Lets the loop settle for a second, measures CPU over the run, then stops the loop. */
    struct IdleMeasurement : juce::Timer
    {
        explicit IdleMeasurement (double secondsToMeasure) : seconds (secondsToMeasure) { startTimer (1000); }

        void timerCallback() override
        {
            if (! measuring)
            {
                measuring = true;
                cpu0 = processCpuSeconds();
                wall0 = nowSeconds();
                startTimer ((int) (seconds * 1000.0));
                return;
            }

            stopTimer();
            share = (processCpuSeconds() - cpu0) / (nowSeconds() - wall0);
            juce::MessageManager::getInstance()->stopDispatchLoop();
        }

        double seconds, cpu0 = 0.0, wall0 = 0.0, share = 0.0;
        bool measuring = false;
    };

    /** One idle run: percent 0 means no editor at all, -1 an empty window of the
        panel's size (what the window alone costs). Prints the share of one core. */
    int runIdlePhase (int percent, double seconds, bool sequencer)
    {
        OmbrikProcessor processor;
        std::unique_ptr<RealTimeAudio> audio;
        if (sequencer)
        {
            processor.setParameterWithGesture ("seq_run", 1.0f);
            audio = std::make_unique<RealTimeAudio> (processor);
        }

        std::unique_ptr<OmbrikEditor> editor;
        std::unique_ptr<juce::DocumentWindow> window;
        juce::Component empty;
        struct NothingTimer : juce::Timer { void timerCallback() override {} } sixty, ten;
        if (percent == -2)
        {
            sixty.startTimerHz (60);
            ten.startTimerHz (10);
        }
        if (percent < 0)
        {
            empty.setSize (1199, 1312);
            window = std::make_unique<juce::DocumentWindow> ("VORTALUNE bench", juce::Colours::black, 0, true);
            window->setUsingNativeTitleBar (true);
            window->setContentNonOwned (&empty, true);
            window->setVisible (true);
        }
        else if (percent > 0)
        {
            processor.uiScalePercent.store (percent);
            editor = std::make_unique<OmbrikEditor> (processor);
            window = std::make_unique<juce::DocumentWindow> ("VORTALUNE bench", juce::Colours::black, 0, true);
            window->setUsingNativeTitleBar (true);
            window->setContentNonOwned (editor.get(), true);
            window->setVisible (true);
            if (sequencer)
                editor->showSequencer (true);
        }

        // The musician's pointer is elsewhere (in the host's own window, say).
        juce::Desktop::setMousePosition (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea.getBottomRight()
                                         - juce::Point<int> (2, 2));

        if (editor != nullptr)
        {
            // The tick alone, many times over, while nothing changes.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
            const int ticks = juce::SystemStats::getEnvironmentVariable ("VORTALUNE_BENCH_TICKS", "3000").getIntValue();
            const double start = nowSeconds();
            for (int i = 0; i < ticks; ++i)
                editor->timerCallback();
            std::fprintf (stderr, "one idle tick at %d %%: %.1f us\n", percent, (nowSeconds() - start) * 1.0e6 / ticks);
        }

        IdleMeasurement measurement (seconds);
        juce::MessageManager::getInstance()->runDispatchLoop();
        std::printf ("%.4f\n", measurement.share);

        if (window != nullptr)
            window->clearContentComponent();
        window.reset();
        editor.reset();
        audio.reset();
        return 0;
    }

    double idleShareInChild (const juce::String& self, int percent, double seconds, bool sequencer)
    {
        juce::StringArray args { self, "--phase", juce::String (percent), "--seconds", juce::String (seconds) };
        if (sequencer)
            args.add ("--sequencer");

        juce::ChildProcess child;
        if (! child.start (args, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
            return -1.0;

        const auto output = child.readAllProcessOutput();
        child.waitForProcessToFinish (60000);
        const auto lines = juce::StringArray::fromLines (output.trim());
        double share = -1.0;
        for (auto& line : lines)
        {
            if (line.startsWith ("one idle tick"))
                std::printf ("%s\n", line.toRawUTF8());
            else if (line.containsOnly ("0123456789."))
                share = line.getDoubleValue();
        }
        return share;
    }
}

int main (int argc, char** argv)
{
    double seconds = 10.0;
    bool sequencer = false;
    int phase = -100;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg == "--seconds" && i + 1 < argc)
            seconds = juce::String (argv[++i]).getDoubleValue();
        else if (arg == "--sequencer")
            sequencer = true;
        else if (arg == "--phase" && i + 1 < argc)
            phase = juce::String (argv[++i]).getIntValue();
    }

    juce::ScopedJuceInitialiser_GUI gui;

    if (phase != -100)
    {
        const int result = runIdlePhase (phase, seconds, sequencer);
        juce::DeletedAtShutdown::deleteAll();
        return result;
    }

    {
        OmbrikProcessor processor;
        const double first = openAndPaint (processor);
        const double second = openAndPaint (processor);
        std::printf ("open and first paint: first editor %.3f s (goal under 0.5 s), second %.3f s\n", first, second);

        for (int percent : { 100, 70 })
            std::printf ("one full paint at %d %%: %.2f ms\n", percent, fullPaintMilliseconds (processor, percent));

        for (int percent : { 100, 70 })
            std::printf ("one paint of a guide page at %d %%: %.2f ms\n", percent, guidePaintMilliseconds ((float) percent / 100.0f));
    }

    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    const double baseline = idleShareInChild (self, 0, seconds, sequencer);
    std::printf ("idle without an editor%s: %.2f %% of one core\n", sequencer ? " (sequencer running)" : "", baseline * 100.0);

    const double window = idleShareInChild (self, -1, seconds, sequencer);
    std::printf ("idle empty window of the panel's size: %.2f %% of one core above the run without it\n",
                 (window - baseline) * 100.0);
    const double timers = idleShareInChild (self, -2, seconds, sequencer);
    std::printf ("the same window with empty 60 Hz and 10 Hz timers: %.2f %% of one core above the run without it\n",
                 (timers - baseline) * 100.0);

    for (int percent : { 100, 70 })
    {
        const double share = idleShareInChild (self, percent, seconds, sequencer);
        std::printf ("idle panel at %d %%%s: %.2f %% of one core above the run without it (goal at most 3 %%)\n",
                     percent, sequencer ? " with the sequencer open" : "", (share - baseline) * 100.0);
    }

    juce::DeletedAtShutdown::deleteAll();
    return 0;
}
