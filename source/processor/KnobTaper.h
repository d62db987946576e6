#pragma once

/** Knob taper of the parameterTable rows: the middle of a control's travel
    lands on a per-row centre value, with a power curve on either side.
    Shared by the editor's knobs, the knob scale labels and mapped MIDI
    controllers. Pure functions of constant tables; any thread. */

/** The value a row's knob reaches at the middle of its travel. Row 0..41. */
double taperCentre (int row);

/** The row's value at a proportion of the knob's travel (clamped to 0..1),
    through its centre. Row 0..41; the result is in the row's own units. */
double taperFrom0to1 (int row, double proportion);
