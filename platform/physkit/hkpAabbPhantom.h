#pragma once
#include "physkit/hkpPhantom.h"

// A phantom that is a box in the world.
class hkpAabbPhantom : public hkpPhantom
{
public:
    // A non-finite box is reported and taken as an empty box at the origin.
    explicit hkpAabbPhantom(hkAabb const& aabb, hkUint32 filterInfo = 0);

    hkpPhantomType getType() const override { return HK_PHANTOM_AABB; }
    void calcAabb(hkAabb& aabb) const override { aabb = m_aabb; }
    hkAabb const& getAabb() const { return m_aabb; }
    // Refused, with a report, when not finite.
    void setAabb(hkAabb const& aabb);

private:
    hkAabb m_aabb;
};
