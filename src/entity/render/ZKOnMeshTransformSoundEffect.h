#pragma once
#include "core/message/ZKUMsgPlaySoundFromEntity.h"
#include "core/message/ZKUSetSoundPropertyForEntityMessage.h"
#include "core/string/ZKStringToken.h"
#include "render/model/ZKRMeshTransformModifier.h"

class IZKUMessageHandler;
class IZKUTimekeeper;

// A mesh transform modifier that sounds when its entity is squashed: every push sets the entity's
// "Collision_ImpactForce" to twice the force, and a push harder than the minimum force plays the
// event on the entity's default emitter, at most once per delay.
class ZKOnMeshTransformSoundEffect : public ZKRMeshTransformModifier
{
public:
    static constexpr float kImpactForceScale = 2.0f;

    ZKOnMeshTransformSoundEffect(IZKUMessageHandler& bus, IZKUTimekeeper const& timekeeper,
                                 ZKStringToken const& eventName, unsigned int entityGUID,
                                 float delayBetweenSounds, float minimumForceToPlay);

    void updateTransformModification(float force, ZKUVector3 const& direction) override;
    void setModificationParameters(IZKPropertyMap const&) override {}
    // The same sound for the same entity, in allocation bucket 4.
    IZKRMeshTransformModifier* clone() const override;

private:
    IZKUMessageHandler& mBus;
    IZKUTimekeeper const& mTimekeeper;
    ZKStringToken mEventName;
    unsigned int mEntityGUID;
    ZKUMsgPlaySoundFromEntity mPlay;
    ZKUSetSoundPropertyForEntityMessage mImpact;
    float mDelayBetweenSounds;
    float mMinimumForceToPlay;
    // Far enough back that the first hard push plays at once.
    float mLastSoundTime = -1000.0f;
};
