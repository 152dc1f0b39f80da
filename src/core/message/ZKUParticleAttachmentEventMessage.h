#pragma once
#include "core/message/ZKUMessage.h"

class ZKStringToken;
class ZKUResourceName;

// "ParticleAttachEvent": start a particle system attached to a bone of an entity. Built in place
// by its sender, it refers to the sender's bone name and resource name, which must outlive it
// and its clones. It is never made from data.
class ZKUParticleAttachmentEventMessage : public ZKUMessage
{
public:
    // Allocation bucket of clones.
    static constexpr eAllocBucket kAllocBucketParticles = static_cast<eAllocBucket>(41);

    ZKUParticleAttachmentEventMessage(unsigned int guid, ZKStringToken const& boneName,
                                      ZKUResourceName const& particleSystem, bool stoppable);

    ZKUMessage* clone() const override;
    void loadXML(ZKUXMLNode const&) override {}
    void loadFromPropertyMap(IZKPropertyMap const&) override {}

    unsigned int getGUID() const { return mGUID; }
    ZKStringToken const& getBoneName() const { return mBoneName; }
    ZKUResourceName const& getParticleSystem() const { return mParticleSystem; }
    bool isStoppable() const { return mStoppable; }

private:
    unsigned int mGUID;
    ZKStringToken const& mBoneName;
    ZKUResourceName const& mParticleSystem;
    bool mStoppable;
};
