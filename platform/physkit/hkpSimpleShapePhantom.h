#pragma once
#include "physkit/hkpShapePhantom.h"

// A shape phantom that works its queries out afresh each time.
class hkpSimpleShapePhantom : public hkpShapePhantom
{
public:
    hkpSimpleShapePhantom(hkpShape const* shape, hkTransform const& transform, hkUint32 filterInfo = 0)
        : hkpShapePhantom(shape, transform, filterInfo)
    {
    }

    hkpPhantomType getType() const override { return HK_PHANTOM_SIMPLE_SHAPE; }
};
