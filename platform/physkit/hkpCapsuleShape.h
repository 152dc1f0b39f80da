#pragma once
#include "hkbase/hkVector4.h"
#include "physkit/hkpConvexShape.h"

class btCompoundShape;

// The points within the radius of the segment from vertex A to vertex B.
class hkpCapsuleShape : public hkpConvexShape
{
public:
    // Non-finite points or radius are reported and taken as 0.
    hkpCapsuleShape(hkVector4 const& vertexA, hkVector4 const& vertexB, hkReal radius);
    ~hkpCapsuleShape() override;

    hkVector4 const& getVertex(int i) const { return i == 0 ? m_vertexA : m_vertexB; }
    // Refused, with a report, when not finite.
    void setVertex(int i, hkVector4 const& vertex);

private:
    void applyRadius() override;
    void reshape();

    hkVector4 m_vertexA;
    hkVector4 m_vertexB;
};
