#pragma once

#include "StructureResonator.h"

/** The structure resonator over a stretch of samples in the widest form the
    processor supports, chosen once, off the audio thread. */
namespace ResonatorKernels
{
    /** modes.processStretch (in, out, n): the same sums, in the same order. */
    using Stretch = void (*) (StructureResonator& modes, const double* in, double* out, int n);

    Stretch chooseStretch() noexcept;

    /** The portable form (StructureResonator::processStretch). */
    void stretchBaseline (StructureResonator& modes, const double* in, double* out, int n) noexcept;
}
