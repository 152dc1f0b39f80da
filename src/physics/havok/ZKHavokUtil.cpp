#include "physics/havok/ZKHavokUtil.h"

#include "animkit/hkQuaternion.h"
#include "core/math/FloatEqual.h"
#include "core/math/ZKUTransform.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physkit/hkTransform.h"
#include "physkit/hkpWorldObject.h"

#include <cmath>

hkTransform ZKHavokUtil::toKit(ZKUTransform const& transform)
{
    ZKUTransform rigid = transform;
    rigid.removeScale();
    rigid.convert4x4ColumnMajor();
    hkTransform out;
    out.set4x4ColumnMajor(rigid.data());
    out.m_translation.w = 0.0f;
    return out;
}

ZKUTransform ZKHavokUtil::toEngine(hkTransform const& transform)
{
    ZKUTransform out;
    transform.get4x4ColumnMajor(out.data());
    out.convert4x4ColumnMajor();
    return out;
}

hkQuaternion ZKHavokUtil::rotationOf(hkTransform const& transform)
{
    hkRotation const& r = transform.getRotation();
    float const m00 = r(0, 0), m11 = r(1, 1), m22 = r(2, 2);
    float const trace = m00 + m11 + m22;
    hkQuaternion q;
    if (trace > 0.0f)
    {
        float const s = std::sqrt(trace + 1.0f) * 2.0f;
        q.m_vec = {(r(2, 1) - r(1, 2)) / s, (r(0, 2) - r(2, 0)) / s, (r(1, 0) - r(0, 1)) / s, 0.25f * s};
    }
    else if (m00 > m11 && m00 > m22)
    {
        float const s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q.m_vec = {0.25f * s, (r(0, 1) + r(1, 0)) / s, (r(0, 2) + r(2, 0)) / s, (r(2, 1) - r(1, 2)) / s};
    }
    else if (m11 > m22)
    {
        float const s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q.m_vec = {(r(0, 1) + r(1, 0)) / s, 0.25f * s, (r(1, 2) + r(2, 1)) / s, (r(0, 2) - r(2, 0)) / s};
    }
    else
    {
        float const s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q.m_vec = {(r(0, 2) + r(2, 0)) / s, (r(1, 2) + r(2, 1)) / s, 0.25f * s, (r(1, 0) - r(0, 1)) / s};
    }
    hkVector4 const& v = q.m_vec;
    if (std::fabs(v.x) < kEpsilon && std::fabs(v.y) < kEpsilon && std::fabs(v.z) < kEpsilon &&
        std::fabs(v.w) < kEpsilon)
    {
        q.setIdentity();
    }
    else
    {
        q.normalize();
    }
    return q;
}

unsigned int ZKHavokUtil::ownerGUID(hkpWorldObject const& object)
{
    return static_cast<unsigned int>(intProperty(object, kOwningEntityProperty));
}

int ZKHavokUtil::intProperty(hkpWorldObject const& object, int key)
{
    return object.getProperty(static_cast<hkUint32>(key)).getInt();
}
