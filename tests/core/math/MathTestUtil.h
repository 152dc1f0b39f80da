/*
 * Compares vectors and transforms within an absolute tolerance and returns a googletest result
 * whose failure message gives the values. A difference equal to the tolerance passes, and a
 * transform stops at its first differing element, going row by row.
 */
#pragma once
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"

#include <gtest/gtest.h>

#include <cmath>

inline testing::AssertionResult VectorNear(ZKUVector3 const& actual, ZKUVector3 const& expected,
                                           float tolerance = 1e-4f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

inline testing::AssertionResult TransformNear(ZKUTransform const& actual, ZKUTransform const& expected,
                                              float tolerance = 1e-4f)
{
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            /* The test is negated rather than written with > because comparisons with NaN are
               false: a NaN element would slip past > but is reported here. */
            if (!(std::fabs(actual(row, col) - expected(row, col)) <= tolerance))
            {
                return testing::AssertionFailure() << "element (" << row << ", " << col << ") is "
                                                   << actual(row, col) << ", expected " << expected(row, col);
            }
        }
    }
    return testing::AssertionSuccess();
}
