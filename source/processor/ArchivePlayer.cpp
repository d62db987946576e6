#include "ArchivePlayer.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double levelRampSeconds = 0.02; // full-scale level change
constexpr double fadeSeconds = 0.01;      // start / stop fade
constexpr double edgeFadeSeconds = 0.01;  // fade at the recording's ends

double moveToward (double value, double target, double maxStep)
{
    if (value < target)
        return std::min (target, value + maxStep);

    if (value > target)
        return std::max (target, value - maxStep);

    return target;
}

/** The output rate to compute with: a non-finite or non-positive rate would turn
    every step into NaN or infinity, so it counts as 48 kHz. */
double outputRate (const ArchivePlayer& player)
{
    return std::isfinite (player.sampleRate) && player.sampleRate > 0.0 ? player.sampleRate : 48000.0;
}

/** The 4-point Catmull-Rom spline through a, b, c, d at fraction t between b and c. */
inline double spline (double a, double b, double c, double d, double t)
{
    return b + t * (0.5 * (c - a) + t * (a - 2.5 * b + 2.0 * c - 0.5 * d + t * (0.5 * (d - a) + 1.5 * (b - c))));
}

/** cubicSample with the common case, all four neighbours inside the recording, inline. */
inline double readCubic (const ArchivePlayer& player, const std::vector<float>& x, int64_t i, double t)
{
    if (i >= 1 && i + 2 < (int64_t) x.size())
    {
        const auto* p = x.data() + i;
        return spline (p[-1], p[0], p[1], p[2], t);
    }

    return cubicSample (player, x, i, t);
}

void takePendingClip (ArchivePlayer& player)
{
    if (player.clipPending)
    {
        player.currentClip = player.pendingClip;
        player.pendingClip = nullptr;
        player.clipPending = false;
    }
}

/** The fade-out is over: a pending recording becomes current and the player stops,
    or, when a restart was asked for and the recording is valid, starts again from
    its beginning with a fresh fade-in. Returns whether it plays on. */
bool finishFadeOut (ArchivePlayer& player)
{
    player.playing = false;
    player.position = 0.0;
    takePendingClip (player);

    if (! player.restartPending)
        return false;

    player.restartPending = false;

    if (player.currentClip == nullptr || ! isClipValid (*player.currentClip))
        return false;

    player.fade = 0.0;
    player.fadeTarget = 1.0;
    player.playing = true;
    return true;
}

/** One sample of a playing, valid recording at a position inside it: edge fade,
    gains, cubic read, then the step to the next position. */
std::pair<double, double> renderFrom (ArchivePlayer& player, double rate)
{
    const auto& clip = *player.currentClip;
    const auto count = (double) clip.left.size();

    const auto edge = std::min (clip.sampleRate * edgeFadeSeconds, count * 0.25);
    auto edgeGain = 1.0;

    // At least one edge length from both ends both quotients are at least 1 (rounding
    // keeps x / e >= 1 for x >= e), so the gain is 1 without dividing.
    if (edge > 0.0 && ! (player.position >= edge && count - player.position >= edge))
        edgeGain = std::min ({ 1.0, player.position / edge, (count - player.position) / edge });

    const auto gain = player.fade * player.level * std::max (edgeGain, 0.0);

    const auto i = (int64_t) player.position;
    const auto t = player.position - (double) i;
    const auto left = readCubic (player, clip.left, i, t) * gain;
    const auto right = readCubic (player, clip.right, i, t) * gain;

    player.position += clip.sampleRate / rate;

    return { left, right };
}
} // namespace

void startArchive (ArchivePlayer& player)
{
    if (player.playing)
    {
        player.restartPending = true;
        player.fadeTarget = 0.0;
        return;
    }

    takePendingClip (player);

    if (player.currentClip != nullptr && isClipValid (*player.currentClip))
    {
        player.position = 0.0;
        player.fadeTarget = 1.0;
        player.fade = 0.0;
        player.playing = true;
    }
}

double cubicSample (const ArchivePlayer& player, const std::vector<float>& x, int64_t i, double t)
{
    const auto count = (int64_t) x.size();

    // No samples to read: the LOOP wrap below would divide by zero.
    if (count <= 0)
        return 0.0;

    const auto at = [&] (int64_t k) -> double
    {
        if (player.loop)
        {
            k %= count;

            if (k < 0)
                k += count;

            return x[(size_t) k];
        }

        return k >= 0 && k < count ? (double) x[(size_t) k] : 0.0;
    };

    return spline (at (i - 1), at (i), at (i + 1), at (i + 2), t);
}

void followTargetLevel (ArchivePlayer& player)
{
    // A non-finite request counts as silence, so the level itself stays finite.
    const auto target = std::isfinite (player.targetLevel) ? player.targetLevel : 0.0;
    player.level = moveToward (player.level, target, 1.0 / (outputRate (player) * levelRampSeconds));
}

std::pair<double, double> renderArchive (ArchivePlayer& player)
{
    followTargetLevel (player);

    if (isArchiveSilent (player))
        return { 0.0, 0.0 };

    const auto rate = outputRate (player);

    player.fade = moveToward (player.fade, player.fadeTarget, 1.0 / (rate * fadeSeconds));

    if (player.fadeTarget == 0.0 && player.fade == 0.0 && ! finishFadeOut (player))
        return { 0.0, 0.0 };

    const auto count = (double) player.currentClip->left.size();

    if (player.position >= count)
    {
        if (! player.loop)
        {
            // ONCE ends without a fade: the edge fade has already reached 0.
            player.playing = false;
            player.fadeTarget = 0.0;
            player.fade = 0.0;

            // A restart or a recording switch that was waiting for its fade-out would
            // be lost here: the end finishes that fade-out instead.
            if (player.restartPending || player.clipPending)
                return finishFadeOut (player) ? renderFrom (player, rate) : std::make_pair (0.0, 0.0);

            player.position = count;
            return { 0.0, 0.0 };
        }

        player.position = std::fmod (player.position, count);
    }

    return renderFrom (player, rate);
}
