/*
 * Builds and combines row-major 4x4 matrices. Both functions assemble the result in a local array
 * and copy it out at the end.
 */
#include "core/math/MALMatrix.h"

#include <algorithm>
#include <cmath>

void MALMatrixMultiply(float* out, float const* a, float const* b)
{
    // Writing straight to out would overwrite elements still to be read when out is a or b.
    float product[16];
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            float sum = 0.0f;
            for (int j = 0; j < 4; ++j)
            {
                sum += b[r * 4 + j] * a[j * 4 + c];
            }
            product[r * 4 + c] = sum;
        }
    }
    std::copy(product, product + 16, out);
}

void MALMatrixYawPitchRoll(float* m, float yaw, float pitch, float roll)
{
    float const cy = std::cos(yaw);
    float const sy = std::sin(yaw);
    float const cp = std::cos(pitch);
    float const sp = std::sin(pitch);
    float const cr = std::cos(roll);
    float const sr = std::sin(roll);
    // The three rotations multiplied out. With yaw at 90 degrees and no pitch or roll, column 2 is
    // (1, 0, 0), so +Z turns to +X.
    float const rows[4][4] = {{cy * cr + sy * sp * sr, sy * sp * cr - cy * sr, sy * cp, 0.0f},
                              {cp * sr, cp * cr, -sp, 0.0f},
                              {cy * sp * sr - sy * cr, sy * sr + cy * sp * cr, cy * cp, 0.0f},
                              {0.0f, 0.0f, 0.0f, 1.0f}};
    std::copy(&rows[0][0], &rows[0][0] + 16, m);
}
