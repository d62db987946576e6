#include "FirDecimator.h"

#include "EngineMath.h"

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
