#pragma once

#include <cstdint>

/** The engine's 32-bit xorshift generator (shifts 13, 17, 5). */
struct XorShift32
{
    uint32_t state = 1;

    uint32_t next() noexcept
    {
        auto x = state;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        state = x;
        return x;
    }

    /** A draw in 0 .. 1. */
    double unipolar() noexcept    { return (double) next() * (1.0 / 4294967296.0); }

    /** A draw in -1 .. 1 (1 excluded). */
    double bipolar() noexcept     { return (double) next() * (1.0 / 4294967296.0) * 2.0 - 1.0; }
};
