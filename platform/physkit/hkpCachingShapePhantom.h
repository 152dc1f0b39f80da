#pragma once
#include "physkit/hkpShapePhantom.h"

// A shape phantom meant to be queried often; here its queries work as the simple phantom's do.
class hkpCachingShapePhantom : public hkpShapePhantom
{
public:
    hkpCachingShapePhantom(hkpShape const* shape, hkTransform const& transform, hkUint32 filterInfo = 0)
        : hkpShapePhantom(shape, transform, filterInfo)
    {
    }

    hkpPhantomType getType() const override { return HK_PHANTOM_CACHING_SHAPE; }
};
