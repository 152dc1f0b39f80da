#pragma once
#include "core/math/ZKUVector3.h"

// A direction of unit length. A vector too short to give a direction (kEpsilon or less) becomes
// +X, so that a unit vector is always usable.
class ZKUVectorUnit
{
public:
    ZKUVectorUnit() = default;
    explicit ZKUVectorUnit(ZKUVector3 const& v);

    operator ZKUVector3 const&() const { return mVector; }
    ZKUVector3 const& getVector() const { return mVector; }
    // Exact comparison of the components.
    bool operator==(ZKUVectorUnit const&) const = default;

private:
    ZKUVector3 mVector = ZKUVector3::kVectorAxisX;
};
