#pragma once

/** The engine's 2:1 decimator: a 17-tap linear-phase Hamming-windowed low-pass
    (cut-off 0.46 of the output rate, unit DC gain, 8 internal = 4 output samples
    of delay). Audio thread; no allocation. */
class FirDecimator
{
public:
    static constexpr int numTaps = 17;

    FirDecimator() noexcept;

    /** Clears the history. */
    void reset() noexcept;

    /** Stores one internal-rate sample. */
    void push (double sample) noexcept
    {
        history[index] = sample;
        history[index + numTaps] = sample;
        index = index + 1 == numTaps ? 0 : index + 1;
    }

    /** Sum over k of tap k times the k-th newest stored sample (k = 0 the newest). */
    double output() const noexcept
    {
        // history[index + numTaps - 1] is the newest sample, history[index] the oldest.
        return outputAt (history + index + numTaps - 1);
    }

    /** For each pair: push (in[2k]), push (in[2k + 1]), out[k] = output(). */
    void processPairs (const double* in, int numPairs, double* out) noexcept;

    double tap (int k) const noexcept   { return taps[k]; }

private:
    /** The filter's sum for the sample at newestFirst and the 16 before it. */
    double outputAt (const double* newestFirst) const noexcept
    {
        // The taps are symmetric: fold the two halves, in two independent sums.
        double even = taps[8] * newestFirst[-8], odd = 0.0;

        for (int k = 0; k < 8; k += 2)
        {
            even += taps[k] * (newestFirst[-k] + newestFirst[-16 + k]);
            odd += taps[k + 1] * (newestFirst[-k - 1] + newestFirst[-15 + k]);
        }

        return even + odd;
    }

    double taps[numTaps];
    double history[2 * numTaps];   // every sample stored twice, so a read never wraps
    int index = 0;
};
