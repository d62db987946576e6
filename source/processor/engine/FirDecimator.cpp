#include "FirDecimator.h"

#include "EngineMath.h"

#include <algorithm>
#include <cmath>

FirDecimator::FirDecimator() noexcept
{
    double sum = 0.0;

    for (int i = 0; i < numTaps; ++i)
    {
        const int offset = i - 8;
        const double sinc = offset == 0 ? 0.46
                                        : std::sin (1.4451326206513049 * offset) / (EngineMath::pi * offset);
        const double window = 0.54 - 0.46 * std::cos (EngineMath::twoPi * i * 0.0625);
        taps[i] = sinc * window;
        sum += taps[i];
    }

    for (auto& t : taps)
        t /= sum;

    for (int i = 0; i < 8; ++i)
        taps[numTaps - 1 - i] = taps[i];   // exactly symmetric, as the folded sum assumes

    reset();
}

void FirDecimator::reset() noexcept
{
    for (auto& h : history)
        h = 0.0;

    index = 0;
}

void FirDecimator::processPairs (const double* in, int numPairs, double* out) noexcept
{
    constexpr int maxPairs = 64;
    constexpr int past = numTaps - 1;
    double line[past + 2 * maxPairs];

    for (int done = 0; done < numPairs;)
    {
        const int pairs = std::min (numPairs - done, maxPairs);
        const int count = 2 * pairs;
        const double* chunk = in + 2 * done;

        // The 16 newest stored samples, oldest first, then the chunk: a straight line to read from.
        std::copy (history + index + 1, history + index + numTaps, line);
        std::copy (chunk, chunk + count, line + past);

        for (int k = 0; k < pairs; ++k)
            out[done + k] = outputAt (line + past + 2 * k + 1);

        // Only the newest numTaps samples stay; the index moves as if each had been pushed.
        const int kept = std::min (count, numTaps);
        index = (index + count - kept) % numTaps;

        for (int i = count - kept; i < count; ++i)
            push (chunk[i]);

        done += pairs;
    }
}
