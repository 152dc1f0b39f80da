/*
 * Compares the amount with the room left before adding, so the sum itself never wraps.
 */
#include "logic/progress/ZKASaturatingAdder.h"

#include "core/math/IZKErrorHandler.h"

#include <limits>

unsigned int ZKASaturatingAdder::add(unsigned int value, unsigned int amount)
{
    unsigned int const largest = std::numeric_limits<unsigned int>::max();
    // With 5 left below the largest value, adding 5 still fits and adding 6 stops at the cap.
    if (amount <= largest - value)
    {
        return value + amount;
    }
    if (!mReported)
    {
        mReported = true;
        mErrors.report(mReport);
    }
    return largest;
}
