/*
 * Stands in for what an effect controller works with, so a test can set the surroundings and read
 * back what was asked of them. A test sets the ray cast's hit, moves the clock with advance, and
 * then looks at the recorded ray or at the names that MessageLog gathered from the bus. The
 * fixture owns the clock, the timekeeper and the id source that controllers are built with.
 */
#pragma once
// Pieces of the effect controller tests: a ray cast that answers set hits, a sound attachment
// whose emitter logs its switches, and the bus with the game's message types.
#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/message/ZKUMsgPlaySoundFromEntity.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "entity/EntityTestSupport.h"
#include "entity/particle/ParticleFakes.h"
#include "game/app/registry/QXMessageTypeRegistry.h"
#include "game/entity/GameEntityTestSupport.h"
#include "physics/IZKWorldRayCast.h"
#include "sound/IZKSoundEmitterEntityAttachment.h"
#include "sound/ZKSoundEmitterBase.h"
#include "sound/EmitterSoundLog.h"
#include "support/RecordingErrorHandler.h"

#include <optional>

class SetHitRayCast : public IZKWorldRayCast
{
public:
    bool castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to,
                 ZKRayPickOutput& out) const override
    {
        // Recorded before the answer is chosen, so a miss counts as a cast too.
        ++casts;
        lastLayer = layer;
        lastFrom = from;
        lastTo = to;
        // On a miss the caller's output stays untouched, and the return value alone tells.
        if (hit)
        {
            out = *hit;
        }
        return hit.has_value();
    }
    // The other two forms find nothing and are not counted in casts, so a test of them would see
    // no trace here.
    bool castRay(eZKCollisionLayer, ZKUVector3 const&, ZKUVector3 const&, Hits*) const override { return false; }
    bool castRay(eZKCollisionLayer, ZKUVector3 const&, ZKUVector3 const&, float&, ZKUVector3&) const override
    {
        return false;
    }

    // Empty means that the ray misses; a value is copied out on each cast until the test changes
    // it.
    std::optional<ZKRayPickOutput> hit;
    // Mutable because castRay is const but has to leave its record.
    mutable int casts = 0;
    mutable eZKCollisionLayer lastLayer = kCollisionLayerNoInteractions;
    mutable ZKUVector3 lastFrom;
    mutable ZKUVector3 lastTo;
};

class LoggingSoundEmitter : public ZKSoundEmitterBase
{
public:
    using ZKSoundEmitterBase::ZKSoundEmitterBase;
    // Does nothing, so time passing does not change the emitter by itself.
    void update(float) override {}
    int getType() const override { return 0; }
};

// A sound attachment on an entity, playing through an emitter of its own.
class EmitterAttachment : public IZKSoundEmitterEntityAttachment
{
public:
    // Keeps a reference to the entity, which must outlive the attachment.
    EmitterAttachment(IZKSoundManager& sound, IZKEntity const& entity) : mEmitter(sound, 7), mEntity(entity) {}

    void update() override {}
    ZKStringToken const& getAttachmentName() const override { return mName; }
    IZKEntity const* getEntity() const override { return &mEntity; }
    IZKSoundEmitter* getEmitter() const override { return &mEmitter; }

private:
    ZKStringToken mName{"Body"};
    // Mutable because getEmitter is const yet hands out an emitter that can be changed.
    mutable LoggingSoundEmitter mEmitter;
    IZKEntity const& mEntity;
};

// The sounds asked of one entity and the particle effects fired anywhere, by name.
class MessageLog : public ZKUListener
{
public:
    MessageLog(IZKUMessageHandler& bus, unsigned int guid) : ZKUListener(bus)
    {
        // Sounds are heard for this one id, while particle triggers are sent without a target and
        // are heard from anyone.
        bus.subscribeToTargetedMessage(guid, ZKUMsg::PlaySoundFromEntity, this);
        bus.subscribeToMessage(ZKUMsg::ParticleTriggerAtTransformEvent, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // Both kinds of message arrive here, so the type is tested at run time; others are passed
        // over.
        if (auto const* sound = dynamic_cast<ZKUMsgPlaySoundFromEntity const*>(&message))
        {
            sounds.push_back(sound->getSoundEvent().getStr().c_str());
        }
        else if (auto const* particle = dynamic_cast<ZKUParticleAtTransformEventMessage const*>(&message))
        {
            std::string name;
            for (char16_t const* c = particle->getParticleSystem().getStr().c_str(); *c != u'\0'; ++c)
            {
                // Keeps the low part of each 16-bit character, which is right for plain ASCII
                // names.
                name += static_cast<char>(*c);
            }
            particles.push_back(name);
        }
    }

    std::vector<std::string> sounds;
    std::vector<std::string> particles;
};

class SequentialGUIDs : public IZKUGUIDGenerator
{
public:
    // Counts up before returning, so the first id is 1001 and a test can foretell the ids.
    unsigned int generateID() override { return ++mNext; }

private:
    unsigned int mNext = 1000;
};

class EffectControllerTest : public EntityTest
{
protected:
    EffectControllerTest()
    {
        // Registers with the shared type manager before any test body runs, so the game's own
        // messages are known on the bus.
        QXMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
    }
    // Moves the game clock on by ms and starts a frame.
    void advance(unsigned int ms)
    {
        // The clock moves first, because the timekeeper reads it during its update.
        mClock.now += ms;
        mTime.update();
    }

    GameEntityClock mClock;
    // Built from mClock, which must therefore be declared before it.
    ZKUTimekeeper mTime{mClock, 0};
    ParticleResources mResources;
    ParticleAnnouncements mAnnounced{mBus};
    RecordingErrorHandler mErrors;
    SequentialGUIDs mGUIDs;
};
