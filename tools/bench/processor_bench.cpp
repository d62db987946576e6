// The processor's own cost: the real OmbrikProcessor (its own parameter state, no
// host) against the sound engine alone rendering the same patch with the same notes
// and gates, in the same run. The two are timed in alternating slices of about 5 ms,
// so a machine whose speed drifts over minutes slows both alike, and on the thread's
// own CPU clock, so time spent descheduled on a loaded machine counts for neither.
//
// Reports per case: proc_ns and engine_ns (nanoseconds per output sample) and
// ratio = proc_ns / engine_ns. Run by hand, pinned to one core:
//   taskset -c 3 bench_processor_bench [--benchmark_filter=INIT] [--benchmark_min_time=2]

#include "OmbrikProcessor.h"
#include "../../tests/helpers/ProcessorPatches.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#if defined (__SSE__)
 #include <xmmintrin.h>
#endif

namespace
{
    /** Seconds of CPU time this thread has used. */
    double threadSeconds()
    {
        timespec now {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        return (double) now.tv_sec + 1.0e-9 * (double) now.tv_nsec;
    }

    /** The engine as the processor drives it for one patch: the processor's own
        snapshot and, per sample, the note and gate the processor would hand it. */
    struct EngineAlone
    {
        SoundEngine engine;
        ParameterSnapshot snapshot;
        std::vector<int> notes;
        std::vector<bool> gateFlags;
        std::vector<SoundEngine::RenderedSample> out;
        int cursor = 0;

        EngineAlone (OmbrikProcessor& processor, double sampleRate, int blockSize)
            : out ((size_t) blockSize)
        {
            snapshot = processor.takeParameterSnapshot();

            SequencerParameterValues values;
            auto raw = [&] (const juce::String& id) { return processor.parameters.getRawParameterValue (id); };
            values.run = raw ("seq_run");
            values.sync = raw ("seq_sync");
            values.tempo = raw ("seq_tempo");
            values.length = raw ("seq_length");
            values.gateTime = raw ("seq_gate_time");
            values.order = raw ("seq_order");

            for (int step = 0; step < numSequencerSteps; ++step)
            {
                values.pitches[step] = raw (stepParameterId (step, "pitch"));
                values.gates[step] = raw (stepParameterId (step, "gate"));
            }

            const auto settings = readSequencerSettings (values, (int) std::nearbyint (snapshot.rows[Row::note]), snapshot.bpm, false);

            if (settings.run)
                snapshot.drone = false;

            // Four seconds of the sequencer's notes and gates, played round and round.
            SequencerClock clock;
            resetClock (clock);
            clock.sampleRate = sampleRate;
            const auto length = (size_t) (4.0 * sampleRate);
            notes.resize (length);
            gateFlags.resize (length);

            for (size_t i = 0; i < length; ++i)
            {
                const auto step = tickSequencer (clock, settings, true);
                notes[i] = settings.run ? step.note : -1;
                gateFlags[i] = settings.run && step.gate;
            }

            engine.applySnapshot (snapshot);
            engine.prepare (sampleRate);
        }

        void renderBlock (int blockSize)
        {
            int notesBlock[512];
            bool gatesBlock[512];

            for (int k = 0; k < blockSize; ++k)
            {
                notesBlock[k] = notes[(size_t) cursor];
                gatesBlock[k] = gateFlags[(size_t) cursor];
                cursor = (cursor + 1) % (int) notes.size();
            }

            engine.applySnapshot (snapshot);
            engine.render (notesBlock, gatesBlock, blockSize, out.data());
            benchmark::DoNotOptimize (out[(size_t) blockSize - 1].voice);
        }
    };

    void compare (benchmark::State& state, ProcessorPatches::NamedPatch patch, double sampleRate, int blockSize)
    {
       #if defined (__SSE__)
        _mm_setcsr (_mm_getcsr() | 0x8040);   // flush denormals, as the processor's audio block does
       #endif

        OmbrikProcessor processor;
        patch.apply (processor);
        processor.prepareToPlay (sampleRate, blockSize);

        EngineAlone alone (processor, sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        const auto renderProcessor = [&]
        {
            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0)[blockSize - 1]);
        };

        // Let envelopes, smoothing and the material settle before timing.
        for (int i = 0; i < (int) sampleRate; i += blockSize)
        {
            renderProcessor();
            alone.renderBlock (blockSize);
        }

        const int blocksPerSlice = juce::jmax (1, (int) (0.005 * sampleRate) / blockSize);
        double processorSeconds = 0.0, engineSeconds = 0.0;
        int64_t samples = 0;

        for (auto _ : state)
        {
            auto start = threadSeconds();
            for (int b = 0; b < blocksPerSlice; ++b)
                renderProcessor();
            processorSeconds += threadSeconds() - start;

            start = threadSeconds();
            for (int b = 0; b < blocksPerSlice; ++b)
                alone.renderBlock (blockSize);
            engineSeconds += threadSeconds() - start;

            samples += (int64_t) blocksPerSlice * blockSize;
        }

        const auto processorNs = processorSeconds * 1.0e9 / (double) samples;
        const auto engineNs = engineSeconds * 1.0e9 / (double) samples;
        state.counters["proc_ns"] = processorNs;
        state.counters["engine_ns"] = engineNs;
        state.counters["ratio"] = processorNs / engineNs;
        state.counters["proc_rt_x"] = 1.0e9 / (processorNs * sampleRate);
    }
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI framework;

    for (const auto& patch : ProcessorPatches::benchmarked())
        for (double rate : { 44100.0, 48000.0, 96000.0 })
            for (int blockSize : { 32, 128, 512 })
                benchmark::RegisterBenchmark ((patch.name + " @ " + std::to_string ((int) rate) + " Hz / "
                                               + std::to_string (blockSize)).c_str(),
                                              compare, patch, rate, blockSize)
                    ->Unit (benchmark::kMillisecond);

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
