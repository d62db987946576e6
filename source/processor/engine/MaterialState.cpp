/*
 * Ages the material of the voice and lets it colour the CORIUM core. While evolution is above
 * zero, update() runs the burst timers on every sample and, on one sample in 64, moves heat, melt,
 * stress and crack offsets; enough stress sets off a crack, which loads the bursts that later
 * calls play out. coriumSample() follows melt through meltFollower, which sets the spread,
 * modulation depth and filtering of three coupled phases. A new rate has to go through
 * prepareCore(), which derives the per-sample factors and invalidates the cached sines.
 */
#include "MaterialState.h"

#include "EngineMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

using EngineMath::clamp;
using EngineMath::twoPi;

MaterialState::MaterialState() noexcept
{
    coriumStep = VectorKernels::chooseCoriumStep();
    prepareCore (rate);
}

void MaterialState::prepareCore (double internalRate) noexcept
{
    rate = internalRate;
    phases[0] = phases[1] = phases[2] = 0.0;
    coriumLow = 0.0;
    meltFollower = 0.5;
    // A one-pole step with a 15 ms time constant; at 96000 Hz it is about 1/1440.
    meltCoefficient = 1.0 - std::exp (-1.0 / (rate * 0.015));
    inverseRate = 1.0 / rate;
    lowpassScale = 96000.0 / rate;
    // NaN compares unequal to everything, so the first fast sample recomputes the coupling sines,
    // and the normaliser below likewise.
    sinePhase[0] = sinePhase[1] = sinePhase[2] = std::numeric_limits<double>::quiet_NaN();
    normaliserCoupling = std::numeric_limits<double>::quiet_NaN();
}

void MaterialState::reset (double heat01) noexcept
{
    heat = clamp (heat01, 0.0, 1.0);
    // The start state is split at 0.52, the middle of the hysteresis band of update(). A heat of
    // 0.5 starts at melt 0.25, a heat of 0.6 at 0.82.
    melted = heat >= 0.52;
    melt = melted ? 0.45 * heat + 0.55 : 0.3 * heat + 0.1;
    stress = 0.0;
    shock = 0.0;

    for (int i = 0; i < 6; ++i)
        modeOffset[i] = crack[i] = 0.0;

    threshold = 0.83;
    burstCount = 0;
    cooldown = burstTimer = burstAmp = 0.0;
    crackCount = debrisCount = 0;
    updateCounter = 0;
    rng.state = seed;
}

MaterialState::Result MaterialState::update (const Input& in) noexcept
{
    Result result;
    const double d = in.damp;
    const double b = in.brittle;

    // This stands before the evolution test, so a closed gate cancels waiting bursts even while
    // time is frozen.
    if (! in.gate || ! in.densityOn || d > 0.8)
        burstCount = 0;

    if (in.evolution <= 0.0)
        return result;   // frozen, bursts included

    // Both timers count real seconds; evolution was already divided in when they were set.
    cooldown = std::max (cooldown - inverseRate, 0.0);
    burstTimer -= inverseRate;

    if (burstCount > 0 && burstTimer <= 0.0)
    {
        // The three draws serve the amplitude, the next gap and the next level in that order;
        // reordering them changes the sequence a given seed produces.
        const double x1 = rng.unipolar();
        const double x2 = rng.unipolar();
        const double x3 = rng.unipolar();
        ++debrisCount;
        --burstCount;
        result.event = true;
        result.amplitude = (1.0 - d) * (0.4 * x1 + 0.35) * burstAmp;
        // At evolution 1 the gap is 12 to 34 ms for brittle 1 and 122 to 324 ms for brittle 0.
        burstTimer = (x2 * ((1.0 - b) * 0.18 + 0.022) + (1.0 - b) * 0.11 + 0.012) / std::sqrt (in.evolution);
        burstAmp = (0.1 * x3 + 0.35 * b + 0.45) * burstAmp;
    }

    // The counter is zero after a reset, so the first update that is not frozen takes the slow
    // step.
    const bool slowStep = updateCounter % 64 == 0;
    ++updateCounter;

    if (! slowStep)
        return result;

    // Evolution stretches the time step itself, so everything below ages faster or slower
    // together.
    const double dt = 64.0 / rate * in.evolution;

    if (in.hold)
        return result;

    // Heat follows the activity of the voice and the heat setting.
    const double heatTarget = in.gate ? clamp ((in.follower - 0.3) * 0.12 + in.heatKnob - 0.85 * d, 0.0, 1.0)
                                      : 0.12;
    // The step factors depend only on the time step and on whether DAMP is engaged.
    const bool damped = d > 0.1;

    // Written as a negated equality so that the initial NaN also counts as a change.
    if (! (dt == slowStepTime) || damped != slowStepDamped)
    {
        const double heatTau = damped ? 0.35 : 2.8;
        heatStep = 1.0 - std::exp (-dt / heatTau);
        meltStep = 1.0 - std::exp (-dt / 1.2);
        shockDecay = std::exp (-(damped ? 0.9 : 0.018) * dt);
        crackRelax = std::exp (-0.025 * dt);
        offsetFollow = 1.0 - std::exp (-dt / 0.06);
        stressDecay = std::exp (-(damped ? 8.0 : 2.0) * dt);
        slowStepTime = dt;
        slowStepDamped = damped;
    }

    heat += heatStep * (heatTarget - heat);

    // Melt with hysteresis between 0.38 and 0.66.
    if (heat > 0.66)
        melted = true;
    else if (heat < 0.38)
        melted = false;

    // Inside the band the target depends on where the heat came from: at heat 0.5 it is 0.775 when
    // melted and 0.25 when not.
    const double meltTarget = melted ? 0.45 * heat + 0.55 : 0.3 * heat + 0.1;
    melt += meltStep * (meltTarget - melt);

    shock *= shockDecay;

    for (int i = 0; i < 6; ++i)
    {
        crack[i] *= crackRelax;
        // The audible offset trails the crack with a 0.06 s time constant, so a crack bends the
        // modes instead of making them jump.
        modeOffset[i] += offsetFollow * (crack[i] - modeOffset[i]);
    }

    if (in.gate && in.densityOn && in.isFracture && d <= 0.8)
    {
        const double load = (0.14 * in.stressKnob + 0.14 + 0.12 * in.coreAmp + 0.1 * heat) * in.density * dt
                            * (1.0 - d) * (1.0 - d);
        // DAMP acts twice, shrinking the load above and draining stress already built up here.
        stress = clamp (stress + load - 5.0 * d * dt * stress, 0.0, 2.0);

        if (stress >= threshold && cooldown <= 0.0)
        {
            // The stress at the moment of cracking is kept, since the crack offsets below still
            // need it after stress has been lowered.
            const double s = stress;
            const double j = (0.25 * s + 0.8 + 0.15 * in.coreAmp) * (1.9 * in.stressKnob * in.stressKnob + 0.12);
            const double amplitude = (1.0 - d) * std::max (std::min (j, 2.8), 0.08);
            result.event = true;
            result.crack = true;
            result.amplitude = amplitude;

            // Between 10 % (brittle 1) and 22 % (brittle 0) of the stress stays, a head start for
            // the next crack.
            stress = ((1.0 - b) * 0.12 + 0.1) * s;
            ++crackCount;
            // Brittle 0.5 and cluster 0.5 give (int) 3.5 + 1 = 4 bursts; cluster 0 still gives
            // one.
            burstCount = (int) ((10.0 * b + 2.0) * in.cluster) + 1;
            burstAmp = (0.6 * b + 0.18) * amplitude;

            const double timeScale = std::sqrt (in.evolution);
            const double x1 = rng.unipolar();
            burstTimer = (0.035 * x1 + (1.0 - b) * 0.11 + 0.012) / timeScale;
            cooldown = ((1.0 - b) * 0.22 + 0.11) / timeScale;

            const double x2 = rng.unipolar();
            // A fresh threshold for each crack, between 0.69 and 1.05 over the full range of
            // brittle, keeps the cracks from falling into a regular beat.
            threshold = 0.87 - 0.18 * b + 0.18 * x2;

            shock = clamp ((0.15 * j + 0.04) * (0.4 * b + 0.6) + shock, 0.0, 1.0);

            for (int i = 0; i < 6; ++i)
            {
                const double r = rng.bipolar();
                // Part of the old offset carries over, so repeated cracks wander, but no mode is
                // pushed beyond 5.5 %.
                crack[i] = clamp (r * (0.036 * b + 0.006) * s * (0.8 * in.stressKnob + 0.2) + 0.65 * crack[i],
                                  -0.055, 0.055);
            }
        }
    }
    else
    {
        // Stress drains away while the detector cannot crack, so it does not wait there for the
        // next gate.
        stress *= stressDecay;
    }

    return result;
}

void MaterialState::updateCouplingSines() noexcept
{
    double unusedCosines[4];
    double couplingSines[4];
    phaseSines (phases[1] - phases[0], phases[2] - 2.0 * phases[0], 0.0, couplingSines, unusedCosines);
    couplingSine[0] = couplingSines[0];
    couplingSine[1] = couplingSines[1];

    for (int i = 0; i < 3; ++i)
        sinePhase[i] = phases[i];
}

double MaterialState::coriumSample (double f, double shape, double fm, double coupling,
                                    double drift, double hostRate, bool referenceMath) noexcept
{
    if (! referenceMath)
        return coriumSampleFast (f, shape, fm, coupling, drift, hostRate);

    meltFollower += meltCoefficient * (melt - meltFollower);
    const double u = 1.0 - meltFollower;
    const double c2 = coupling * coupling;
    const double k = (0.28 * meltFollower + 0.24) * c2;

    // Both sines are taken before the phases move. When phase 1 leads phase 0, s1 is positive,
    // slowing f1 and raising f0, which pulls the pair together; s2 does the same for phase 2
    // against twice phase 0.
    const double s1 = std::sin (twoPi * (phases[1] - phases[0]));
    const double s2 = std::sin (twoPi * (phases[2] - 2.0 * phases[0]));

    const double f0 = ((0.06 * s2 + 0.14 * s1) * k + 1.0) * f;
    const double f1 = (0.1 * u + 1.064 + 0.004 * drift - s1 * k) * f;
    const double f2 = (0.007 * drift + 0.35 * u + 2.16 - 2.0 * k * s2) * f;
    const double limit = 0.38 * hostRate;
    const double frequencies[3] = { f0, f1, f2 };

    for (int i = 0; i < 3; ++i)
        phases[i] = EngineMath::wrapUnit (phases[i] + std::max (std::min (frequencies[i], limit), 5.0) / rate);

    const double p0 = phases[0], p1 = phases[1], p2 = phases[2];
    const double sin1 = std::sin (twoPi * p1);
    const double sin2 = std::sin (twoPi * p2);
    const double a0 = twoPi * p0;
    const double index = (3.2 * u + 2.2) * fm * sin1;

    const double upper = std::sin (twoPi * p1 + (0.8 * u + 0.3) * fm * sin2);
    const double lower = std::sin (a0 + index);
    const double voice = 0.27 * upper + 0.62 * lower + (0.26 * u + 0.09) * sin2;

    // Keeps the highest partial below 0.36 of the output rate: f = 1000 Hz at 48000 Hz gives 17
    // partials, and low notes stop at 18.
    const int numPartials = std::min ((int) (0.36 * hostRate / std::max (f, 5.0)), 18);
    const double qc = 0.12 * meltFollower + 0.075;
    double sum = 0.0, energy = 0.0;

    for (int n = 1; n <= numPartials; ++n)
    {
        // These are the harmonic weights of a pulse wave with duty qc; their energy is summed to
        // level the result when the count changes.
        const double w = std::sin (n * EngineMath::pi * qc) / n;
        sum += std::sin (index / n + a0 * n) * w;
        energy += w * w;
    }

    const double partials = 0.75 * sum / std::sqrt (std::max (energy, 0.01)) + 0.22 * sin1 + 0.18 * sin2;

    double beat = 0.0;

    if (0.36 * hostRate > 3.0 * f)
        beat = std::sin (twoPi * (p1 + p0)) * (0.35 * u + 0.75) + std::sin (twoPi * (p2 + p1)) * coupling * 0.3;

    const double x = (1.0 - shape) * voice + shape * partials + beat * c2;

    coriumLow += (1.0 - std::exp (-(0.013 * u + 0.0006) * 96000.0 / rate)) * (x - coriumLow);

    return ((0.38 * u + 0.5) * x + (0.65 - 0.35 * u) * coriumLow) / std::sqrt (0.9 * c2 * c2 + 1.0);
}

// Has to stay in step with coriumSample(): a change to a constant or formula in one belongs in the
// other too.
double MaterialState::coriumSampleFast (double f, double shape, double fm, double coupling,
                                        double drift, double hostRate) noexcept
{
    meltFollower += meltCoefficient * (melt - meltFollower);
    const double u = 1.0 - meltFollower;
    const double c2 = coupling * coupling;
    const double k = (0.28 * meltFollower + 0.24) * c2;

    // The coupling sines of these phases were left by the previous sample
    // (recomputed if anything else moved a phase).
    if (phases[0] != sinePhase[0] || phases[1] != sinePhase[1] || phases[2] != sinePhase[2])
        updateCouplingSines();

    const double s1 = couplingSine[0];   // sin 2 pi (p1 - p0)
    const double s2 = couplingSine[1];   // sin 2 pi (p2 - 2 p0)

    const double f0 = ((0.06 * s2 + 0.14 * s1) * k + 1.0) * f;
    const double f1 = (0.1 * u + 1.064 + 0.004 * drift - s1 * k) * f;
    const double f2 = (0.007 * drift + 0.35 * u + 2.16 - 2.0 * k * s2) * f;
    const double limit = 0.38 * hostRate;
    const double frequencies[3] = { f0, f1, f2 };

    for (int i = 0; i < 3; ++i)
        phases[i] = EngineMath::wrapUnit (phases[i] + std::max (std::min (frequencies[i], limit), 5.0) * inverseRate);

    // Voice and partials hold no state, so the partials are skipped when weighted by an
    // exact zero (the kernel's voice sines come almost for free).
    auto& c = sines;
    c.p0 = phases[0];
    c.p1 = phases[1];
    c.p2 = phases[2];
    c.q = 0.12 * meltFollower + 0.075;
    c.indexScale = (3.2 * u + 2.2) * fm;
    c.upperScale = (0.8 * u + 0.3) * fm;
    c.count = shape != 0.0 ? std::max (std::min ((int) (0.36 * hostRate / std::max (f, 5.0)), 18), 0) : 0;
    // The kernel reads the phases and scales set above and leaves its sines and sums in the same
    // struct.
    coriumStep (c);

    // The kernel saw the advanced phases, so its difference sines are the ones the next sample
    // needs; sinePhase records which phases they belong to.
    couplingSine[0] = c.difference10;
    couplingSine[1] = c.difference20;

    for (int i = 0; i < 3; ++i)
        sinePhase[i] = phases[i];

    const double sin1 = c.sin1, sin2 = c.sin2;

    // The formulas of coriumSample() grouped as held + perSum x (the partial sum): the sum
    // ends the kernel's longest chain, so only one multiply-add waits for it. A non-finite
    // index still reaches the output through the side that is not skipped.
    double held = 0.0, perSum = 0.0;

    if (shape != 1.0)
        held = (1.0 - shape) * (0.27 * c.upper + 0.62 * c.lower + (0.26 * u + 0.09) * sin2);

    if (shape != 0.0)
    {
        held += shape * (0.22 * sin1 + 0.18 * sin2);
        perSum = shape * 0.75 / std::sqrt (std::max (c.energy, 0.01));
    }

    if (0.36 * hostRate > 3.0 * f)
        held += (c.sum10 * (0.35 * u + 0.75) + c.sum21 * coupling * 0.3) * c2;

    const double x = held + perSum * c.sum;
    const double a = EngineMath::fastOneMinusExp ((0.013 * u + 0.0006) * lowpassScale);

    if (coupling != normaliserCoupling)
    {
        normaliser = 1.0 / std::sqrt (0.9 * c2 * c2 + 1.0);
        normaliserCoupling = coupling;
    }

    // (direct x + low x coriumLow) x normaliser, with coriumLow one step on: (1 - a) coriumLow + a x.
    const double direct = 0.38 * u + 0.5, low = 0.65 - 0.35 * u;
    const double gain = (direct + low * a) * normaliser;
    // Has to read coriumLow before the next line moves it on, since the step is already folded
    // into gain.
    const double lowHeld = low * (1.0 - a) * coriumLow * normaliser;
    coriumLow += a * (x - coriumLow);
    return (lowHeld + gain * held) + (gain * perSum) * c.sum;
}
