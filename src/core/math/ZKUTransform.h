#pragma once
#include "core/math/ZKUVector3.h"
#include "core/math/ZKUVector4.h"

class ZKUMatrix;
class ZKUQuaternion;
class ZKUXMLNode;

// A 4x4 float matrix stored row-major whose rows 0-2 are the console's 3x4 affine matrix (3x3
// rotation and scale, translation in column 3) and whose row 3 is (0, 0, 0, 1). Points are column
// vectors: p becomes M p. Column 2 is the forward axis, the image of +Z. The identity by default.
class ZKUTransform
{
public:
    ZKUTransform();
    explicit ZKUTransform(ZKUMatrix const& m);
    // The rotation of the quaternion, no translation.
    explicit ZKUTransform(ZKUQuaternion const& q);

    static ZKUTransform const& identity();
    void makeIdentity();

    // M = T(position) * R * S(scale): a point is scaled, then rotated, then moved. angles holds
    // (pitch about X, yaw about Y, roll about Z); R turns by roll first, then pitch, then yaw.
    void set(float const* position, float const* angles, float const* scale);
    // A rotation of angle radians about axis, no translation.
    void set(float angle, ZKUVector3 const& axis);
    // this = this * Ry(yaw) Rx(pitch) Rz(roll): the new rotation is applied before this transform.
    void rotate(float yaw, float pitch, float roll);
    // Inverts the affine part in place; row 3 is not touched. A singular transform stays unchanged.
    void invert();

    // other * this: this transform first, then other.
    ZKUTransform operator*(ZKUTransform const& other) const;
    // out = other * this (this first, then other); out may be this or other.
    void mult(ZKUTransform const& other, ZKUTransform& out) const;

    float operator()(int row, int col) const { return mM[row][col]; }
    // The 16 floats row by row.
    void get(float* out) const;
    // The sixteen elements in storage order (row by row), for readers that fill them in place.
    float* data() { return &mM[0][0]; }
    ZKUVector3 getTranslation() const;
    void setTranslation(ZKUVector3 const& t);
    // Elements 0-2 of a row.
    ZKUVector3 getRow(int row) const;
    void setRow(int row, ZKUVector3 const& v);
    // Rows 0-2 of a column.
    void setCol(int col, ZKUVector3 const& v);
    void getAxisForward(ZKUVector3& out) const;
    // Heading of the forward axis about +Y, not wrapped into [-pi, pi].
    float getAxisForwardYaw() const;

    ZKUVector3 transformPosition(ZKUVector3 const& p) const;
    // The 3x3 part only: no translation.
    ZKUVector3 transformDirection(ZKUVector3 const& d) const;
    // Each row dotted with (p, 1).
    ZKUVector4 transformPositionW(ZKUVector3 const& p) const;

    // Transposes all 16 elements.
    void convert4x4ColumnMajor();
    // Scales each column of the 3x3 part to unit length; a zero column stays zero.
    void removeScale();
    // Keeps the translation; the rotation's rows become right, up and forward of the direction, so
    // that it maps world directions into that frame. Up is +Y.
    void setOrientation(ZKUVector3 const& direction);
    // Keeps the translation; the rotation's columns become right, up and -dir.
    void setRotationToBillboard(ZKUVector3 const& dir, ZKUVector3 const& up, ZKUVector3 const& right);
    // Element (r, c) from the node's attribute "v" r c ("v00" to "v33"); a missing one (or a null
    // node) gives the identity's element.
    void loadXMLData(ZKUXMLNode const* node);

private:
    // Row 3 becomes (0, 0, 0, 1).
    void resetRow3();

    float mM[4][4];
};
