#pragma once
#include "hkbase/hkBaseTypes.h"
#include "hkbase/hkVector4.h"

#include <string>

class hkLocalFrame;
class hkpRigidBody;

// Finds, over the bodies it visits, the local frame of a name nearest to a point within a radius.
class hkbClosestLocalFrameCollector
{
public:
    hkbClosestLocalFrameCollector(char const* name, hkVector4 const& positionWS, hkReal radius);

    // Looks at the body's frames of the collector's name (the tree's root and its descendants).
    void visit(hkpRigidBody const* body);
    bool hasHit() const { return m_frame != nullptr; }
    hkLocalFrame const* getFrame() const { return m_frame; }
    hkpRigidBody const* getBody() const { return m_body; }
    hkReal getDistance() const { return m_distance; }

private:
    void visitFrame(hkLocalFrame const* frame, hkpRigidBody const* body, int depth);

    std::string m_name;
    hkVector4 m_positionWS;
    hkReal m_distance;
    hkLocalFrame const* m_frame = nullptr;
    hkpRigidBody const* m_body = nullptr;
};
