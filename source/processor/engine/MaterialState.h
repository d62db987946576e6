#pragma once

#include "VectorKernels.h"
#include "XorShift32.h"

#include <cstdint>
#include <limits>

/** The slowly evolving material of the voice: heat, melt (with hysteresis),
    stress, shock and six crack offsets of the structure resonator. With the
    FRACTURE detector it cracks and throws debris bursts, which become detector
    events. It also holds the state of the CORIUM core, whose spread and
    brightness follow the melt.

    Audio thread only. The processor reads heat, melt, stress, shock,
    crackCount and debrisCount after its sample loop. */
struct MaterialState
{
    struct Input
    {
        bool gate = false;
        bool hold = false;          // evolution hold: freezes the slow part, bursts still finish
        bool isFracture = false;
        bool densityOn = false;
        double damp = 0.0;          // smoothed DAMP 0..1
        double heatKnob = 0.0;      // corium heat 0..1
        double stressKnob = 0.0;    // fracture stress 0..1
        double brittle = 0.0;       // fracture brittle 0..1
        double evolution = 0.0;     // time scale, 0 freezes everything
        double density = 0.0;       // events per second
        double cluster = 0.0;       // 0..1
        double follower = 0.0;
        double coreAmp = 0.0;
    };

    struct Result
    {
        bool event = false;
        bool crack = false;
        double amplitude = 0.0;
    };

    double heat = 0.65;          // 0..1
    double melt = 0.7;           // 0..1
    double stress = 0.0;         // 0..2
    double shock = 0.0;          // 0..1
    double modeOffset[6] {};     // relative detune of each resonator mode
    int64_t crackCount = 0;
    int64_t debrisCount = 0;
    double rate = 96000.0;       // the engine's internal rate
    double threshold = 0.83;
    double cooldown = 0.0;
    double burstTimer = 0.0;
    double burstAmp = 0.0;
    double coriumLow = 0.0;
    double meltFollower = 0.5;
    bool melted = false;
    int burstCount = 0;
    uint64_t updateCounter = 0;
    XorShift32 rng { seed };
    double phases[3] {};         // CORIUM phases 0..1
    double crack[6] {};

    static constexpr uint32_t seed = 0x6C8E9CF5u;

    MaterialState() noexcept;

    /** Sets the internal rate and clears the CORIUM oscillator (phases, filter, melt follower). */
    void prepareCore (double internalRate) noexcept;

    /** The material reset: heat from heat01 (clamped to 0..1), melt on its curve,
        stress, shock, cracks, bursts, counters and the generator cleared. */
    void reset (double heat01) noexcept;

    /** Once per internal sample. */
    Result update (const Input& input) noexcept;

    /** Whether the next update takes its slow step. Between slow steps update reads only
        gate, densityOn, damp, brittle and evolution of its input. */
    bool slowStepDue() const noexcept   { return updateCounter % 64 == 0; }

    /** One CORIUM sample at the frequency f (Hz); shape, fm, coupling 0..1,
        drift the engine's drift noise, hostRate the output rate. */
    double coriumSample (double f, double shape, double fm, double coupling,
                         double drift, double hostRate, bool referenceMath) noexcept;

    /** The partial-sum kernel of both cores and the phase-sine kernel (the engine picks the
        widest at construction; the CORIUM kernel is picked by the constructor here). */
    VectorKernels::AdditivePartials additivePartials = VectorKernels::additivePartialsBaseline;
    VectorKernels::PhaseSines phaseSines = VectorKernels::phaseSinesBaseline;

private:
    /** The same sample with the engine's fast functions: every sine of the sample in one
        kernel, and the coupling sines of the phases it leaves behind kept for the next. */
    double coriumSampleFast (double f, double shape, double fm, double coupling, double drift, double hostRate) noexcept;

    /** couplingSine = sin 2 pi (p1 - p0), sin 2 pi (p2 - 2 p0) of the current phases. */
    void updateCouplingSines() noexcept;

    VectorKernels::CoriumStep coriumStep = VectorKernels::coriumStepBaseline;
    VectorKernels::CoriumSines sines;
    double meltCoefficient = 0.0;
    double inverseRate = 1.0 / 96000.0;
    double lowpassScale = 1.0;          // 96000 / rate
    double couplingSine[2] {};
    double sinePhase[3] {};             // the phases couplingSine belongs to
    double normaliserCoupling = 0.0, normaliser = 1.0;

    // Factors of the slow step, valid for slowStepTime and slowStepDamped.
    double slowStepTime = std::numeric_limits<double>::quiet_NaN();
    bool slowStepDamped = false;
    double heatStep = 0.0, meltStep = 0.0, shockDecay = 1.0, crackRelax = 1.0, offsetFollow = 0.0, stressDecay = 1.0;
};
