#include "SequencerClock.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr int numSteps = 16;

    // The phase is a running sum of per-sample increments such as 1/6000, which
    // falls a hair short of the exact value after a whole step. Boundaries and
    // gate ends within this tolerance count as reached, so a step at 48 kHz and
    // 120 BPM lasts exactly 6000 samples instead of drifting by one now and then.
    constexpr double phaseTolerance = 1.0e-9;

    enum Order : int { forward = 0, reverse = 1, randomOrder = 2, pingPong = 3 };

    /** Round to nearest, halves to even. A non-finite raw value (never produced by
        the framework's ranged parameters) gives the fallback instead of an
        undefined conversion. */
    int roundRaw (float raw, int fallback)
    {
        if (! std::isfinite (raw))
            return fallback;

        return (int) std::nearbyint (std::clamp ((double) raw, -1.0e6, 1.0e6));
    }

    float load (const std::atomic<float>* value, float fallback)
    {
        return value != nullptr ? value->load (std::memory_order_relaxed) : fallback;
    }

    int randomStep (SequencerClock& clock, int length)
    {
        auto x = clock.randomState;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        clock.randomState = x;
        return (int) (x % (uint32_t) length);
    }
}

bool isSequencerOn (const SequencerParameterValues& values)
{
    return load (values.run, 0.0f) > 0.5f;
}

SequencerSettings readSequencerSettings (const SequencerParameterValues& values, int baseNote,
                                         double blockTempo, bool hostTempoValid)
{
    SequencerSettings settings;

    settings.run = isSequencerOn (values);
    settings.hostSync = load (values.sync, 1.0f) > 0.5f;
    settings.length = roundRaw (load (values.length, 8.0f), 8);
    settings.baseNote = baseNote;
    settings.order = roundRaw (load (values.order, 0.0f), 0);
    settings.tempo = (settings.hostSync && hostTempoValid) ? blockTempo
                                                           : (double) load (values.tempo, 120.0f);
    settings.gate = (double) load (values.gateTime, 80.0f) / 100.0;

    for (int i = 0; i < numSteps; ++i)
    {
        settings.pitches[i] = roundRaw (load (values.pitches[i], 0.0f), 0);
        settings.gates[i] = load (values.gates[i], 1.0f) > 0.5f;
    }

    return settings;
}

void resetClock (SequencerClock& clock)
{
    clock.phase = 0.0;
    clock.step = 0;
    clock.direction = 1;
    clock.lastOrder = -1;
    clock.gateArmed = false;
    clock.wasRunning = false;
    clock.randomState = SequencerClock::randomSeed;
}

namespace
{
    /** What a tick reads of the settings, in the form it uses them. */
    struct TickTerms
    {
        int length, order;
        double gateLength;   // fraction of a step
        double increment;    // phase per tick: four steps per beat

        TickTerms (const SequencerSettings& settings, double sampleRate)
            : length (std::clamp (settings.length, 1, numSteps)),
              order (std::clamp (settings.order, (int) forward, (int) pingPong)),
              gateLength (std::isfinite (settings.gate) ? std::clamp (settings.gate, 0.05, 1.0) : 0.8)
        {
            const double tempo = std::isfinite (settings.tempo) ? std::clamp (settings.tempo, 1.0, 999.0) : 120.0;
            increment = tempo * 4.0 / (sampleRate * 60.0);
        }
    };

    /** The start of a running tick: continue, or restart at the order's first step. */
    inline void enterTick (SequencerClock& clock, const TickTerms& terms)
    {
        const int length = terms.length;
        const int order = terms.order;

        if (clock.wasRunning && order == clock.lastOrder)
        {
            if (clock.step >= length)
            {
                // The length shrank below the current step.
                switch (order)
                {
                    case reverse:
                    case pingPong: clock.step = length - 1; break;
                    case randomOrder:   clock.step = randomStep (clock, length); break;
                    default:       clock.step = 0; break;
                }

                clock.direction = order == pingPong ? -1 : 1;
                clock.phase = 0.0;
            }
        }
        else
        {
            // First tick after a stop or reset, or the order changed.
            switch (order)
            {
                case reverse: clock.step = length - 1; break;
                case randomOrder:  clock.step = randomStep (clock, length); break;
                default:      clock.step = 0; break;
            }

            clock.direction = 1;
            clock.gateArmed = true;
            clock.phase = 0.0;
        }

        clock.lastOrder = order;
        clock.wasRunning = true;
    }

    /** The rest of a running tick: what the step plays, then the clock's advance. */
    inline SequencerOutput playTick (SequencerClock& clock, const SequencerSettings& settings, const TickTerms& terms)
    {
        const int length = terms.length;
        const int order = terms.order;
        const int s = clock.step;
        SequencerOutput output;
        output.step = s;

        if (settings.gates[s] && clock.phase < terms.gateLength - phaseTolerance && clock.gateArmed)
        {
            output.gate = true;
            output.note = std::clamp (settings.baseNote + std::clamp (settings.pitches[s], -24, 24), 0, 127);
        }

        clock.phase += terms.increment;

        if (clock.phase >= 1.0 - phaseTolerance)
        {
            clock.phase = std::max (0.0, clock.phase - std::floor (clock.phase + phaseTolerance));

            switch (order)
            {
                case forward: clock.step = (s + 1) % length; break;
                case reverse: clock.step = (s + length - 1) % length; break;
                case randomOrder:  clock.step = randomStep (clock, length); break;
                default:
                    if (length == 1)
                    {
                        clock.step = 0;
                    }
                    else if (s >= length - 1)
                    {
                        clock.step = length - 2;
                        clock.direction = -1;
                    }
                    else if (s <= 0)
                    {
                        clock.step = 1;
                        clock.direction = 1;
                    }
                    else
                    {
                        clock.step = s + clock.direction;
                    }
                    break;
            }

            clock.gateArmed = false;
        }
        else
        {
            clock.gateArmed = true;
        }

        return output;
    }
}

SequencerOutput tickSequencer (SequencerClock& clock, const SequencerSettings& settings, bool allowed)
{
    if (! settings.run || ! allowed)
    {
        if (clock.wasRunning)
            resetClock (clock);

        return {};
    }

    const TickTerms terms (settings, clock.sampleRate);
    enterTick (clock, terms);
    return playTick (clock, settings, terms);
}

SequencerOutput tickSequencer (SequencerClock& clock, const SequencerSettings& settings, bool allowed,
                               int numTicks, int* notes, bool* gates)
{
    if (! settings.run || ! allowed)
    {
        // Only the first stopped tick can change the clock; every one returns the same.
        if (clock.wasRunning)
            resetClock (clock);

        std::fill (notes, notes + numTicks, -1);
        std::fill (gates, gates + numTicks, false);
        return {};
    }

    // The clock and the settings are worked on as locals: the note and gate stores
    // could otherwise alias them and force a reload after every tick.
    const auto local = settings;
    const TickTerms terms (local, clock.sampleRate);
    auto running = clock;

    // After one tick the clock runs with this order and a step inside this length, so
    // the start of every later tick of the call would change nothing.
    enterTick (running, terms);
    SequencerOutput output;

    for (int i = 0; i < numTicks; ++i)
    {
        output = playTick (running, local, terms);
        notes[i] = output.note;
        gates[i] = output.gate;
    }

    clock = running;
    return output;
}
