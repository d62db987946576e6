// Cost of the archive recordings: the first decode of the shared library (time and
// the memory the decoded samples take), a second user of the library (which must
// neither decode nor copy), and the per-sample cost of the player.
//
// Run by hand: bench_archive_bench [Google Benchmark options]

#include "ArchiveLibrary.h"
#include "ArchivePlayer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace
{
double millisecondsSince (std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
}

size_t decodedBytes (const ArchiveLibrary& library)
{
    // Counts capacity, not size, so room that the sample vectors have reserved but not filled is
    // included.
    size_t bytes = 0;

    for (const auto& clip : library.clips)
        bytes += (clip.left.capacity() + clip.right.capacity()) * sizeof (float);

    return bytes;
}

// The first time is that of a decode only if nothing has asked for the library earlier in the
// process, so main calls this before the benchmarks.
void reportLibraryCost()
{
    auto start = std::chrono::steady_clock::now();
    auto first = sharedArchiveLibrary();
    const auto firstMs = millisecondsSince (start);

    start = std::chrono::steady_clock::now();
    auto second = sharedArchiveLibrary();
    const auto secondMs = millisecondsSince (start);

    std::printf ("first decode of the archive library: %.1f ms\n", firstMs);

    for (int index = 0; index < 3; ++index)
        std::printf ("  recording %d: %s, %.2f s at %.0f Hz\n", index, isClipValid (first->clips[index]) ? "valid" : "INVALID",
                     clipSeconds (first->clips[index]), first->clips[index].sampleRate);

    std::printf ("decoded library memory: %.2f MiB\n", (double) decodedBytes (*first) / (1024.0 * 1024.0));
    // Compares the two pointers, not the samples: the same address means no extra memory,
    // otherwise the second library is counted in full.
    std::printf ("second user: %.3f ms, %s copy (extra memory %.2f MiB)\n", secondMs,
                 first == second ? "same" : "DIFFERENT",
                 first == second ? 0.0 : (double) decodedBytes (*second) / (1024.0 * 1024.0));
}

void BM_RenderArchive (benchmark::State& state)
{
    const auto library = sharedArchiveLibrary();
    ArchivePlayer player;
    player.sampleRate = 48000.0;
    player.currentClip = &library->clips[0];
    // The number of iterations isn't known beforehand and may outlast the clip, hence the loop.
    player.loop = true;
    player.level = player.targetLevel = 1.0;
    startArchive (player);

    double sum = 0.0;

    for (auto _ : state)
    {
        for (int k = 0; k < 512; ++k)
        {
            const auto [left, right] = renderArchive (player);
            sum += left + right;
        }
    }

    // Gives the sum a use, so the compiler can't drop the rendering as dead work.
    benchmark::DoNotOptimize (sum);
    // An item is one stereo sample, so the reported rate divided by 48000 tells how many times
    // faster than real time one player runs: 48 million items per second would be 1000 times.
    state.SetItemsProcessed (state.iterations() * 512);
}
BENCHMARK (BM_RenderArchive);
} // namespace

int main (int argc, char** argv)
{
    reportLibraryCost();

    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
