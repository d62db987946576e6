/*
 * These tests set parameters on the hosted module, render about a second of audio through
 * HostFixture and measure the buffer. Pitch cases carry their own expected frequency, so a failure
 * points at one note and tune pair. The extremes push the parameter table to one end, fill the
 * modulation routes and then check that the peak stays within full scale. Each test gets a new
 * instance from the fixture's SetUp, so settings don't carry over between cases.
 */
#include "HostFixture.h"

// The voice through the real module: pitch in DRONE mode and finite output at the extremes.

namespace
{
    // Tune adds to the note in semitones: note 57 is 220 Hz, and a tune of 12 doubles it to 440
    // Hz.
    struct DronePitchCase
    {
        float note, tune;
        double expectedHz;
        friend void PrintTo (const DronePitchCase& c, std::ostream* os) { *os << "note " << c.note << " tune " << c.tune; }
    };

    class DronePitch : public HostFixture,
                       public ::testing::WithParamInterface<DronePitchCase> {};
}

TEST_P (DronePitch, SoundsAtTheNotesPitch)
{
    const auto c = GetParam();
    set ("mode", 1.0f);
    set ("note", c.note);
    set ("core_tune", c.tune);

    const auto out = render ((int) sampleRate);
    // The first 24000 of the 48000 samples are left out of the measurements, so the onset cannot
    // skew level or pitch.
    const auto settled = (int) (sampleRate / 2);

    // The level is checked as well because frequencyOf returns 0 when it finds fewer than two
    // crossings, and this tells silence from a wrong pitch.
    EXPECT_GT (rmsOf (out, 0, settled), 0.01);
    // The tolerance is 0.2 %, which is 0.44 Hz at 220 Hz and far less than a semitone.
    EXPECT_NEAR (frequencyOf (out, sampleRate, settled), c.expectedHz, c.expectedHz * 0.002);

    // Both channels must match exactly; every 97th sample is compared, and the first difference
    // ends the test.
    for (int i = settled; i < out.getNumSamples(); i += 97)
        ASSERT_EQ (out.getSample (0, i), out.getSample (1, i));
}

INSTANTIATE_TEST_SUITE_P (Notes, DronePitch, ::testing::Values (
    DronePitchCase { 36.0f, 0.0f, 440.0 * std::pow (2.0, (36 - 69) / 12.0) },
    DronePitchCase { 57.0f, 0.0f, 220.0 },
    DronePitchCase { 57.0f, 12.0f, 440.0 },
    DronePitchCase { 69.0f, -5.0f, 440.0 * std::pow (2.0, -5 / 12.0) }),
    [] (const auto& info)
    {
        // GoogleTest names allow no minus sign, so note 69 with tune -5 becomes Note69TuneMinus5.
        const auto tune = (int) info.param.tune;
        return "Note" + std::to_string ((int) info.param.note) + (tune < 0 ? "TuneMinus" : "TunePlus") + std::to_string (std::abs (tune));
    });

TEST_F (HostFixture, MidiModeIsSilentWithoutANote)
{
    // No parameter is set here, so the result rests on the mode in the default state.
    const auto out = render ((int) sampleRate / 2);
    EXPECT_LT (rmsOf (out), 1.0e-4);
}

namespace
{
    enum class Extreme { minimum, maximum };

    struct ExtremeCase
    {
        friend void PrintTo (const ExtremeCase& c, std::ostream* os) { *os << c.name; }

        const char* name;
        Extreme rows;
        float routeDepth;
        // Index 0 is ELECTRICAL or GEIGER and index 1 is CORIUM or FRACTURE, as the case names
        // spell out.
        int coreType, detectorType;
    };

    class ExtremeSettings : public HostFixture,
                            public ::testing::WithParamInterface<ExtremeCase> {};
}

TEST_P (ExtremeSettings, KeepTheOutputFiniteAndBounded)
{
    const auto c = GetParam();
    set ("mode", 1.0f);
    set ("core_type", (float) c.coreType);
    set ("detector_type", (float) c.detectorType);

    for (int row = 0; row < numParameterRows; ++row)
    {
        const auto& info = parameterTable[row];
        // The output row is left out of the sweep so that each case is measured at the same output
        // setting, made below.
        if (row != Row::output)
            set (info.id, (float) (c.rows == Extreme::minimum ? info.minimum : info.maximum));
    }

    // Every continuous source into a spread of targets, and the event sources into the event targets.
    const int eventTargets[] = { ModTarget::excite, ModTarget::sh, ModTarget::archiveplay, ModTarget::archivestop };
    for (int slot = 0; slot < numRoutes; ++slot)
    {
        const bool eventRoute = slot >= 12;
        // Slots 0 to 11 cycle through five consecutive sources: slot 5 is back at eventenv, with
        // target 16. From slot 12 on, even slots take trig and odd slots lfoclock.
        const int source = eventRoute ? (slot % 2 == 0 ? ModSource::trig : ModSource::lfoclock) : ModSource::eventenv + slot % 5;
        // The four event targets serve slots 12 to 15, so this index holds only while numRoutes is
        // at most 16.
        const int target = eventRoute ? eventTargets[slot - 12] : 1 + slot * 3;   // pitch, density, decay, ... archivelevel
        set (routeParameterId (slot, "source"), (float) source);
        set (routeParameterId (slot, "target"), (float) target);
        set (routeParameterId (slot, "depth"), c.routeDepth);
        set (routeParameterId (slot, "enabled"), 1.0f);
    }

    set ("output", 6.0f);
    const auto out = render ((int) sampleRate);
    EXPECT_TRUE (allFinite (out)) << c.name;
    EXPECT_LE (out.getMagnitude (0, out.getNumSamples()), 1.0f) << c.name;
    EXPECT_LE (out.getMagnitude (1, out.getNumSamples()), 1.0f) << c.name;

    // Only the maximum cases must sound; with the rows at minimum, silence is an acceptable
    // result.
    if (c.rows == Extreme::maximum)
    {
        EXPECT_GT (rmsOf (out), 1.0e-3) << c.name;
    }
}

// The descriptive names contain spaces and commas, which test names cannot, so tests are numbered
// from Case0 and the description appears in failure messages.
INSTANTIATE_TEST_SUITE_P (Table, ExtremeSettings, ::testing::Values (
    ExtremeCase { "rows at minimum, routes +100, ELECTRICAL GEIGER", Extreme::minimum, 100.0f, 0, 0 },
    ExtremeCase { "rows at minimum, routes -100, CORIUM FRACTURE", Extreme::minimum, -100.0f, 1, 1 },
    ExtremeCase { "rows at maximum, routes +100, ELECTRICAL GEIGER", Extreme::maximum, 100.0f, 0, 0 },
    ExtremeCase { "rows at maximum, routes -100, ELECTRICAL FRACTURE", Extreme::maximum, -100.0f, 0, 1 },
    ExtremeCase { "rows at maximum, routes +100, CORIUM FRACTURE", Extreme::maximum, 100.0f, 1, 1 },
    ExtremeCase { "rows at maximum, routes -100, CORIUM GEIGER", Extreme::maximum, -100.0f, 1, 0 }),
    [] (const auto& info) { return "Case" + std::to_string (info.index); });
