/*
 * A listener tied to one entity, whose three kit callbacks all feed one private send.
 */
#pragma once
#include "core/math/ZKEntityHandle.h"
#include "physkit/hkReferencedObject.h"
#include "physkit/hkpCharacterProxyListener.h"

class IZKEntityMgr;
class IZKUMessageHandler;
class hkpWorldObject;

// Turns what a character proxy meets into "CollisionDetected" between its entity and the other
// object's (the owning-entity property), when both entities exist.
class ZKHavokProxyListener : public hkReferencedObject, public hkpCharacterProxyListener
{
public:
    ZKHavokProxyListener(ZKEntityHandle const& owner, IZKUMessageHandler& handler, IZKEntityMgr const& entities);

    void contactPointAddedCallback(hkpCharacterProxy const* proxy, hkpRootCdPoint const& point) override;
    void objectInteractionCallback(hkpCharacterProxy* proxy, hkpCharacterObjectInteractionEvent const& event,
                                   hkpCharacterObjectInteractionResult& result) override;
    void characterInteractionCallback(hkpCharacterProxy* proxy, hkpCharacterProxy* other,
                                      hkContactPoint const& point) override;

private:
    // otherVelocity is an argument because its source differs by callback: a rigid body or another
    // proxy.
    void send(hkpCharacterProxy const& proxy, hkpWorldObject const* other, hkVector4 const& otherVelocity,
              hkVector4 const& position, hkVector4 const& normal) const;

    // Looked up again by GUID at each contact, so once the manager no longer finds the entity,
    // contacts send nothing.
    ZKEntityHandle mOwner;
    // Held by reference, as is the entity manager, so both must outlive the listener's callbacks.
    IZKUMessageHandler& mHandler;
    IZKEntityMgr const& mEntities;
};
