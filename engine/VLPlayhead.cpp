/*
 * Fills the step-length table, and the pair table at twice each step, from the whole-note length;
 * an unchanged length leaves both tables as they are.
 */
#include "VLPlayhead.h"

void VLPlayhead::setWholeNoteLength (double whole) noexcept
{
    if (whole == wholeNoteLength)
        return;

    // Indexed by VLNoteLength, and each triplet is two thirds of the straight length: with a whole
    // of 88200 samples, a quarter is 22050 and a quarter triplet 14700.
    static constexpr double fractions[numNoteLengths] = { 1.0, 0.5, 1.0 / 3.0, 0.25, 1.0 / 6.0, 0.125,
                                                          1.0 / 12.0, 0.0625, 1.0 / 24.0, 0.03125, 1.0 / 48.0, 0.015625 };
    wholeNoteLength = whole;
    for (int k = 0; k < numNoteLengths; ++k)
    {
        stepLengths[k] = whole * fractions[k];
        pairLengths[k] = stepLengths[k] + stepLengths[k];
    }
}
