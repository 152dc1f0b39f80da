#pragma once

// A 4x4 float matrix stored row-major. The identity by default.
class ZKUMatrix
{
public:
    constexpr ZKUMatrix()
        : mM{{1.0f, 0.0f, 0.0f, 0.0f},
             {0.0f, 1.0f, 0.0f, 0.0f},
             {0.0f, 0.0f, 1.0f, 0.0f},
             {0.0f, 0.0f, 0.0f, 1.0f}}
    {
    }
    // The elements row by row.
    constexpr ZKUMatrix(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                        float m13, float m20, float m21, float m22, float m23, float m30, float m31,
                        float m32, float m33)
        : mM{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}}
    {
    }

    static ZKUMatrix const& identity();

    float operator()(int row, int col) const { return mM[row][col]; }
    // this = m * this: m applied after this matrix.
    ZKUMatrix& operator*=(ZKUMatrix const& m);

private:
    float mM[4][4];
};
