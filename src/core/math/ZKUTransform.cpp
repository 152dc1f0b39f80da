/*
 * Builds, combines and applies 4x4 transforms that act on column vectors, with the translation in
 * column 3. The PSMTX calls handle only the upper three rows, so whatever starts from them relies
 * on row 3 being reset to 0, 0, 0, 1. The MAL calls work on all sixteen floats. Setters that
 * rebuild the rotation through makeIdentity lose the translation unless they save it first.
 */
#include "core/math/ZKUTransform.h"

#include "core/math/MALMatrix.h"
#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUQuaternion.h"
#include "core/xml/ZKUXMLNode.h"

#include "console/MTX.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ZKUTransform::ZKUTransform()
{
    makeIdentity();
}

ZKUTransform::ZKUTransform(ZKUMatrix const& m)
{
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            mM[row][col] = m(row, col);
        }
    }
}

ZKUTransform::ZKUTransform(ZKUQuaternion const& q)
{
    Quaternion const console{q.x, q.y, q.z, q.w};
    PSMTXQuat(mM, &console);
    // PSMTXQuat writes three rows only, and the array has no initial values here.
    resetRow3();
}

ZKUTransform const& ZKUTransform::identity()
{
    static ZKUTransform const sIdentity;
    return sIdentity;
}

void ZKUTransform::makeIdentity()
{
    PSMTXIdentity(mM);
    resetRow3();
}

void ZKUTransform::resetRow3()
{
    mM[3][0] = 0.0f;
    mM[3][1] = 0.0f;
    mM[3][2] = 0.0f;
    mM[3][3] = 1.0f;
}

void ZKUTransform::set(float const* position, float const* angles, float const* scale)
{
    ZKUTransform scaling;
    PSMTXScale(scaling.mM, scale[0], scale[1], scale[2]);
    ZKUTransform rotation;
    // The angles arrive as pitch, yaw, roll, while the function takes yaw first.
    MALMatrixYawPitchRoll(&rotation.mM[0][0], angles[1], angles[0], angles[2]);
    ZKUTransform translation;
    PSMTXTrans(translation.mM, position[0], position[1], position[2]);
    *this = scaling * rotation * translation;
}

void ZKUTransform::set(float angle, ZKUVector3 const& axis)
{
    makeIdentity();
    Vec const console{axis.x, axis.y, axis.z};
    // The identity set before this supplies row 3; any earlier translation is gone.
    PSMTXRotAxisRad(mM, &console, angle);
}

void ZKUTransform::rotate(float yaw, float pitch, float roll)
{
    float rotation[16];
    MALMatrixYawPitchRoll(rotation, yaw, pitch, roll);
    // The operands stand in the order they act, as in mult, so the new rotation applies before the
    // existing transform and leaves its translation alone.
    MALMatrixMultiply(&mM[0][0], rotation, &mM[0][0]);
}

void ZKUTransform::invert()
{
    // Row 3 takes no part, so the result is a true inverse only while that row is 0, 0, 0, 1.
    PSMTXInverse(mM, mM);
}

ZKUTransform ZKUTransform::operator*(ZKUTransform const& other) const
{
    ZKUTransform product;
    mult(other, product);
    return product;
}

void ZKUTransform::mult(ZKUTransform const& other, ZKUTransform& out) const
{
    // The left operand acts first: in a * b, a point goes through a and then b.
    MALMatrixMultiply(&out.mM[0][0], &mM[0][0], &other.mM[0][0]);
}

void ZKUTransform::get(float* out) const
{
    std::copy(&mM[0][0], &mM[0][0] + 16, out);
}

ZKUVector3 ZKUTransform::getTranslation() const
{
    return {mM[0][3], mM[1][3], mM[2][3]};
}

void ZKUTransform::setTranslation(ZKUVector3 const& t)
{
    setCol(3, t);
}

ZKUVector3 ZKUTransform::getRow(int row) const
{
    return {mM[row][0], mM[row][1], mM[row][2]};
}

void ZKUTransform::setRow(int row, ZKUVector3 const& v)
{
    mM[row][0] = v.x;
    mM[row][1] = v.y;
    mM[row][2] = v.z;
}

void ZKUTransform::setCol(int col, ZKUVector3 const& v)
{
    mM[0][col] = v.x;
    mM[1][col] = v.y;
    mM[2][col] = v.z;
}

void ZKUTransform::getAxisForward(ZKUVector3& out) const
{
    out = {mM[0][2], mM[1][2], mM[2][2]};
}

float ZKUTransform::getAxisForwardYaw() const
{
    // Forward +Z gives 0 and +X gives pi / 2. The result runs from -3 pi / 2 to pi / 2, so callers
    // that need [-pi, pi] must wrap it.
    return std::atan2(mM[2][2], -mM[0][2]) - std::numbers::pi_v<float> / 2.0f;
}

ZKUVector3 ZKUTransform::transformPosition(ZKUVector3 const& p) const
{
    // Row 3 is ignored; transformPositionW is the variant that also computes w, without dividing
    // by it.
    return transformDirection(p) + getTranslation();
}

ZKUVector3 ZKUTransform::transformDirection(ZKUVector3 const& d) const
{
    return {getRow(0).dot(d), getRow(1).dot(d), getRow(2).dot(d)};
}

ZKUVector4 ZKUTransform::transformPositionW(ZKUVector3 const& p) const
{
    float w[4];
    for (int row = 0; row < 4; ++row)
    {
        w[row] = getRow(row).dot(p) + mM[row][3];
    }
    return {w[0], w[1], w[2], w[3]};
}

void ZKUTransform::convert4x4ColumnMajor()
{
    for (int row = 0; row < 4; ++row)
    {
        // Starting right of the diagonal swaps each pair once; a full loop would undo the
        // transpose. Afterwards the translation sits in row 3, where getTranslation does not look.
        for (int col = row + 1; col < 4; ++col)
        {
            std::swap(mM[row][col], mM[col][row]);
        }
    }
}

void ZKUTransform::removeScale()
{
    for (int col = 0; col < 3; ++col)
    {
        // Scale acts before rotation, so it shows as the lengths of the columns: (0, 2, 0) becomes
        // (0, 1, 0). The translation in column 3 is untouched.
        ZKUVector3 axis{mM[0][col], mM[1][col], mM[2][col]};
        axis.safeNormalize();
        setCol(col, axis);
    }
}

void ZKUTransform::setOrientation(ZKUVector3 const& direction)
{
    ZKUVector3 const translation = getTranslation();
    makeIdentity();
    ZKUVector3 forward = direction;
    forward.normalize();
    ZKUVector3 right = ZKUVector3::kVectorAxisY.cross(forward);
    right.safeNormalize();
    ZKUVector3 const up = forward.cross(right);
    // The basis goes into rows, so the matrix turns direction onto +Z, the reverse of what the
    // same vectors in columns would do.
    setRow(0, right);
    setRow(1, up);
    setRow(2, forward);
    setTranslation(translation);
}

void ZKUTransform::setRotationToBillboard(ZKUVector3 const& dir, ZKUVector3 const& up,
                                          ZKUVector3 const& right)
{
    ZKUVector3 const translation = getTranslation();
    makeIdentity();
    // Used as given, without normalising: the columns are where local X, Y and Z end up, with
    // local Z pointing against dir.
    setCol(0, right);
    setCol(1, up);
    setCol(2, -dir);
    setTranslation(translation);
}

void ZKUTransform::loadXMLData(ZKUXMLNode const* node)
{
    static ZKStringToken const sNames[4][4] = {
        {"v00", "v01", "v02", "v03"},
        {"v10", "v11", "v12", "v13"},
        {"v20", "v21", "v22", "v23"},
        {"v30", "v31", "v32", "v33"},
    };
    makeIdentity();
    if (node == nullptr)
    {
        return;
    }
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            // The current element is the default, so a missing attribute keeps its identity value.
            mM[row][col] = node->getAttrFloat(sNames[row][col], mM[row][col]);
        }
    }
}
