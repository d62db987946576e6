// The engine's fast path, sample by sample and by blocks, against its reference path
// (library functions, every formula in its straightforward form) over scenarios with gate, note, parameter and preset
// changes, detector events and extreme patches: every sample within one millionth of
// full scale, and the same detector events and material cracks.

#include "engine/SoundEngine.h"
#include "EnginePatches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
    using EnginePatches::route;

    // A change to the snapshot inside a block therefore waits for the next block. DAMP set at
    // sample 5000, inside the block that starts at 4992, reaches the engines at 5056. Gate, note
    // and preset changes act on their exact sample.
    constexpr int blockSize = 64;   // the snapshot is handed over once per block, as the processor does

    /** What a scenario drives between samples; the same for both engines. */
    struct Controls
    {
        ParameterSnapshot snapshot;
        // -1 means no MIDI note, in which case the voice plays the note parameter.
        int note = -1;
        bool gate = false;
        bool presetChange = false;  // set by a step to call beginPresetChange with the snapshot
    };

    // What one render leaves for the assertions: the sound itself, the largest deviation from the
    // reference, and the counters of all three engines.
    struct Rendered
    {
        std::vector<double> out;    // the fast path's samples
        double worstDifference = 0.0;   // of either fast form
        // Stays -1 when both fast forms equal the reference exactly.
        int worstAt = -1;
        bool finite = true;
        int64_t fastEvents = 0, referenceEvents = 0, blockEvents = 0;
        int64_t fastCracks = 0, referenceCracks = 0, blockCracks = 0;
        int blockStatusMismatches = 0;  // archive flags or level differing between the two fast forms
    };

    // One test case as data: a start patch, a script that moves the controls, and the checks that
    // show the case exercised what it is named after. Without those checks, two silent engines
    // would agree and the case would pass while testing nothing.
    struct Scenario
    {
        std::string name;
        ParameterSnapshot patch;
        double sampleRate = 48000.0;
        int numSamples = 48000;
        // Receives the controls as the previous call left them, so a step only writes what
        // changes. Only presetChange is cleared before each call.
        std::function<void (int sample, Controls&)> step;   // called before every sample; may be empty
        bool expectEvents = false;
        bool expectCracks = false;
        std::function<void (const Rendered&)> checkFeature; // proves the scenario reached its feature

        // Takes the scenario's feature away (may be empty); the sound must then differ,
        // so the feature is shown to reach the output.
        std::function<void (Scenario&)> withoutFeature;
    };

    // Names the scenario when a case fails, instead of dumping its bytes.
    void PrintTo (const Scenario& scenario, std::ostream* os)
    {
        *os << scenario.name;
    }

    /** The fast engine sample by sample (tick) and by blocks (render, as the processor
        drives it), both against the reference engine sample by sample. */
    Rendered renderBoth (const Scenario& scenario)
    {
        // Three separate engines get the same patch and sample rate and differ only in the math
        // switch and in how they are driven. Any deviation between their outputs thus comes from
        // the computation and not from the setup.
        SoundEngine fast, blocks, reference;
        reference.setReferenceMath (true);

        for (auto* engine : { &fast, &blocks, &reference })
        {
            engine->applySnapshot (scenario.patch);
            engine->prepare (scenario.sampleRate);
        }

        Controls controls;
        controls.snapshot = scenario.patch;

        Rendered r;
        r.out.resize ((size_t) scenario.numSamples);

        auto compare = [&r] (double a, double b, int at)
        {
            // Kept apart from the worst difference, because a later finite sample can replace a
            // NaN stored there, while this flag is not set back.
            if (! std::isfinite (a) || ! std::isfinite (b))
                r.finite = false;

            const double d = std::abs (a - b);

            // Negated on purpose: a comparison with NaN is false, so a NaN difference enters the
            // branch too, where d > worstDifference would skip it.
            if (! (d <= r.worstDifference))
            {
                r.worstDifference = d;
                r.worstAt = at;
            }
        };

        // The controls of a whole block are recorded before any engine runs. The sample loop and
        // the block loop then read the same values, and the step function runs once per sample
        // although three engines use its result.
        std::vector<Controls> perSample ((size_t) blockSize);
        double referenceOut[blockSize];
        uint32_t tickFlags[blockSize];
        double tickArchiveLevels[blockSize];
        int notes[blockSize];
        bool gates[blockSize];
        SoundEngine::RenderedSample rendered[blockSize];

        for (int start = 0; start < scenario.numSamples; start += blockSize)
        {
            const int n = std::min (blockSize, scenario.numSamples - start);

            for (int k = 0; k < n; ++k)
            {
                // Cleared for each sample, so one request from a step leads to one
                // beginPresetChange per engine.
                controls.presetChange = false;

                if (scenario.step)
                    scenario.step (start + k, controls);

                perSample[(size_t) k] = controls;
                notes[k] = controls.note;
                gates[k] = controls.gate;
            }

            for (int k = 0; k < n; ++k)
            {
                const auto& c = perSample[(size_t) k];

                for (auto* engine : { &fast, &reference })
                {
                    // A preset change hands over its own snapshot on its exact sample. On the
                    // first sample of a block it takes the place of the regular hand-over, so the
                    // snapshot is not applied twice.
                    if (c.presetChange)
                        engine->beginPresetChange (c.snapshot);
                    else if (k == 0)
                        engine->applySnapshot (c.snapshot);

                    // Note and gate are set before the tick so that they act on this very sample,
                    // matching the per-sample arrays the block engine gets.
                    engine->setNote (c.note);
                    engine->setGate (c.gate);
                }

                const double a = fast.tick();
                // Read straight after the tick, since the next tick may change them; the block
                // engine's values for the same sample are compared with these further down.
                tickFlags[k] = fast.flags;
                tickArchiveLevels[k] = fast.modulated[Row::archiveLevel];
                referenceOut[k] = reference.tick();
                compare (a, referenceOut[k], start + k);
                r.out[(size_t) (start + k)] = a;
            }

            // The block engine renders up to each preset change, which starts a new run.
            for (int k = 0; k < n;)
            {
                const auto& c = perSample[(size_t) k];

                if (c.presetChange)
                    blocks.beginPresetChange (c.snapshot);
                else if (k == 0)
                    blocks.applySnapshot (c.snapshot);

                // Begins one past k, so the preset change that opens a run does not also end it
                // and the loop always advances. A change at sample 6000 is k = 48 of its block,
                // giving the runs 0..47 and 48..63.
                int end = k + 1;

                while (end < n && ! perSample[(size_t) end].presetChange)
                    ++end;

                // Inputs and output are shifted by the same k, so rendered lines up with the tick
                // results whatever the split into runs.
                blocks.render (notes + k, gates + k, end - k, rendered + k);
                k = end;
            }

            for (int k = 0; k < n; ++k)
            {
                // Feeds the same worst difference as the tick path, so one bound in the test
                // covers both fast forms.
                compare (rendered[k].voice, referenceOut[k], start + k);

                // The negated comparison counts a NaN archive level as a mismatch as well.
                if (rendered[k].flags != tickFlags[k] || ! (std::abs (rendered[k].archiveLevel - tickArchiveLevels[k]) < 1e-9))
                    r.blockStatusMismatches++;
            }
        }

        // Running totals, read once after the last sample. Equal totals show that the
        // random-looking events occurred equally often in each engine, which the sample bound
        // alone might not reveal for a very quiet event.
        r.fastEvents = fast.detectorEventCount;
        r.referenceEvents = reference.detectorEventCount;
        r.blockEvents = blocks.detectorEventCount;
        r.fastCracks = fast.material.crackCount;
        r.referenceCracks = reference.material.crackCount;
        r.blockCracks = blocks.material.crackCount;
        return r;
    }

    // Root mean square over begin up to but not including end. The end is clipped to the data, and
    // an empty range gives 0 instead of a division by zero.
    double rms (const std::vector<double>& x, size_t begin, size_t end)
    {
        end = std::min (end, x.size());
        double sum = 0.0;

        for (size_t i = begin; i < end; ++i)
            sum += x[i] * x[i];

        return end > begin ? std::sqrt (sum / (double) (end - begin)) : 0.0;
    }

    //==============================================================================
    ParameterSnapshot midiGeiger()
    {
        // Since drone is left off, a scenario using this patch has to open the gate in its step.
        ParameterSnapshot s;   // MIDI mode: the voice follows gate and note
        s.rows[Row::detectorDensity] = 40.0;
        s.rows[Row::detectorLevel] = 80.0;
        s.rows[Row::detectorCluster] = 60.0;
        s.rows[Row::structuremix] = 50.0;
        s.rows[Row::coreShape] = 40.0;
        s.rows[Row::coreFm] = 20.0;
        s.rows[Row::instability] = 30.0;
        s.rows[Row::chamberMix] = 40.0;
        s.rows[Row::pressureFeedback] = 60.0;
        s.rows[Row::aAttack] = 5.0;
        s.rows[Row::aRelease] = 40.0;
        s.routes[0] = route (ModSource::lfo, ModTarget::pitch, 30.0);
        s.routes[1] = route (ModSource::eventenv, ModTarget::cutoff, -40.0);
        s.routes[2] = route (ModSource::enva, ModTarget::fold, 50.0);
        return s;
    }

    // The click decay is a parameter because two scenarios are built on it: 8 ms for ringing
    // clicks and 0 for the two-sample pulse. Each uses the other's value as its counter-check.
    ParameterSnapshot geigerDrone (double clickDecayMs)
    {
        auto s = EnginePatches::initDrone();
        s.detectorType = 0;
        s.rows[Row::detectorDensity] = 60.0;
        s.rows[Row::detectorCluster] = 50.0;
        s.rows[Row::detectorDecay] = clickDecayMs;
        s.rows[Row::detectorLevel] = 100.0;
        s.rows[Row::structuremix] = 70.0;
        s.rows[Row::chamberMix] = 30.0;
        s.routes[0] = route (ModSource::eventenv, ModTarget::drive, 60.0);
        s.routes[1] = route (ModSource::trig, ModTarget::excite, 100.0);
        return s;
    }

    // Keeps all sixteen routes and the CORIUM core of the shared patch and raises four rows:
    // stress from 80 to 100, density from 40 to 50, cluster from 80 to 100 and evolution rate from
    // 4 to 8. The scenario built on it requires cracks to occur.
    ParameterSnapshot fractureDrone()
    {
        auto s = EnginePatches::coriumFracture();
        s.rows[Row::fractureStress] = 100.0;
        s.rows[Row::detectorDensity] = 50.0;
        s.rows[Row::detectorCluster] = 100.0;
        s.rows[Row::evolutionRate] = 8.0;
        return s;
    }

    /** A patch with each row at its minimum, its maximum or a random value, twelve
        continuous routes at +-100 and four event routes, from a fixed seed. */
    ParameterSnapshot extremePatch (uint32_t seed)
    {
        // A linear congruential generator that wraps modulo 2^32. It returns the upper 24 bits
        // divided by 2^24, so the result is at least 0 and below 1. The seed is the function's own
        // copy, so equal seeds give equal patches on every platform.
        auto next = [&seed]
        {
            seed = seed * 1664525u + 1013904223u;
            return (double) (seed >> 8) / 16777216.0;
        };

        ParameterSnapshot s;
        // Taken from the seed before the first draw: seeds 1, 3 and 5 give a drone, seed 4 a voice
        // that follows the gate.
        s.drone = (seed & 1u) != 0;

        for (int row = 0; row < numParameterRows; ++row)
        {
            const auto& info = parameterTable[row];
            // About 30 % of the rows land on the minimum and 30 % on the maximum. The others take
            // a second draw, so the number of draws varies, and adding or removing a row or a draw
            // changes everything that follows for the same seed.
            const double u = next();
            s.rows[(size_t) row] = u < 0.3 ? info.minimum
                                 : u < 0.6 ? info.maximum
                                           : info.minimum + (info.maximum - info.minimum) * next();
        }

        // Keep the voice audible so the comparison has something to compare.
        s.rows[Row::corelevel] = parameterTable[Row::corelevel].maximum;
        // Replaces the random draw, which could have turned the output down to its minimum.
        s.rows[Row::output] = 0.0;

        s.coreType = next() < 0.5 ? 0 : 1;
        s.detectorType = next() < 0.5 ? 0 : 1;
        s.randomSampleHold = next() < 0.5;
        s.lfoSync = next() < 0.5;
        // Truncation gives 0 to 4, since a draw stays below 1.
        s.division = (int) (next() * 5.0);
        s.structureNormal = next() < 0.8;
        s.wave = next() * 2.0;

        for (int i = 0; i < 12; ++i)
        {
            int source = 0, target = 0;

            // Source and target are redrawn together until the pair is allowed, so the loop relies
            // on compatible pairs existing in these ranges.
            do
            {
                // Picks one of five consecutive source numbers starting at eventenv, and a target
                // from 1 to 37. Renumbering the sources or targets would silently change what the
                // seeds produce.
                source = ModSource::eventenv + (int) (next() * 5.0);
                target = 1 + (int) (next() * 37.0);
            }
            while (! isRouteCompatible (source, target));

            s.routes[(size_t) i] = route (source, target, next() < 0.5 ? -100.0 : 100.0);
        }

        // The event sources go in by hand, because the random draw above fills only slots 0 to 11.
        s.routes[12] = route (ModSource::trig, ModTarget::excite, 100.0);
        s.routes[13] = route (ModSource::lfoclock, ModTarget::sh, 100.0);
        s.routes[14] = route (ModSource::randomclock, ModTarget::excite, -70.0);
        s.routes[15] = route (ModSource::trig, ModTarget::archivestop, 50.0);
        return s;
    }

    // The general proof of sound, for scenarios without sharper windows of their own: the RMS over
    // the whole render must exceed a thousandth of full scale, far above the tolerance between the
    // engines.
    void expectAudible (const Rendered& r)
    {
        EXPECT_GT (rms (r.out, 0, r.out.size()), 1e-3);
    }

    // Builds the list of test cases. Each block fills one scenario from its defaults, 48000
    // samples at 48 kHz with no step and no expectations, and appends a copy. Names must stay
    // distinct, since they become the test names.
    std::vector<Scenario> scenarios()
    {
        std::vector<Scenario> list;

        {
            Scenario s;
            s.name = "MIDI gate on and off with note changes";
            s.patch = midiGeiger();
            // Applied on top of the shared patch; the release check below would otherwise measure
            // the ringing structure and chamber instead of the envelope.
            s.patch.rows[Row::structureDecay] = 0.1;   // short tails, so the release is heard
            s.patch.rows[Row::chamberDecay] = 0.2;
            s.numSamples = 4 * 8000;
            s.step = [] (int i, Controls& c)
            {
                // Four phrases: note on for 4000 samples, then off for 4000.
                const int phase = i % 8000;

                if (phase == 0)
                {
                    c.gate = true;
                    // The phrases start on notes 36, 43, 50 and 57, and each rises by 5 halfway
                    // through its held part.
                    c.note = 36 + 7 * (i / 8000);
                }
                else if (phase == 4000)
                {
                    c.gate = false;
                }
                else if (phase == 2000)
                {
                    c.note += 5;   // a note change while the gate stays on
                }
            };
            s.expectEvents = true;
            s.checkFeature = [] (const Rendered& r)
            {
                // Sound while held, a release towards silence after.
                const double held = rms (r.out, 1000, 4000);
                // The last 1000 samples before the next note on, 3000 samples after the gate
                // closed, which leaves the release time to finish.
                const double released = rms (r.out, 7000, 8000);
                EXPECT_GT (held, 1e-3);
                EXPECT_LT (released, held * 0.25);
            };
            list.push_back (s);
        }

        {
            Scenario s;
            s.name = "GEIGER ringing clicks";
            s.patch = geigerDrone (8.0);
            s.expectEvents = true;
            // With a decay of 0 the clicks no longer ring, so the outputs must differ if the decay
            // is heard.
            s.withoutFeature = [] (Scenario& c) { c.patch.rows[Row::detectorDecay] = 0.0; };
            s.checkFeature = expectAudible;
            list.push_back (s);
        }

        {
            Scenario s;
            s.name = "GEIGER two-sample pulse";
            s.patch = geigerDrone (0.0);
            // Runs at a different rate from the ringing case, so the pulse is also checked away
            // from 48 kHz.
            s.sampleRate = 44100.0;
            s.expectEvents = true;
            s.withoutFeature = [] (Scenario& c) { c.patch.rows[Row::detectorDecay] = 8.0; };
            s.checkFeature = expectAudible;
            list.push_back (s);
        }

        {
            Scenario s;
            s.name = "parameters change every block";
            s.patch = EnginePatches::electricalRich();
            s.patch.rows[Row::pressureDrive] = 30.0;
            s.patch.rows[Row::detectorDensity] = 25.0;
            s.patch.rows[Row::detectorLevel] = 60.0;
            s.patch.routes[0] = route (ModSource::eventenv, ModTarget::fold, 40.0);
            s.patch.routes[1] = route (ModSource::lfo, ModTarget::cutoff, 30.0);
            s.patch.routes[2] = route (ModSource::trig, ModTarget::excite, 100.0);
            s.step = [] (int i, Controls& c)
            {
                // Acts on the first sample of each block only, which is the one whose snapshot is
                // handed over; 48000 samples make 750 different blocks.
                if (i % blockSize != 0)
                    return;

                const int block = i / blockSize;
                auto& rows = c.snapshot.rows;
                auto& routes = c.snapshot.routes;
                // The multipliers spread the values over their range without a random generator.
                // Depth runs over -100 to 100 and starts with -100, -71, -42; since 29 and 201
                // share no factor, it takes all 201 values before repeating.
                routes[0].depth = (double) ((block * 29) % 201 - 100);   // route depths and
                routes[1].enabled = block % 4 != 3;                      // routes come and go
                // On for three blocks and off for three, against a cycle of four for route 1, so
                // the two meet in every on and off combination within twelve blocks.
                routes[2].enabled = block % 6 < 3;
                rows[Row::detectorDensity] = (double) ((block * 7) % 41);
                rows[Row::coreShape] = (double) ((block * 37) % 101);
                rows[Row::coreFm] = (double) ((block * 53) % 101);
                // Jumps between zero and a clear amount on every block, so folding is switched on
                // and off as well as moved.
                rows[Row::pressureFold] = block % 2 ? 60.0 : 0.0;
                // Between 200 and 8199; block 1 gives 200 + 911 = 1111.
                rows[Row::pressureCutoff] = 200.0 + (double) ((block * 911) % 8000);
                rows[Row::output] = block % 3 ? -6.0 : -20.0;
                rows[Row::chamberMix] = (double) ((block * 17) % 80);
                // Cycles through -6, -3, 0, 3 and 6.
                rows[Row::coreTune] = (double) ((block % 5) - 2) * 3.0;
            };
            s.expectEvents = true;
            // An empty step leaves the start patch in force for the whole render, so the
            // difference shows that the changes are heard.
            s.withoutFeature = [] (Scenario& c) { c.step = nullptr; };
            s.checkFeature = expectAudible;
            list.push_back (s);
        }

        {
            Scenario s;
            s.name = "MIDI fast retriggers and the note parameter";
            s.patch = midiGeiger();
            // Immediate attack and short release, so the voice responds within the 300 samples of
            // each note.
            s.patch.rows[Row::aAttack] = 0.0;
            s.patch.rows[Row::aRelease] = 5.0;
            s.step = [] (int i, Controls& c)
            {
                // A retrigger every 300 samples, some inside one block; every third
                // note plays the note parameter instead of a MIDI note.
                const int phase = i % 300;

                if (phase == 0)
                {
                    // The gate stays low for only three samples. At i = 300 it closes on sample 44
                    // of a block and opens on sample 47 of the same block, so a block renderer
                    // that looked at the gate once per block would miss the retrigger.
                    c.gate = false;
                }
                else if (phase == 3)
                {
                    c.gate = true;
                    const int n = i / 300;
                    // The first notes are 30, 41, -1 and 63; the MIDI notes stay between 30 and
                    // 89.
                    c.note = n % 3 == 2 ? -1 : 30 + (n * 11) % 60;
                }
            };
            s.expectEvents = true;
            s.checkFeature = expectAudible;
            list.push_back (s);
        }

        {
            Scenario s;
            s.name = "DAMP and MUTE toggles";
            s.patch = geigerDrone (4.0);
            // A long structure decay keeps something ringing for DAMP to act on.
            s.patch.rows[Row::structureDecay] = 6.0;
            s.numSamples = 30000;
            s.step = [] (int i, Controls& c)
            {
                // DAMP on over 5000..10000 and 20000..25000, MUTE on over 12000..18000.
                c.snapshot.damp = (i >= 5000 && i < 10000) || (i >= 20000 && i < 25000);
                c.snapshot.mute = i >= 12000 && i < 18000;
            };
            s.expectEvents = true;
            s.checkFeature = [] (const Rendered& r)
            {
                // The windows keep clear of the switching points: open ends before the first DAMP,
                // and muted starts 3000 samples after MUTE was set, so any fade has time to
                // finish.
                const double open = rms (r.out, 2000, 5000);
                const double muted = rms (r.out, 15000, 18000);
                EXPECT_GT (open, 1e-3);
                // A tenth of the open level is 20 dB down.
                EXPECT_LT (muted, open * 0.1);
                EXPECT_GT (rms (r.out, 27000, 30000), 1e-3);   // back after MUTE and DAMP end
            };
            // Without the step neither switch is ever set, and the patch simply drones on.
            s.withoutFeature = [] (Scenario& c) { c.step = nullptr; };
            list.push_back (s);
        }

        {
            Scenario s;
            s.name = "LFO synced to tempo";
            s.patch = EnginePatches::initDrone();
            // The LFO drives wave, shape and pitch, and its clock excites the structure, so a
            // wrong LFO phase shows up in several places of the output at once.
            s.patch.lfoSync = true;
            s.patch.division = 4;
            s.patch.bpm = 140.0;
            s.patch.rows[Row::lfoRate] = 1.0;
            s.patch.routes[0] = route (ModSource::lfo, ModTarget::wave, 80.0);
            s.patch.routes[1] = route (ModSource::lfo, ModTarget::shape, 50.0);
            s.patch.routes[2] = route (ModSource::lfo, ModTarget::pitch, 40.0);
            s.patch.routes[3] = route (ModSource::lfoclock, ModTarget::excite, 100.0);
            s.sampleRate = 96000.0;
            s.numSamples = 48000;
            s.step = [] (int i, Controls& c)
            {
                // Sample 24000 is the start of block 375, so the new tempo applies from exactly
                // here. The step writes it once and the snapshot keeps it.
                if (i == 24000)
                    c.snapshot.bpm = 90.0;   // a tempo change while synced
            };
            // Only the sync flag changes and the routes stay, so the difference comes from the
            // synchronisation itself.
            s.withoutFeature = [] (Scenario& c) { c.patch.lfoSync = false; };
            s.checkFeature = expectAudible;
            list.push_back (s);
        }

        {
            Scenario s;
            s.name = "S/H random clocked by the LFO";
            s.patch = EnginePatches::initDrone();
            s.patch.randomSampleHold = true;
            s.patch.rows[Row::lfoRate] = 12.0;
            s.patch.rows[Row::randomRate] = 8.0;
            // The LFO clock feeds the sample-and-hold input, while the random source moves pitch
            // and cutoff, so a step taken on the wrong sample is audible.
            s.patch.routes[0] = route (ModSource::lfoclock, ModTarget::sh, 100.0);
            s.patch.routes[1] = route (ModSource::random, ModTarget::pitch, 60.0);
            s.patch.routes[2] = route (ModSource::random, ModTarget::cutoff, -50.0);
            s.patch.routes[3] = route (ModSource::randomclock, ModTarget::excite, 100.0);
            s.checkFeature = expectAudible;
            // The same routes with the sample-and-hold switch off, which isolates that one
            // setting.
            s.withoutFeature = [] (Scenario& c) { c.patch.randomSampleHold = false; };
            list.push_back (s);
        }

        {
            Scenario s;
            s.name = "core type switched mid-note";
            s.patch = midiGeiger();
            s.patch.rows[Row::coriumCoupling] = 60.0;
            s.numSamples = 30000;
            s.step = [] (int i, Controls& c)
            {
                // The patch is in MIDI mode and the gate is never closed again, so each switch
                // happens on a sounding note.
                if (i == 0)
                {
                    c.gate = true;
                    c.note = 48;
                }

                // Toggles between 0 and 1 at samples 3750, 11250, 18750 and 26250. None of these
                // is a block start, so each takes effect with the following block, the first at
                // 3776.
                if (i % 7500 == 3750)
                    c.snapshot.coreType = 1 - c.snapshot.coreType;
            };
            s.checkFeature = [] (const Rendered& r)
            {
                // One window on either side of the first switch, the second ending before the next
                // switch, so each core is shown to sound by itself.
                EXPECT_GT (rms (r.out, 1000, 3750), 1e-3);   // ELECTRICAL
                EXPECT_GT (rms (r.out, 4500, 7500), 1e-3);   // CORIUM
            };
            // The step cannot just be removed here, because it also opens the gate and the control
            // render would be silent. The replacement plays the same note without the switches.
            s.withoutFeature = [] (Scenario& c)
            {
                c.step = [] (int i, Controls& k)
                {
                    if (i == 0)
                    {
                        k.gate = true;
                        k.note = 48;
                    }
                };
            };
            list.push_back (s);
        }

        {
            Scenario s;
            s.name = "FRACTURE with preset changes";
            s.patch = fractureDrone();
            s.numSamples = 36000;
            s.step = [] (int i, Controls& c)
            {
                // Fires at 6000, 18000 and 30000, all inside a block, which makes the block engine
                // split its run.
                if (i % 12000 == 6000)
                {
                    // False, true, false for the three changes, so each one brings values that
                    // differ from those in force.
                    const bool odd = (i / 12000) % 2 != 0;
                    c.snapshot.rows[Row::fractureBrittle] = odd ? 10.0 : 90.0;
                    c.snapshot.rows[Row::coreShape] = odd ? 20.0 : 75.0;
                    // Both rows travel with the preset change on this sample; without the flag
                    // they would wait for the next block as ordinary parameter changes.
                    c.presetChange = true;
                }
            };
            s.expectEvents = true;
            s.expectCracks = true;
            s.checkFeature = [] (const Rendered& r)
            {
                EXPECT_GT (rms (r.out, 1000, 6000), 1e-3);
                EXPECT_GT (rms (r.out, 8000, 12000), 1e-3);   // back after the first preset change
            };
            // Rendering without the step leaves out the preset changes and the new values they
            // carry.
            s.withoutFeature = [] (Scenario& c) { c.step = nullptr; };
            list.push_back (s);
        }

        {
            Scenario s;
            s.name = "steady voice with gates, notes, DAMP and MUTE at 44.1 kHz";
            s.patch = ParameterSnapshot();   // MIDI mode, the detector off
            s.patch.rows[Row::structuremix] = 40.0;
            s.patch.rows[Row::chamberMix] = 35.0;
            s.patch.rows[Row::aAttack] = 2.0;
            s.patch.rows[Row::aRelease] = 30.0;
            // The rate is part of what this case tests, so changing it would lose the uneven
            // alignment of control ticks.
            s.sampleRate = 44100.0;   // an odd control divider: ticks fall on either internal sample
            s.numSamples = 40000;
            s.step = [] (int i, Controls& c)
            {
                // Gate and note changes inside blocks; DAMP and MUTE for a while.
                if (i % 3001 == 7)    { c.gate = true; c.note = 40 + (i / 3001 * 5) % 30; }
                // The odd period moves the edges through the blocks: the gate opens at samples 7,
                // 3008 and 6009, which are positions 7, 0 and 57 of their blocks, and it
                // alternates between odd and even samples.
                if (i % 3001 == 2200) c.gate = false;
                // Comes while the gate is open, between the opening at 7 and the closing at 2200,
                // so the pitch changes without a new attack.
                if (i % 3001 == 1100) c.note += 2;
                c.snapshot.damp = i >= 12000 && i < 18000;
                c.snapshot.mute = i >= 24000 && i < 27000;
            };
            s.checkFeature = expectAudible;
            // Removes the structure from the mix but leaves gates, notes and switches alone, so
            // the two renders play the same phrase.
            s.withoutFeature = [] (Scenario& c) { c.patch.rows[Row::structuremix] = 0.0; };
            list.push_back (s);
        }

        {
            Scenario s;
            s.name = "steady ELECTRICAL voice with fold and continuous routes at 96 kHz";
            s.patch = EnginePatches::electricalRich();
            s.patch.rows[Row::pressureDrive] = 45.0;
            s.patch.rows[Row::pressureFold] = 35.0;
            s.patch.rows[Row::pressureCutoff] = 5000.0;
            s.patch.rows[Row::lfoRate] = 3.0;
            s.patch.routes[0] = route (ModSource::lfo, ModTarget::pitch, 25.0);
            s.patch.routes[1] = route (ModSource::random, ModTarget::cutoff, 40.0);
            s.patch.routes[2] = route (ModSource::envb, ModTarget::fold, 30.0);
            s.patch.routes[3] = route (ModSource::lfo, ModTarget::wave, 60.0);
            // Slot 4 is left out here because the step below fills it.
            s.patch.routes[5] = route (ModSource::envb, ModTarget::lforate, 80.0);      // rates that move at every tick
            s.patch.routes[6] = route (ModSource::lfo, ModTarget::randomrate, -60.0);
            s.patch.routes[7] = route (ModSource::random, ModTarget::pitch, 30.0);
            s.sampleRate = 96000.0;
            s.numSamples = 48000;
            s.step = [] (int i, Controls& c)
            {
                // Now and then a parameter moves (smoothing) or pressure feedback is patched in.
                const int block = i / blockSize;
                // Changes every 100 blocks, or 6400 samples, beginning with -12. The long pauses
                // let the smoothing settle, so the render contains both moving and steady
                // stretches.
                c.snapshot.rows[Row::output] = (block / 100) % 2 ? -8.0 : -12.0;
                c.snapshot.routes[4] = route (ModSource::lfo, ModTarget::feedback, 50.0);
                // Must follow the assignment above, since route() returns an enabled slot. The
                // route is off for 150 blocks, or 9600 samples, then on for as many, so the render
                // holds two stretches with feedback modulation.
                c.snapshot.routes[4].enabled = (block / 150) % 2 == 1;
            };
            s.checkFeature = expectAudible;
            // Only the base amount goes to 0; the envb route to fold stays patched in both
            // renders.
            s.withoutFeature = [] (Scenario& c) { c.patch.rows[Row::pressureFold] = 0.0; };
            list.push_back (s);
        }

        // The rates cover a very low, a common and a very high one. Together with the four seeds
        // they make twelve scenarios.
        const double extremeRates[] = { 8000.0, 44100.0, 192000.0 };
        const uint32_t seeds[] = { 1u, 3u, 4u, 5u };

        for (double rate : extremeRates)
        {
            for (uint32_t seed : seeds)
            {
                Scenario s;
                s.name = "extreme patch seed " + std::to_string (seed) + " at " + std::to_string ((int) rate) + " Hz";
                s.patch = extremePatch (seed);
                s.sampleRate = rate;
                // Half a second each: 4000, 22050 and 96000 samples for the three rates.
                s.numSamples = std::min ((int) (rate * 0.5), 96000);
                const int quarter = s.numSamples / 4;
                // The quarter is captured by value, because the step runs long after this loop
                // body has ended.
                s.step = [quarter] (int i, Controls& c)
                {
                    // Gate on and off each quarter with a new note; DAMP over the third eighth.
                    if (i % quarter == 0)
                    {
                        // The gate starts closed, so it opens at sample 0, closes after one
                        // quarter, and so on. At 44100 Hz the quarter is rounded down to 5512, so
                        // a fifth toggle falls on sample 22048, just before the end.
                        c.gate = ! c.gate;
                        // Gives 24, 47, 70 and 93 for the four quarters.
                        c.note = 24 + (i / quarter * 23) % 90;
                    }

                    // True for the first half of the second quarter: at 8000 Hz the quarter is
                    // 1000, so DAMP is set from 1000 to 1499.
                    c.snapshot.damp = (i / (quarter / 2)) % 8 == 2;
                };
                // The density is random, so events are required only where the patch asks for
                // enough of them.
                s.expectEvents = s.patch.rows[Row::detectorDensity] >= 5.0;
                s.checkFeature = expectAudible;
                list.push_back (s);
            }
        }

        return list;
    }
}

//==============================================================================
class EngineReferenceScenarios : public ::testing::TestWithParam<Scenario> {};

// Renders the scenario, checks that both fast forms agree with the reference, then checks that the
// scenario was worth running: events and cracks occurred where expected, the feature's own check
// holds, and taking the feature away changes the sound.
TEST_P (EngineReferenceScenarios, FastPathMatchesTheReferenceSampleBySample)
{
    const auto& scenario = GetParam();
    const auto r = renderBoth (scenario);

    // Stops the case here, because the differences and levels below mean nothing once a sample is
    // infinite or NaN.
    ASSERT_TRUE (r.finite);
    EXPECT_LT (r.worstDifference, 1e-6) << "worst at sample " << r.worstAt;
    // Exact equality: an event or crack too many or too few is a failure even if the samples stay
    // within the bound.
    EXPECT_EQ (r.fastEvents, r.referenceEvents);
    EXPECT_EQ (r.blockEvents, r.referenceEvents);
    EXPECT_EQ (r.fastCracks, r.referenceCracks);
    EXPECT_EQ (r.blockCracks, r.referenceCracks);
    EXPECT_EQ (r.blockStatusMismatches, 0);

    if (scenario.expectEvents)
    {
        // Testing the fast engine is enough, since the counts were just compared with the other
        // two.
        EXPECT_GT (r.fastEvents, 0);
    }

    if (scenario.expectCracks)
    {
        EXPECT_GT (r.fastCracks, 0);
    }

    if (scenario.checkFeature)
        scenario.checkFeature (r);

    if (scenario.withoutFeature)
    {
        // A copy, because the parameter is shared and constant. The change may touch the patch or
        // the step, but must not shorten the render, as the loop below reads as many samples from
        // the second output as from the first.
        auto control = scenario;
        control.withoutFeature (control);
        const auto plain = renderBoth (control);

        double largest = 0.0;

        for (size_t i = 0; i < r.out.size(); ++i)
            largest = std::max (largest, std::abs (r.out[i] - plain.out[i]));

        // A thousand times the tolerance between the engines, so the difference cannot be mere
        // calculation error.
        EXPECT_GT (largest, 1e-3) << "the feature leaves the output unchanged";
    }
}

INSTANTIATE_TEST_SUITE_P (Scenarios, EngineReferenceScenarios, ::testing::ValuesIn (scenarios()),
                          [] (const ::testing::TestParamInfo<Scenario>& param)
                          {
                              // GoogleTest accepts only letters, digits and underscores in these
                              // names and requires them to be unique. Every other character
                              // becomes an underscore, so two scenario names must differ in more
                              // than punctuation.
                              std::string name;

                              // The cast is needed because isalnum is undefined for negative
                              // values, which a plain char can hold.
                              for (char ch : param.param.name)
                                  name += std::isalnum ((unsigned char) ch) ? ch : '_';

                              return name;
                          });
