#pragma once
#include "physkit/hkTransform.h"
#include "physkit/hkpConvexShape.h"

// A convex child shape carried by a transform; keeps a reference on the child.
class hkpConvexTransformShape : public hkpConvexShape
{
public:
    // A non-finite transform is reported and taken as the identity.
    hkpConvexTransformShape(hkpConvexShape const* child, hkTransform const& transform);
    ~hkpConvexTransformShape() override;

    hkpConvexShape const* getChildShape() const { return m_child; }
    hkTransform const& getTransform() const { return m_transform; }

protected:
    // The transform must be finite.
    hkpConvexTransformShape(hkpShapeType type, hkpConvexShape const* child, hkTransform const& transform);

private:
    void applyRadius() override {}

    hkpConvexShape const* m_child;
    hkTransform m_transform;
};
