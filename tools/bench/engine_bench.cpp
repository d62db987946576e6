// Renders named engine patches at 44.1, 48 and 96 kHz and reports the
// real-time factor (realtime_x: seconds of audio per second of wall time on
// one core) and the nanoseconds per output sample. Run by hand:
// bench_engine_bench [--benchmark_repetitions=5].

#include "engine/SoundEngine.h"
#include "../../tests/unit/engine/EnginePatches.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>

#if defined (__SSE__)
 #include <xmmintrin.h>
#endif

namespace
{
    constexpr int blockSize = 512;

    void renderPatch (benchmark::State& state, ParameterSnapshot snapshot, double sampleRate)
    {
       #if defined (__SSE__)
        _mm_setcsr (_mm_getcsr() | 0x8040);   // flush denormals, as the processor's audio block does
       #endif

        SoundEngine engine;
        engine.applySnapshot (snapshot);
        engine.prepare (sampleRate);
        engine.setNote (-1);
        engine.setGate (false);

        // Let envelopes, smoothing and the material settle before timing.
        for (int i = 0; i < (int) sampleRate; ++i)
            benchmark::DoNotOptimize (engine.tick());

        // Blocks as the processor renders them: note and gate per sample.
        int notes[blockSize];
        bool gates[blockSize];
        SoundEngine::RenderedSample out[blockSize];
        std::fill (std::begin (notes), std::end (notes), -1);
        std::fill (std::begin (gates), std::end (gates), false);

        int64_t samples = 0;
        const auto started = std::chrono::steady_clock::now();

        for (auto _ : state)
        {
            engine.applySnapshot (snapshot);
            engine.render (notes, gates, blockSize, out);
            benchmark::DoNotOptimize (out[blockSize - 1].voice);
            samples += blockSize;
        }

        const double elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count();

        // Real-time factor: seconds of audio rendered per second of wall time on this core.
        state.counters["realtime_x"] = (double) samples / sampleRate / elapsed;
        state.counters["ns_per_sample"] = elapsed * 1.0e9 / (double) samples;
    }
}

int main (int argc, char** argv)
{
    for (const auto& patch : EnginePatches::all())
        for (double rate : { 44100.0, 48000.0, 96000.0 })
            benchmark::RegisterBenchmark ((patch.name + " @ " + std::to_string ((int) rate) + " Hz").c_str(),
                                          renderPatch, patch.snapshot, rate)
                ->Unit (benchmark::kMicrosecond);

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
