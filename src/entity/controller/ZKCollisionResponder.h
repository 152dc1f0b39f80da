#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUMsgCollision.h"
#include "logic/IZKPropertyMapOperator.h"
#include "logic/ZKSelectPropertyCopier.h"
#include "property/value/IZKPropertyMap.h"

class IZKUTimekeeper;
class ZKUTransform;

// Answers its entity's collisions: fills one response map, kept for its whole life, with the facts
// of a collision and applies the responses operator to it. Collisions come no closer than the
// blocking time and none weaker than the impact threshold is answered.
class ZKCollisionResponder
{
public:
    ZKCollisionResponder(ZKEntityHandle const& entity, ZKURefCountedPtr<IZKPropertyMapOperator> responses,
                         IZKUTimekeeper const& timekeeper, float impactThreshold, float minimumBlockingTime,
                         ZKURefCountedPtr<ZKSelectPropertyCopier> ours,
                         ZKURefCountedPtr<ZKSelectPropertyCopier> theirs);

    // Answers when the collision involves the entity, as seen from the entity's side.
    void handleCollisionResponse(ZKUMsgCollision const& message);
    void handleCollisionResponse(ZKUMsgCollision::CollisionEntityData const& ours,
                                 ZKUMsgCollision::CollisionEntityData const& theirs, float sign,
                                 ZKUMsgCollision const& message);
    // The contact frame: the normal (times sign) as second column, the contact point as translation.
    static void updateCollisionTransform(ZKUTransform& transform, float sign, ZKUMsgCollision const& message);

    ZKURefCountedPtr<IZKPropertyMap> const& getResponseMap() const { return mResponseMap; }

private:
    ZKEntityHandle mEntity;
    ZKURefCountedPtr<IZKPropertyMap> mResponseMap;
    ZKURefCountedPtr<IZKPropertyMapOperator> mResponses;
    IZKUTimekeeper const& mTimekeeper;
    float mLastResponseTime = 0.0f;
    float mMinimumBlockingTime;
    float mImpactThreshold;
    ZKURefCountedPtr<ZKSelectPropertyCopier> mOurCopier;
    ZKURefCountedPtr<ZKSelectPropertyCopier> mTheirCopier;
};
