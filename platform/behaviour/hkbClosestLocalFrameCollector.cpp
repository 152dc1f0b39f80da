/*
 * Walks each visited body's tree of local frames and keeps the nearest one with the wanted name.
 * The best hit carries over from one visit to the next, so the result covers all bodies visited so
 * far.
 */
#include "behaviour/hkbClosestLocalFrameCollector.h"

#include "physkit/hkLocalFrame.h"
#include "physkit/hkTransform.h"
#include "physkit/hkpRigidBody.h"

#include <cmath>

hkbClosestLocalFrameCollector::hkbClosestLocalFrameCollector(char const* name, hkVector4 const& positionWS, hkReal radius)
    : m_name(name ? name : "")
    , m_positionWS(positionWS)
    , m_distance(radius)
{
}

void hkbClosestLocalFrameCollector::visit(hkpRigidBody const* body)
{
    if (body && body->getLocalFrame() && !m_name.empty())
        visitFrame(body->getLocalFrame(), body, 0);
}

void hkbClosestLocalFrameCollector::visitFrame(hkLocalFrame const* frame, hkpRigidBody const* body, int depth)
{
    // Frame trees are shallow; a deeper one is read no further.
    constexpr int kMaxDepth = 32;
    if (!frame || depth > kMaxDepth)
        return;
    // A frame without a name compares as empty and cannot match, since visit turns away an empty
    // search name.
    if (m_name == (frame->getName() ? frame->getName() : ""))
    {
        hkTransform bodyFromFrame;
        frame->getTransformToRoot(bodyFromFrame);
        hkVector4 const at = body->getTransform().transformPoint(bodyFromFrame.getTranslation());
        hkReal const dx = at.x - m_positionWS.x;
        hkReal const dy = at.y - m_positionWS.y;
        hkReal const dz = at.z - m_positionWS.z;
        hkReal const distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        // m_distance starts as the radius and shrinks with each hit. With radius 2, a frame at 1.5
        // is taken, one at 1.8 is then refused, and an equal distance replaces the earlier hit.
        if (distance <= m_distance)
        {
            m_distance = distance;
            m_frame = frame;
            m_body = body;
        }
    }
    for (int i = 0; i < frame->getNumChildFrames(); ++i)
        visitFrame(frame->getChildFrame(i), body, depth + 1);
}
