// The processor's output against a stored reference: INIT with a preset change,
// notes with sysex, a zero-length block, a full reset and PLAY (HOLD), the sequencer,
// a recording playing (stereo and mono, with STOP and PLAY) and the heavy CORIUM
// patch. Every stored sample within one millionth of full scale, whatever the host's
// block lengths, and the meters (which see every sample) as stored.

#include "helpers/GoldenScenarios.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    const std::vector<std::pair<juce::String, GoldenScenarios::Rendered>>& reference()
    {
        static const auto stored = []
        {
            juce::FileInputStream in (juce::File (VORTALUNE_TEST_DATA_DIR).getChildFile ("golden-output.bin"));
            return in.openedOk() ? GoldenScenarios::read (in) : std::vector<std::pair<juce::String, GoldenScenarios::Rendered>> {};
        }();
        return stored;
    }

    struct GoldenOutput : ::testing::TestWithParam<int> {};

    // Vector kernels chosen per processor may differ in the last bits.
    constexpr double tolerance = 1.0e-6;
}

TEST_P (GoldenOutput, MatchesTheStoredReferenceForAnyBlockLengths)
{
    const auto scenarios = GoldenScenarios::all();
    const auto& stored = reference();
    ASSERT_EQ (stored.size(), scenarios.size()) << "tests/data/golden-output.bin is missing or stale";

    const auto& scenario = scenarios[(size_t) GetParam()];
    const auto& [storedName, expected] = stored[(size_t) GetParam()];
    ASSERT_EQ (storedName, juce::String (scenario.name));

    const std::vector<std::vector<int>> blockPatterns = { { 128 }, { 32 }, { 512 }, { 100, 37, 256, 7, 300, 1, 64 } };

    for (const auto& blocks : blockPatterns)
    {
        SCOPED_TRACE (juce::String (scenario.name) + ", blocks starting " + juce::String (blocks.front()));
        const auto rendered = GoldenScenarios::render (scenario, blocks);
        ASSERT_EQ (rendered.channels.size(), expected.channels.size());

        for (size_t c = 0; c < expected.channels.size(); ++c)
        {
            const auto& want = expected.channels[c];
            const auto& got = rendered.channels[c];
            ASSERT_EQ (got.size(), want.size());

            double worst = 0.0;
            size_t worstAt = 0;

            for (size_t i = 0; i < want.size(); ++i)
            {
                const auto difference = std::abs ((double) got[i] - (double) want[i]);

                if (! (difference <= worst))   // NaN counts as the worst
                {
                    worst = std::isnan (difference) ? INFINITY : difference;
                    worstAt = i;
                }
            }

            EXPECT_LE (worst, tolerance) << "channel " << c << ", sample " << worstAt * GoldenScenarios::decimation
                                         << ": " << got[worstAt] << " instead of " << want[worstAt];
        }

        const auto& s = rendered.status;
        const auto& w = expected.status;
        EXPECT_NEAR (s.rms, w.rms, tolerance);
        EXPECT_NEAR (s.peakLeft, w.peakLeft, tolerance);
        EXPECT_NEAR (s.peakRight, w.peakRight, tolerance);
        EXPECT_NEAR (s.peakHold, w.peakHold, tolerance);
        EXPECT_NEAR (s.archivePosition, w.archivePosition, tolerance);
        EXPECT_EQ (s.sequencerStep, w.sequencerStep);
        EXPECT_EQ (s.detectorEvents, w.detectorEvents);
    }
}

TEST (GoldenOutputScenarios, ReachTheirFeatures)
{
    // A reference of silence would prove nothing: every scenario sounds, the archive
    // scenarios differ between their channels, and the heavy patch fires detector events.
    for (const auto& [name, rendered] : reference())
    {
        float peak = 0.0f;
        for (auto sample : rendered.channels.front())
            peak = std::max (peak, std::abs (sample));

        EXPECT_GT (peak, 0.01f) << name;
    }

    ASSERT_EQ (reference().size(), 6u);
    const auto& stereoArchive = reference()[3].second.channels;
    EXPECT_NE (stereoArchive[0], stereoArchive[1]);
    EXPECT_GT (reference()[5].second.status.detectorEvents, 0);
    EXPECT_GE (reference()[2].second.status.sequencerStep, 0);
}

INSTANTIATE_TEST_SUITE_P (Processor, GoldenOutput, ::testing::Range (0, (int) GoldenScenarios::all().size()),
                          [] (const auto& test)
                          {
                              auto name = juce::String (GoldenScenarios::all()[(size_t) test.param].name)
                                              .retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ")
                                              .replaceCharacter (' ', '_');
                              return name.toStdString();
                          });
