/*
 * Builds, combines, applies and inverts 2 x 3 affine matrices, treating the absent third row as 0,
 * 0, 1. The third column is the translation, which Prepend and Invert must carry through the 2 x 2
 * part.
 */
#include "flashkit/GTypes.h"

#include <cmath>

GMatrix2D GMatrix2D::Prepend(GMatrix2D const& other) const
{
    GMatrix2D out;
    for (int row = 0; row < 2; ++row)
    {
        out.M[row][0] = M[row][0] * other.M[0][0] + M[row][1] * other.M[1][0];
        out.M[row][1] = M[row][0] * other.M[0][1] + M[row][1] * other.M[1][1];
        // Other's move goes through this matrix first: a scale of 2 and move of 10 over a move of
        // 3 gives 2 * 3 + 10 = 16.
        out.M[row][2] = M[row][0] * other.M[0][2] + M[row][1] * other.M[1][2] + M[row][2];
    }
    return out;
}

GMatrix2D GMatrix2D::Placement(float x, float y, float scaleX, float scaleY)
{
    GMatrix2D out;
    out.M[0][0] = scaleX;
    out.M[0][2] = x;
    out.M[1][1] = scaleY;
    out.M[1][2] = y;
    return out;
}

GMatrix2D GMatrix2D::Placement(float x, float y, float scaleX, float scaleY, float degrees)
{
    if (degrees == 0.0f)
    {
        return Placement(x, y, scaleX, scaleY);
    }
    float const radians = degrees * 3.14159265f / 180.0f;
    float const c = std::cos(radians);
    float const s = std::sin(radians);
    GMatrix2D out;
    // With 90 degrees and a scaleX of 2, the point (1, 0) lands about (0, 2) from the move.
    out.M[0][0] = scaleX * c;
    out.M[0][1] = -scaleY * s;
    out.M[0][2] = x;
    out.M[1][0] = scaleX * s;
    out.M[1][1] = scaleY * c;
    out.M[1][2] = y;
    return out;
}

void GMatrix2D::Transform(float& x, float& y) const
{
    // Both results are computed before x is overwritten, because the second row needs the old x.
    float const tx = M[0][0] * x + M[0][1] * y + M[0][2];
    float const ty = M[1][0] * x + M[1][1] * y + M[1][2];
    x = tx;
    y = ty;
}

// On failure out is left untouched. It must be a different matrix from this one, whose elements
// are still read while out is filled.
bool GMatrix2D::Invert(GMatrix2D& out) const
{
    float const det = M[0][0] * M[1][1] - M[0][1] * M[1][0];
    if (det == 0.0f)
    {
        return false;
    }
    float const inv = 1.0f / det;
    out.M[0][0] = M[1][1] * inv;
    out.M[0][1] = -M[0][1] * inv;
    out.M[1][0] = -M[1][0] * inv;
    out.M[1][1] = M[0][0] * inv;
    // Uses the 2 x 2 part inverted just above: a scale of 2 with a move of 10 inverts to 0.5 and
    // -(0.5 * 10) = -5.
    out.M[0][2] = -(out.M[0][0] * M[0][2] + out.M[0][1] * M[1][2]);
    out.M[1][2] = -(out.M[1][0] * M[0][2] + out.M[1][1] * M[1][2]);
    return true;
}
