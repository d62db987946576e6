/*
 * Turns seeds into repeatable numbers in two ways: a stream whose state advances on each draw, so
 * call order matters, and stateless noise hashed from coordinates, where fractal sums value and
 * value blends four lattice points.
 */
#include "ArtRandom.h"

#include <cmath>

uint64_t ArtRandom::nextBits()
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float ArtRandom::uniform()
{
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    return (float) (nextBits() >> 40) * (1.0f / 16777216.0f);
}

int ArtRandom::below (int count)
{
    if (count <= 0)
        return 0;

    return (int) (nextBits() % (uint64_t) count);
}

float ArtRandom::gaussian()
{
    // Four uniforms have mean 2 and variance 1/3, hence the shift and the factor of root 3.
    return (uniform() + uniform() + uniform() + uniform() - 2.0f) * 1.7320508f;
}

namespace ArtNoise
{
float lattice (int x, int y, uint32_t seed)
{
    uint32_t h = (uint32_t) x * 0x8DA6B343u ^ (uint32_t) y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (float) (h >> 8) * (1.0f / 16777216.0f);
}

float value (float x, float y, uint32_t seed)
{
    // floor, unlike a cast, keeps cells continuous below zero: -0.25 falls in cell -1 at 0.75.
    const float fx = std::floor (x), fy = std::floor (y);
    const int ix = (int) fx, iy = (int) fy;
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);

    const float a = lattice (ix, iy, seed), b = lattice (ix + 1, iy, seed);
    const float c = lattice (ix, iy + 1, seed), d = lattice (ix + 1, iy + 1, seed);
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float fractal (float x, float y, float featureSize, int octaves, uint32_t seed)
{
    float sum = 0.0f, weight = 1.0f, total = 0.0f, scale = 1.0f / featureSize;

    for (int o = 0; o < octaves; ++o)
    {
        sum += weight * value (x * scale, y * scale, seed + (uint32_t) o * 1013u);
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }

    // Weights 1, 0.5 and 0.25 sum to 1.75; dividing by the total restores the range of value.
    return sum / total;
}
}
