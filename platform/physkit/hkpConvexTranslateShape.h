#pragma once
#include "physkit/hkpConvexTransformShape.h"

// A convex child shape moved by a translation.
class hkpConvexTranslateShape : public hkpConvexTransformShape
{
public:
    // A non-finite translation is reported and taken as 0.
    hkpConvexTranslateShape(hkpConvexShape const* child, hkVector4 const& translation);

    hkVector4 const& getTranslation() const { return getTransform().m_translation; }
};
