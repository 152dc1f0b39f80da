/*
 * Converts transforms between engine and kit layouts and reads integer properties from kit
 * objects. Matrix conversions work on a copy, so the caller's transform is unchanged.
 */
#include "physics/havok/ZKHavokUtil.h"

#include "animkit/hkQsTransform.h"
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
    // Scale goes first, while the matrix is still in the engine's layout, because the kit's
    // transform holds only rotation and translation.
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
    // Until this call out holds the kit's column-major floats in an engine type.
    out.convert4x4ColumnMajor();
    return out;
}

hkQuaternion ZKHavokUtil::rotationOf(hkTransform const& transform)
{
    // The kit's own conversion; it normalises, and gives the identity for a degenerate rotation.
    hkQsTransform split;
    split.setFromTransformNoScale(transform);
    return split.m_rotation;
}

unsigned int ZKHavokUtil::ownerGUID(hkpWorldObject const& object)
{
    // The property is read as a signed int; the cast restores GUIDs above 2147483647, so -1
    // becomes 4294967295.
    return static_cast<unsigned int>(intProperty(object, kOwningEntityProperty));
}

int ZKHavokUtil::intProperty(hkpWorldObject const& object, int key)
{
    return object.getProperty(static_cast<hkUint32>(key)).getInt();
}

hkQsTransform ZKHWorldToHavok(ZKUTransform const& transform)
{
    ZKUTransform columns = transform;
    // Unlike toKit, scale is kept here, as the result has a place for it.
    columns.convert4x4ColumnMajor();
    hkQsTransform out;
    out.set4x4ColumnMajor(columns.data());
    return out;
}
