#pragma once
#include "hkbase/hkVector4.h"

// A point of contact: the position, and the normal pointing from body B to body A; the distance
// between the surfaces is negative inside a penetration.
class hkContactPoint
{
public:
    hkVector4 const& getPosition() const { return m_position; }
    hkVector4 const& getNormal() const { return m_separatingNormal; }
    hkReal getDistance() const { return m_separatingNormal.w; }

    void setPosition(hkVector4 const& position) { m_position = position; }
    void setNormalAndDistance(hkVector4 const& normal, hkReal distance)
    {
        m_separatingNormal = {normal.x, normal.y, normal.z, distance};
    }
    void flip() { m_separatingNormal = {-m_separatingNormal.x, -m_separatingNormal.y, -m_separatingNormal.z, getDistance()}; }

private:
    hkVector4 m_position;
    hkVector4 m_separatingNormal;
};
