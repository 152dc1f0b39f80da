#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class ZKUTransform;

// Where a replacement entity goes: the replaced entity's transform, moved by the replacement's
// "OffsetTransform" in the replaced entity's own frame, without rotation when "ForceIdentity".
class ZKReplacementTransformCalculator
{
public:
    void calculateReplacementTransform(ZKURefCountedPtr<IZKPropertyMap> const& replacement,
                                       ZKUTransform const& in, ZKUTransform& out) const;
};
