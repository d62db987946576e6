/*
 * Advances the envelope by one sample when the gate has just changed or a stage is still moving;
 * step() answers the held and silent cases itself. A gate edge picks the stage, then that stage's
 * block moves value and hands over when it ends. Decay and release share progress, which has to
 * start from zero in both.
 */
#include "Envelope.h"

#include "EngineMath.h"

#include <algorithm>
#include <cmath>

void Envelope::reset() noexcept
{
    value = 0.0;
    releaseStart = 0.0;
    progress = 0.0;
    decayStart = 1.0;
    stage = idle;
    lastGate = false;
}

double Envelope::fullStep (bool gate, double attackTime, double decayTime, double sustainLevel,
                       double releaseTime, double rate, bool referenceMath) noexcept
{
    if (gate && ! lastGate)
    {
        // The value is kept, so a gate that returns during a release climbs on from the current
        // level.
        stage = attack;
        progress = 0.0;
    }
    else if (! gate && lastGate)
    {
        releaseStart = value;
        stage = release;
        progress = 0.0;
    }

    lastGate = gate;

    if (stage == attack)
    {
        if (attackTime > 0.0)
        {
            // A 0.01 s attack at 96000 Hz adds 1/960 per step, so a start from 0.5 needs about 480
            // steps.
            value += 1.0 / (attackTime * rate);

            if (value >= 1.0)
            {
                value = 1.0;
                decayStart = 1.0;
                progress = 0.0;
                stage = decay;
            }

            return value;
        }

        // An instant attack goes on into the decay in the same step without touching the value.
        decayStart = 1.0;
        progress = 0.0;
        stage = decay;
    }

    if (stage == decay)
    {
        if (decayTime > 0.0)
        {
            constexpr double floorLevel = 0.0067379469990854670966;   // exp (-5)
            progress = std::min (progress + 1.0 / (decayTime * rate), 1.0);
            const double curve = referenceMath ? std::exp (-5.0 * progress)
                                               : EngineMath::fastExp (-5.0 * progress);
            // Without the floor the curve would end exp (-5) short of its target. At progress 0.5,
            // decayStart 1 and sustain 0.5, the fraction is about 0.076 and the value about 0.538.
            value = (curve - floorLevel) / (1.0 - floorLevel) * (decayStart - sustainLevel) + sustainLevel;

            if (progress >= 1.0)
            {
                value = sustainLevel;
                stage = sustain;
            }
        }
        else
        {
            value = sustainLevel;
            stage = sustain;
        }
    }
    else if (stage == sustain)
    {
        value = sustainLevel;
    }
    else if (stage == release)
    {
        if (releaseTime > 0.0)
        {
            progress = std::min (progress + 1.0 / (releaseTime * rate), 1.0);
            value = (1.0 - progress) * releaseStart;

            if (progress >= 1.0)
            {
                value = 0.0;
                stage = idle;
            }
        }
        else
        {
            value = 0.0;
            stage = idle;
        }
    }

    return value;
}
