/*
 * A box that fails hkpFinite's check is replaced by a default one at construction, whereas setAabb
 * keeps the old box and skips moved.
 */
#include "physkit/hkpAabbPhantom.h"

#include "physkit/hkpFinite.h"

namespace
{
bool acceptable(hkAabb const& aabb)
{
    return hkpFinite::check(aabb.m_min, "phantom box") && hkpFinite::check(aabb.m_max, "phantom box");
}
} // namespace

hkpAabbPhantom::hkpAabbPhantom(hkAabb const& aabb, hkUint32 filterInfo)
    : hkpPhantom(nullptr, filterInfo), m_aabb(acceptable(aabb) ? aabb : hkAabb{})
{
}

void hkpAabbPhantom::setAabb(hkAabb const& aabb)
{
    if (!acceptable(aabb))
        return;
    m_aabb = aabb;
    moved();
}
