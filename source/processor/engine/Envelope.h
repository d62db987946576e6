#pragma once

/** An ADSR envelope of the voice: linear attack and release, exponential decay
    toward the sustain level. Stepped once per internal sample on the audio thread. */
struct Envelope
{
    enum Stage : int { idle = 0, attack, decay, sustain, release };

    double value = 0.0;
    double releaseStart = 0.0;
    double progress = 0.0;
    double decayStart = 1.0;
    int stage = idle;
    bool lastGate = false;

    void reset() noexcept;

    /** One step. Times in seconds (0 = instant), sustainLevel 0..1, rate in Hz.
        With referenceMath the decay curve uses the library exp. Returns the new value. */
    double step (bool gate, double attackTime, double decayTime, double sustainLevel,
                 double releaseTime, double rate, bool referenceMath) noexcept
    {
        // The common steady case, held at sustain or silent, without the full step.
        if (gate == lastGate && (stage == sustain || stage == idle))
        {
            if (stage == sustain)
                value = sustainLevel;

            return value;
        }

        return fullStep (gate, attackTime, decayTime, sustainLevel, releaseTime, rate, referenceMath);
    }

private:
    double fullStep (bool gate, double attackTime, double decayTime, double sustainLevel,
                     double releaseTime, double rate, bool referenceMath) noexcept;
};
