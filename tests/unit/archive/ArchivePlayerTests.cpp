#include "ArchivePlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double clipRate = 44100.0;
constexpr int fadeSamples = 441; // 10 ms at 44.1 kHz

/** A stereo clip whose channels differ, with values that make mistakes visible. */
ArchiveClip makeClip (int length, double rate = clipRate)
{
    ArchiveClip clip;
    clip.sampleRate = rate;

    for (int k = 0; k < length; ++k)
    {
        clip.left.push_back ((float) (0.5 * std::sin (0.013 * k) + 0.2 * std::sin (0.31 * k)));
        clip.right.push_back ((float) (0.4 * std::cos (0.007 * k) - 0.1 * std::sin (0.53 * k)));
    }

    return clip;
}

ArchiveClip makeConstantClip (int length, float value)
{
    ArchiveClip clip;
    clip.left.assign ((size_t) length, value);
    clip.right.assign ((size_t) length, value);
    return clip;
}

/** A player at the given output rate on the clip, with the level already settled. */
ArchivePlayer makePlayer (const ArchiveClip& clip, double outputRate = clipRate, double gain = 1.0)
{
    ArchivePlayer player;
    player.sampleRate = outputRate;
    player.currentClip = &clip;
    player.level = gain;
    player.targetLevel = gain;
    return player;
}

void render (ArchivePlayer& player, int samples)
{
    for (int k = 0; k < samples; ++k)
        renderArchive (player);
}

void stop (ArchivePlayer& player)
{
    player.restartPending = false;
    player.fadeTarget = 0.0;
}

/** What the block does on a new recording choice while the player plays. */
void chooseWhilePlaying (ArchivePlayer& player, const ArchiveClip& clip)
{
    player.pendingClip = &clip;
    player.clipPending = true;
    stop (player);
}
} // namespace

TEST (ArchivePlayer, SteadyOutputEqualsDecodedSamplesTimesGain)
{
    const auto clip = makeClip (20000);
    auto player = makePlayer (clip, clipRate, 0.75);
    startArchive (player);

    // Past the start fade and the edge fade, each output sample is the recording's
    // own sample (no interpolation at equal rates) times the level.
    for (int k = 0; k < 19000; ++k)
    {
        const auto [left, right] = renderArchive (player);

        if (k >= fadeSamples)
        {
            ASSERT_DOUBLE_EQ (left, clip.left[(size_t) k] * 0.75) << "sample " << k;
            ASSERT_DOUBLE_EQ (right, clip.right[(size_t) k] * 0.75) << "sample " << k;
        }
    }
}

TEST (ArchivePlayer, ResamplesByTheRateRatioAt48k)
{
    // Catmull-Rom reproduces a straight line exactly, so at 48 kHz the output of a
    // ramp shows both the step of 44100 / 48000 = 0.91875 and the interpolation.
    ArchiveClip ramp;
    for (int k = 0; k < 30000; ++k)
    {
        ramp.left.push_back ((float) (k * 1.0e-5));
        ramp.right.push_back ((float) (-k * 2.0e-5));
    }

    auto player = makePlayer (ramp, 48000.0);
    startArchive (player);
    render (player, 1000);

    EXPECT_NEAR (player.position, 1000 * 0.91875, 1.0e-9);

    for (int k = 1000; k < 20000; ++k)
    {
        const auto expectedPosition = k * 0.91875;
        ASSERT_NEAR (player.position, expectedPosition, 1.0e-7);
        const auto [left, right] = renderArchive (player);
        ASSERT_NEAR (left, expectedPosition * 1.0e-5, 1.0e-6) << "sample " << k;
        ASSERT_NEAR (right, -expectedPosition * 2.0e-5, 2.0e-6) << "sample " << k;
    }
}

TEST (ArchivePlayer, CubicResamplingFollowsASmoothSignal)
{
    // A 440 Hz sine recorded at 44.1 kHz played at 48 kHz stays a clean 440 Hz sine.
    ArchiveClip sine;
    for (int k = 0; k < 44100; ++k)
    {
        const auto v = (float) std::sin (2.0 * M_PI * 440.0 * k / clipRate);
        sine.left.push_back (v);
        sine.right.push_back (v);
    }

    auto player = makePlayer (sine, 48000.0);
    startArchive (player);
    render (player, 1000);

    for (int k = 1000; k < 40000; ++k)
    {
        const auto expected = std::sin (2.0 * M_PI * 440.0 * k / 48000.0);
        ASSERT_NEAR (renderArchive (player).first, expected, 1.0e-3) << "sample " << k;
    }
}

TEST (ArchivePlayer, StartFadeRisesOver10ms)
{
    const auto clip = makeConstantClip (100000, 1.0f);
    auto player = makePlayer (clip);
    startArchive (player);

    ASSERT_TRUE (player.playing);
    EXPECT_EQ (renderArchive (player).first, 0.0); // the edge fade starts at 0

    auto previous = 0.0;
    for (int k = 1; k < fadeSamples; ++k)
    {
        const auto value = renderArchive (player).first;
        ASSERT_GE (value, previous) << "sample " << k;
        ASSERT_LT (value, 1.0) << "sample " << k;
        previous = value;
    }

    EXPECT_GT (previous, 0.99);
    EXPECT_DOUBLE_EQ (renderArchive (player).first, 1.0);
}

TEST (ArchivePlayer, StopFadesOutOver10msAndStops)
{
    const auto clip = makeConstantClip (100000, 0.5f);
    auto player = makePlayer (clip);
    startArchive (player);
    render (player, 2000);

    stop (player);
    auto previous = 0.5;
    int audible = 0;

    for (int k = 0; k < 2 * fadeSamples; ++k)
    {
        const auto value = renderArchive (player).first;
        ASSERT_LE (value, previous);
        previous = value;
        audible += value > 0.0 ? 1 : 0;
    }

    // 441 steps of 1 / 441 reach 0 on the 441st sample, or on the next one when
    // rounding leaves a remainder.
    EXPECT_GE (audible, fadeSamples - 1);
    EXPECT_LE (audible, fadeSamples);
    EXPECT_FALSE (player.playing);
    EXPECT_EQ (player.position, 0.0);
    EXPECT_EQ (renderArchive (player), std::make_pair (0.0, 0.0));
}

TEST (ArchivePlayer, OnceEndsAtTheEndWithEdgeFade)
{
    const int length = 5000;
    const auto clip = makeConstantClip (length, 1.0f);
    auto player = makePlayer (clip);
    startArchive (player);

    std::vector<double> out;
    for (int k = 0; k < length + 100; ++k)
        out.push_back (renderArchive (player).first);

    EXPECT_DOUBLE_EQ (out[2500], 1.0);
    EXPECT_NEAR (out[length - 1], 1.0 / fadeSamples, 1.0e-9); // one sample before the end
    EXPECT_LT (out[length - 100], 0.25);
    for (int k = length; k < length + 100; ++k)
        ASSERT_EQ (out[(size_t) k], 0.0);

    EXPECT_FALSE (player.playing);
    EXPECT_EQ (player.position, (double) length);
}

TEST (ArchivePlayer, LoopWrapsWithADipAtTheLoopPoint)
{
    const int length = 5000;
    const auto clip = makeConstantClip (length, 1.0f);
    auto player = makePlayer (clip);
    player.loop = true;
    startArchive (player);

    std::vector<double> out;
    for (int k = 0; k < 3 * length; ++k)
        out.push_back (renderArchive (player).first);

    EXPECT_TRUE (player.playing);
    EXPECT_EQ (out[(size_t) length], 0.0);     // position 0 again: the edge fade dips to 0
    EXPECT_EQ (out[(size_t) (2 * length)], 0.0);
    EXPECT_DOUBLE_EQ (out[(size_t) (length + 2500)], 1.0);
    EXPECT_DOUBLE_EQ (out[(size_t) (2 * length + 2500)], 1.0);
    EXPECT_LE (player.position, (double) length);
}

TEST (ArchivePlayer, LoopWrapsAtAFractionalRate)
{
    const int length = 3000;
    const auto clip = makeClip (length);
    auto player = makePlayer (clip, 48000.0);
    player.loop = true;
    startArchive (player);

    for (int k = 0; k < 20000; ++k)
    {
        const auto [left, right] = renderArchive (player);
        ASSERT_TRUE (std::isfinite (left) && std::isfinite (right));
        ASSERT_LT (player.position, length + 1.0);
    }

    EXPECT_TRUE (player.playing);
}

TEST (ArchivePlayer, PlayDuringTheFadeOutRestartsFromTheBeginning)
{
    const auto clip = makeClip (100000);
    auto player = makePlayer (clip);
    startArchive (player);
    render (player, 5000);

    stop (player);
    render (player, 100);
    startArchive (player); // still fading out: restart once the fade-out has ended

    EXPECT_TRUE (player.restartPending);
    EXPECT_EQ (player.fadeTarget, 0.0);

    // The fade-out goes on from where it was; the sample on which it ends already
    // plays position 0 of the recording.
    int samples = 0;
    while (player.position > 10.0 && samples < 1000)
    {
        renderArchive (player);
        ++samples;
    }

    EXPECT_GE (samples, fadeSamples - 100 - 1);
    EXPECT_LE (samples, fadeSamples - 100 + 1);
    EXPECT_TRUE (player.playing);
    EXPECT_FALSE (player.restartPending);
    EXPECT_EQ (player.position, 1.0);
    EXPECT_EQ (player.fadeTarget, 1.0);

    render (player, 2 * fadeSamples);
    EXPECT_DOUBLE_EQ (player.fade, 1.0);
    EXPECT_DOUBLE_EQ (renderArchive (player).first, clip.left[(size_t) (2 * fadeSamples + 1)]);
}

TEST (ArchivePlayer, StartWhileStoppedPlaysFromTheBeginning)
{
    const auto clip = makeClip (10000);
    auto player = makePlayer (clip);
    player.position = 1234.0;
    startArchive (player);

    EXPECT_TRUE (player.playing);
    EXPECT_EQ (player.position, 0.0);
    EXPECT_EQ (player.fade, 0.0);
    EXPECT_EQ (player.fadeTarget, 1.0);
}

TEST (ArchivePlayer, ClipChangeWhilePlayingFadesOutAndStaysStopped)
{
    const auto first = makeConstantClip (100000, 0.5f);
    const auto second = makeConstantClip (50000, -0.25f);
    auto player = makePlayer (first);
    startArchive (player);
    render (player, 3000);

    chooseWhilePlaying (player, second);

    for (int k = 0; k < fadeSamples + 1; ++k)
        ASSERT_GE (renderArchive (player).first, 0.0); // only the old recording fades out

    EXPECT_FALSE (player.playing);
    EXPECT_EQ (player.currentClip, &second);
    EXPECT_EQ (player.pendingClip, nullptr);
    EXPECT_FALSE (player.clipPending);
    EXPECT_EQ (player.position, 0.0);

    for (int k = 0; k < 5000; ++k)
        ASSERT_EQ (renderArchive (player), std::make_pair (0.0, 0.0));

    startArchive (player);
    render (player, 1000);
    EXPECT_DOUBLE_EQ (renderArchive (player).first, -0.25);
    EXPECT_EQ (player.position, 1001.0);
}

TEST (ArchivePlayer, PlayDuringAClipChangeStartsTheNewRecording)
{
    const auto first = makeConstantClip (100000, 0.5f);
    const auto second = makeConstantClip (50000, -0.25f);
    auto player = makePlayer (first);
    startArchive (player);
    render (player, 3000);

    chooseWhilePlaying (player, second);
    render (player, 10);
    startArchive (player);
    render (player, fadeSamples + 1000);

    EXPECT_TRUE (player.playing);
    EXPECT_EQ (player.currentClip, &second);
    EXPECT_DOUBLE_EQ (renderArchive (player).first, -0.25);
}

TEST (ArchivePlayer, StartTakesAPendingClipWhenStopped)
{
    const auto first = makeClip (1000);
    const auto second = makeClip (2000);
    auto player = makePlayer (first);
    player.pendingClip = &second;
    player.clipPending = true;
    startArchive (player);

    EXPECT_EQ (player.currentClip, &second);
    EXPECT_FALSE (player.clipPending);
    EXPECT_TRUE (player.playing);
}

TEST (ArchivePlayer, InvalidOrMissingClipNeverPlays)
{
    ArchiveClip empty;
    ArchiveClip mismatched = makeClip (1000);
    mismatched.right.pop_back();
    ArchiveClip badRate = makeClip (1000, std::nan (""));
    ArchiveClip zeroRate = makeClip (1000, 0.0);

    const ArchiveClip* const clips[] = { nullptr, &empty, &mismatched, &badRate, &zeroRate };

    for (const auto* clip : clips)
    {
        ArchivePlayer player;
        player.currentClip = clip;
        player.targetLevel = 1.0;
        startArchive (player);
        EXPECT_FALSE (player.playing);

        player.playing = true; // even if forced on, it renders silence
        for (int k = 0; k < 100; ++k)
            ASSERT_EQ (renderArchive (player), std::make_pair (0.0, 0.0));
    }
}

TEST (ArchivePlayer, RestartOntoAnInvalidPendingClipStops)
{
    const auto first = makeClip (10000);
    ArchiveClip broken;
    auto player = makePlayer (first);
    startArchive (player);
    render (player, 1000);

    player.pendingClip = &broken;
    player.clipPending = true;
    player.fadeTarget = 0.0;
    startArchive (player);
    render (player, fadeSamples + 10);

    EXPECT_FALSE (player.playing);
    EXPECT_EQ (player.currentClip, &broken);
}

TEST (ArchivePlayer, LevelFollowsTheTargetOver20msEvenWhenStopped)
{
    ArchivePlayer player;
    player.sampleRate = 44100.0;
    player.targetLevel = 1.0;

    render (player, 441);
    EXPECT_NEAR (player.level, 0.5, 1.0e-9);
    render (player, 442);
    EXPECT_EQ (player.level, 1.0);

    player.targetLevel = 4.0;
    render (player, 882 * 3 + 10);
    EXPECT_EQ (player.level, 4.0);

    player.targetLevel = std::nan ("");
    render (player, 882 * 4 + 10);
    EXPECT_DOUBLE_EQ (player.level, 0.0);
}

TEST (ArchivePlayer, LevelChangeIsSmoothWhilePlaying)
{
    const auto clip = makeConstantClip (100000, 1.0f);
    auto player = makePlayer (clip, clipRate, 1.0);
    startArchive (player);
    render (player, 2000);

    player.targetLevel = 0.0;
    auto previous = 1.0;
    for (int k = 0; k < 900; ++k)
    {
        const auto value = renderArchive (player).first;
        ASSERT_LE (previous - value, 1.0 / 882 + 1.0e-12);
        previous = value;
    }

    EXPECT_EQ (previous, 0.0);
    EXPECT_TRUE (player.playing); // a silent level does not stop the player
}

TEST (ArchivePlayer, CubicReadsNeighboursByModeAtTheEnds)
{
    // Five distinct samples, so every neighbour that is read shows up in the result.
    const std::vector<float> x { 0.25f, -0.5f, 1.0f, 0.75f, -0.125f };

    const auto catmullRom = [] (double a, double b, double c, double d, double t)
    {
        // The same spline in its textbook form: 0.5 (2b + (c - a) t + (2a - 5b + 4c - d) t² + (3b - a - 3c + d) t³).
        return 0.5 * (2.0 * b + (c - a) * t + (2.0 * a - 5.0 * b + 4.0 * c - d) * t * t
                      + (3.0 * b - a - 3.0 * c + d) * t * t * t);
    };

    struct Case
    {
        bool loop;
        int64_t i;
        double a, b, c, d;   // the neighbours the player has to read
    };

    const Case cases[] = {
        { false, 0, 0.0,    0.25, -0.5,   1.0 },    // before the start reads 0
        { false, 3, 1.0,    0.75, -0.125, 0.0 },    // past the end reads 0
        { false, 4, 0.75, -0.125, 0.0,    0.0 },
        { false, 2, -0.5,   1.0,  0.75, -0.125 },   // inside: the plain neighbours
        { true,  0, -0.125, 0.25, -0.5,   1.0 },    // wraps to the last sample
        { true,  3, 1.0,    0.75, -0.125, 0.25 },   // wraps to the first
        { true,  4, 0.75, -0.125, 0.25,  -0.5 },
        { true,  7, -0.5,   1.0,  0.75, -0.125 },   // far past the end wraps whole lengths
        { true, -1, 0.75, -0.125, 0.25,  -0.5 },    // a negative index wraps too
    };

    for (const auto& c : cases)
    {
        ArchivePlayer player;
        player.loop = c.loop;

        for (const double t : { 0.0, 0.3, 0.77 })
            EXPECT_NEAR (cubicSample (player, x, c.i, t), catmullRom (c.a, c.b, c.c, c.d, t), 1.0e-12)
                << (c.loop ? "LOOP" : "ONCE") << " i " << c.i << " t " << t;
    }
}

TEST (ArchivePlayer, CubicOnAnEmptyChannelReadsSilence)
{
    const std::vector<float> empty;

    for (const bool loop : { false, true })
    {
        ArchivePlayer player;
        player.loop = loop;
        EXPECT_EQ (cubicSample (player, empty, 0, 0.5), 0.0) << (loop ? "LOOP" : "ONCE");
        EXPECT_EQ (cubicSample (player, empty, 3, 0.0), 0.0) << (loop ? "LOOP" : "ONCE");
    }
}

TEST (ArchivePlayer, OnceEndDuringAFadeOutStillRestartsOrSwitches)
{
    // The recording ends 100 samples into a 441-sample fade-out: what the fade-out
    // was waiting for (a restart, a switch of recording) happens at the end instead.
    const int length = 5000;
    const auto first = makeConstantClip (length, 1.0f);
    const auto second = makeConstantClip (length, -0.5f);

    {
        SCOPED_TRACE ("restart");
        auto player = makePlayer (first);
        startArchive (player);
        render (player, length - 100);
        startArchive (player); // RETRIGGER near the end

        render (player, 101);
        EXPECT_TRUE (player.playing);
        EXPECT_FALSE (player.restartPending);
        EXPECT_EQ (player.fadeTarget, 1.0);
        EXPECT_LT (player.position, 2.0);

        render (player, 1000);
        EXPECT_DOUBLE_EQ (renderArchive (player).first, 1.0); // playing again at full gain
    }

    {
        SCOPED_TRACE ("switch");
        auto player = makePlayer (first);
        startArchive (player);
        render (player, length - 100);

        chooseWhilePlaying (player, second);

        render (player, 101);
        EXPECT_FALSE (player.playing);
        EXPECT_EQ (player.currentClip, &second);
        EXPECT_FALSE (player.clipPending);
        EXPECT_EQ (player.pendingClip, nullptr);
        EXPECT_EQ (player.position, 0.0);
        EXPECT_EQ (renderArchive (player), std::make_pair (0.0, 0.0));
    }

    {
        SCOPED_TRACE ("plain stop");
        auto player = makePlayer (first);
        startArchive (player);
        render (player, length - 100);
        stop (player);

        render (player, 101);
        EXPECT_FALSE (player.playing);
        EXPECT_EQ (player.currentClip, &first);
        EXPECT_EQ (player.position, (double) length); // an ordinary ONCE end
    }
}
