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

    // How the bodies met: an impact faster than 1 unit a second, or a slow contact whose point
    // moves with the bodies (sliding) or stands still relative to them (rolling, resting).
    enum eCollisionType : int
    {
        kCollisionImpact = 0,
        kCollisionSlowStill = 1,
        kCollisionSlowMoving = 2,
    };
    // The contact is new this step.
    static constexpr unsigned char kNewContactFlag = 0x20;
    // Sent for a character proxy.
    static constexpr unsigned char kProxyMessageFlag = 0x80;

    // Both parties cleared.
    explicit ZKUMsgCollision(unsigned int typeId) : ZKUMessage(typeId) {}

    CollisionEntityData const& getFirstParty() const { return mFirst; }
    CollisionEntityData const& getSecondParty() const { return mSecond; }
    CollisionEntityData& getFirstParty() { return mFirst; }
    CollisionEntityData& getSecondParty() { return mSecond; }
    // Where the bodies touch.
    ZKUVector3 const& getContactPoint() const { return mContactPoint; }
    // The contact normal as the first party sees it; the second party sees it negated.
    ZKUVector3 const& getNormal() const { return mNormal; }
    // The speed of the contact, never negative.
    float getImpact() const { return mImpact; }
    int getCollisionType() const { return mCollisionType; }
    void setCollisionType(int type) { mCollisionType = type; }
    int getBumpCategory() const { return mBumpCategory; }
    void setBumpCategory(int category) { mBumpCategory = category; }
    unsigned char getFlags() const { return mFlags; }
    void setFlags(unsigned char flags) { mFlags = flags; }
    // Whether one of the bodies is a trigger volume, which senses without pushing.
    bool isTrigger() const { return mIsTrigger; }
    void setContact(ZKUVector3 const& point, ZKUVector3 const& normal, float impact, bool isTrigger)
    {
        mContactPoint = point;
        mNormal = normal;
        mImpact = impact;
        mIsTrigger = isTrigger;
    }

private:
    CollisionEntityData mFirst;
    CollisionEntityData mSecond;
    ZKUVector3 mContactPoint;
    ZKUVector3 mNormal;
    float mImpact = 0.0f;
    int mCollisionType = kCollisionImpact;
    int mBumpCategory = 0;
    unsigned char mFlags = 0;
    bool mIsTrigger = false;
};
