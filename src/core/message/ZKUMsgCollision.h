#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUVector3.h"
#include "core/message/ZKUMessage.h"

// A contact between two bodies, sent by the physics bridge. It keeps the plain message's clone, so
// a collision made from data carries only its type.
class ZKUMsgCollision : public ZKUMessage
{
public:
    // One party of the contact; all zero when constructed.
    struct CollisionEntityData
    {
        unsigned int mBodyId = 0;
        ZKEntityHandle mEntity;
        ZKUVector3 mLinearVelocity;
        float mMass = 0.0f;
        unsigned int mSurfaceType = 0;
        unsigned int mSurfaceSound = 0;
    };

    // Both parties cleared.
    explicit ZKUMsgCollision(unsigned int typeId) : ZKUMessage(typeId) {}

    CollisionEntityData const& getFirstParty() const { return mFirst; }
    CollisionEntityData const& getSecondParty() const { return mSecond; }

private:
    CollisionEntityData mFirst;
    CollisionEntityData mSecond;
};
