#pragma once
// Console matrix library on Linux: the 3x4 float matrices the graphics hardware takes. A point p
// (a column vector) becomes M p; the translation is column 3; angles are radians.
#include "console/Types.h"

using Mtx = f32[3][4];
using Mtx44 = f32[4][4];

struct Vec
{
    f32 x;
    f32 y;
    f32 z;
};

struct Quaternion
{
    f32 x;
    f32 y;
    f32 z;
    f32 w;
};

void PSMTXIdentity(Mtx m);
void PSMTXScale(Mtx m, f32 x, f32 y, f32 z);
void PSMTXTrans(Mtx m, f32 x, f32 y, f32 z);
// Rotation about the axis, which need not be of unit length; a zero axis gives the identity.
void PSMTXRotAxisRad(Mtx m, Vec const* axis, f32 radians);
// Rotation of the quaternion, scaled to unit length first; a zero quaternion gives the identity.
void PSMTXQuat(Mtx m, Quaternion const* q);
// Inverse of the affine matrix; src and inv may be the same. Returns 0 and leaves inv untouched
// when src is singular, 1 otherwise.
u32 PSMTXInverse(Mtx const src, Mtx inv);
void PSMTXConcat(Mtx const a, Mtx const b, Mtx ab); // ab = a b; ab may be a or b
void PSMTXTranspose(Mtx const src, Mtx xpose);      // the 3x3 part transposed, no translation

// Projections in the graphics hardware's clip convention: a point on the near plane gets clip
// z = -w, one on the far plane z = 0.
void C_MTXFrustum(Mtx44 m, f32 top, f32 bottom, f32 left, f32 right, f32 nearZ, f32 farZ);
void C_MTXOrtho(Mtx44 m, f32 top, f32 bottom, f32 left, f32 right, f32 nearZ, f32 farZ);
// View matrix of a camera at camPos looking at target, up roughly camUp.
void C_MTXLookAt(Mtx m, Vec const* camPos, Vec const* camUp, Vec const* target);
