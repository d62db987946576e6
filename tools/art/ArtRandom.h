#pragma once

#include <cstdint>

/** The art generator's own random numbers: a SplitMix64 stream seeded by the
    caller, and lattice noise that is a pure function of (x, y, seed). Nothing
    here reads the clock or the system's entropy, so every run of the generator
    draws the same pixels. */
class ArtRandom
{
public:
    explicit ArtRandom (uint64_t seed) : state (seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    uint64_t nextBits();

    /** Uniform in [0, 1). */
    float uniform();

    /** Uniform in [low, high). */
    float range (float low, float high) { return low + (high - low) * uniform(); }

    /** Uniform integer in [0, count); 0 when count <= 0. */
    int below (int count);

    /** Approximately normal, mean 0 and deviation 1 (sum of four uniforms). */
    float gaussian();

    bool chance (float probability) { return uniform() < probability; }

private:
    uint64_t state;
};

namespace ArtNoise
{
/** A hash of a lattice point, uniform in [0, 1). */
float lattice (int x, int y, uint32_t seed);

/** Smooth value noise in [0, 1) with a feature size of one unit. */
float value (float x, float y, uint32_t seed);

/** Fractal sum of value noise: octaves halving in size, result in [0, 1). */
float fractal (float x, float y, float featureSize, int octaves, uint32_t seed);
}
