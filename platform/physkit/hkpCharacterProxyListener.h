#pragma once
#include "hkbase/hkVector4.h"
#include "physkit/hkpCdPoint.h"

#include <vector>

class hkpCharacterProxy;
class hkpRigidBody;

// The proxy pushing a dynamic body: the listener may change the impulse.
struct hkpCharacterObjectInteractionEvent
{
    hkVector4 m_position;
    hkVector4 m_normal;
    hkReal m_objectImpulse = 0.0f;
    hkReal m_timestep = 0.0f;
    hkReal m_projectedVelocity = 0.0f;
    hkReal m_objectMassInv = 0.0f;
    hkpRigidBody* m_body = nullptr;
};

struct hkpCharacterObjectInteractionResult
{
    hkVector4 m_objectImpulse;
    hkVector4 m_impulsePosition;
};

// Told what a character proxy meets while it moves.
class hkpCharacterProxyListener
{
public:
    virtual ~hkpCharacterProxyListener() = default;
    // A body the proxy was not touching is now in its contacts.
    virtual void contactPointAddedCallback(hkpCharacterProxy const*, hkpRootCdPoint const&) {}
    virtual void contactPointRemovedCallback(hkpCharacterProxy const*, hkpRootCdPoint const&) {}
    // The contacts the proxy is about to move against.
    virtual void processConstraintsCallback(hkpCharacterProxy const*, std::vector<hkpRootCdPoint> const&) {}
    virtual void objectInteractionCallback(hkpCharacterProxy*, hkpCharacterObjectInteractionEvent const&,
                                           hkpCharacterObjectInteractionResult&)
    {
    }
    virtual void characterInteractionCallback(hkpCharacterProxy*, hkpCharacterProxy*, hkContactPoint const&) {}
};
