// Renders named engine patches at 44.1, 48 and 96 kHz and reports the
// real-time factor (rtf: seconds of audio per second of CPU) and the
// nanoseconds per output sample. Run by hand: bench_engine_bench.

#include "engine/SoundEngine.h"
#include "../../tests/unit/engine/EnginePatches.h"

#include <benchmark/benchmark.h>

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

        int64_t samples = 0;

        for (auto _ : state)
        {
            engine.applySnapshot (snapshot);
            double sum = 0.0;

            for (int i = 0; i < blockSize; ++i)
                sum += engine.tick();

            benchmark::DoNotOptimize (sum);
            samples += blockSize;
        }

        state.counters["rtf"] = benchmark::Counter ((double) samples / sampleRate, benchmark::Counter::kIsRate);
        state.counters["ns_per_sample"] = benchmark::Counter ((double) samples * 1.0e-9,
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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
