/*
 * Converts vectors and transforms between the kit's layout and Bullet's, by value in both
 * directions. The fourth component is not carried over: it is ignored on the way in and comes back
 * as 0.
 */
#pragma once
// Conversions between the kit's values and the simulation's. Internal to the kit: the simulation's
// headers are visible only inside platform/physkit.
#include "hkbase/hkVector4.h"
#include "physkit/hkTransform.h"

#include <LinearMath/btTransform.h>

#include <cmath>

inline btVector3 hkpToBullet(hkVector4 const& v)
{
    return {v.x, v.y, v.z};
}

inline hkVector4 hkpFromBullet(btVector3 const& v)
{
    return {v.x(), v.y(), v.z(), 0.0f};
}

inline btTransform hkpToBullet(hkTransform const& t)
{
    hkRotation const& r = t.m_rotation;
    // Bullet's constructor takes the elements row by row while the kit stores columns, so the
    // first row is the x of each column; passing whole columns in turn would give the transpose,
    // which is the inverse rotation.
    btMatrix3x3 const basis(r.m_col0.x, r.m_col1.x, r.m_col2.x, r.m_col0.y, r.m_col1.y, r.m_col2.y, r.m_col0.z,
                            r.m_col1.z, r.m_col2.z);
    return btTransform(basis, hkpToBullet(t.m_translation));
}

inline hkTransform hkpFromBullet(btTransform const& t)
{
    hkTransform out;
    btMatrix3x3 const& b = t.getBasis();
    out.m_rotation.m_col0 = hkpFromBullet(b.getColumn(0));
    out.m_rotation.m_col1 = hkpFromBullet(b.getColumn(1));
    out.m_rotation.m_col2 = hkpFromBullet(b.getColumn(2));
    out.m_translation = hkpFromBullet(t.getOrigin());
    return out;
}
