#pragma once

#include "ArchiveLibrary.h"

#include <cstdint>
#include <utility>
#include <vector>

/** Plays one recording of the shared library into the output: 10 ms start and stop
    fades, 10 ms fades at the recording's ends, ONCE or LOOP, a gain that follows
    targetLevel over 20 ms per full-scale step, and 4-point cubic resampling from the
    recording's rate to the output rate.

    Touched only on the audio thread (and in prepareToPlay / releaseResources, which
    never run beside a block). Stopping has no function of its own: the caller sets
    restartPending = false and fadeTarget = 0. Switching recordings while playing:
    the caller sets pendingClip, clipPending = true, restartPending = false and
    fadeTarget = 0; the player fades out, makes the pending clip current and stays
    stopped. The clip pointers point into the shared library, which outlives the player. */
struct ArchivePlayer
{
    const ArchiveClip* currentClip = nullptr; // plays or would play
    const ArchiveClip* pendingClip = nullptr; // becomes current when the fade-out ends
    double sampleRate = 48000.0;              // output rate, Hz
    double position = 0.0;                    // in samples of the current clip
    double level = 0.0;                       // gain following targetLevel
    double targetLevel = 0.0;                 // requested gain, 0..4
    double fade = 0.0;                        // start/stop fade gain, 0..1
    double fadeTarget = 0.0;                  // 1 while playing on, 0 while fading out
    bool playing = false;
    bool loop = false;                        // LOOP mode; ONCE otherwise
    bool restartPending = false;              // start again from 0 when the fade-out ends
    bool clipPending = false;                 // pendingClip takes over when the fade-out ends
};

/** Starts the current (or pending) recording from its beginning with a 10 ms fade-in;
    while playing, fades out first and then restarts from the beginning. Does nothing
    when there is no valid recording to start. */
void startArchive (ArchivePlayer& player);

/** One output sample pair (left, right); silence while stopped. */
std::pair<double, double> renderArchive (ArchivePlayer& player);

/** Whether renderArchive gives silence and changes nothing but the level: the player
    is stopped or has no valid recording. */
inline bool isArchiveSilent (const ArchivePlayer& player)
{
    return ! player.playing || player.currentClip == nullptr || ! isClipValid (*player.currentClip);
}

/** The level's step toward targetLevel that every renderArchive call makes first
    (at most a full-scale change per 20 ms). */
void followTargetLevel (ArchivePlayer& player);

/** The 4-point Catmull-Rom value between x[i] and x[i + 1] at fraction t (0..1).
    Neighbours outside the recording wrap around in LOOP mode and read 0 otherwise;
    an empty channel reads 0. */
double cubicSample (const ArchivePlayer& player, const std::vector<float>& x, int64_t i, double t);
