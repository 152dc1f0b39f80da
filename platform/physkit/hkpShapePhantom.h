#pragma once
#include "physkit/hkpPhantom.h"

class hkpCdBodyPairCollector;
class hkpCdPointCollector;
struct hkpCollisionInput;

// A phantom that is a shape at a transform; it asks the world which bodies it touches.
class hkpShapePhantom : public hkpPhantom
{
public:
    // Kept from the last move while no shape has changed since.
    void calcAabb(hkAabb& aabb) const override;

    hkTransform const& getTransform() const { return m_transform; }
    // Refused, with a report, when not finite.
    void setTransform(hkTransform const& transform);
    void setPosition(hkVector4 const& position);
    // The phantom takes a reference on the new shape and drops the one on the old.
    void setShape(hkpShape const* shape);

    // Bodies within the input's tolerance (the world's without one), closest first per body.
    void getClosestPoints(hkpCdPointCollector& collector, hkpCollisionInput const* input = nullptr) const;
    // Bodies that penetrate the phantom's shape.
    void getPenetrations(hkpCdBodyPairCollector& collector, hkpCollisionInput const* input = nullptr) const;

protected:
    // A non-finite transform is reported and taken as the identity.
    hkpShapePhantom(hkpShape const* shape, hkTransform const& transform, hkUint32 filterInfo);

private:
    void computeAabb(hkAabb& aabb) const;
    void refreshAabb();

    hkAabb m_aabb;
    hkUint32 m_aabbRevision = 0;
};
