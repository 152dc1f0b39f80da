#include "game/sound/QXSoundEffectsManager.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "entity/EntityFakes.h"
#include "entity/ZKEntity.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXBackdropPropertyMapMessage.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "sound/IZKSoundEmitter.h"
#include "sound/ZKSoundEmitterFactory.h"
#include "sound/ZKSoundEmitterManager.h"
#include "sound/ZKSoundMgrNull.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The environments emitters hand to the sound manager.
class EnvironmentCalls : public ZKSoundMgrNull
{
public:
    explicit EnvironmentCalls(IZKUGUIDGenerator& guids) : ZKSoundMgrNull(guids) {}
    void setEnvironmentEffect(unsigned int, ZKStringToken const& name, float value) override
    {
        calls.push_back(std::string(name.getStr().c_str()) + " " + std::to_string(value));
    }
    void turnOffEnvironmentEffects(unsigned int) override { calls.push_back("off"); }
    std::vector<std::string> calls;
};

struct StillClock : IZKUTimekeeper
{
    float getTimeSinceStartup() const override { return 0.0f; }
    float getFrameDeltaInSeconds() const override { return 0.0f; }
    void update() override {}
};

class QXSoundEffectsManagerTest : public GameAppBusTest
{
protected:
    // A spot emitter at x along the x axis, from a listener at the origin.
    IZKSoundEmitter& emitter(char const* name, float x, bool obstructed = true)
    {
        ZKURefCountedPtr<IZKPropertyMap> const data = newMap();
        data->setProperty(kTypeToken, ZKStringToken("SpotEmitter"), kAllocBucketGeneral);
        data->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
        IZKSoundEmitter* const made =
            mEmitterFactory.createEmitterFromPropertyMap(data, mSound, mEmitters, mGUIDs);
        made->setWorldPos({x, 0.0f, 0.0f});
        made->setShouldReceiveObstructionUpdates(obstructed);
        mEmitters.addEmitter(made);
        return *made;
    }
    // An entity in the world whose body the ray meets, or not; with sound data when values are given.
    void entity(bool onTheRay, std::vector<float> const& occlusionAndObstruction)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kGUIDToken, static_cast<unsigned int>(100 + mEntities.size()), kAllocBucketGeneral);
        auto* const physics = new FakePhysicsComponent;
        physics->hit = onTheRay;
        map->setProperty(kPhysicsComponentToken, ZKURefCountedPtr<IZKPhysicsComponent>(physics),
                         kAllocBucketGeneral);
        if (!occlusionAndObstruction.empty())
        {
            ZKURefCountedPtr<IZKPropertyMap> const sound = newMap();
            sound->setProperty(kSoundOcclusionToken, occlusionAndObstruction[0], kAllocBucketGeneral);
            sound->setProperty(kSoundObstructionToken, occlusionAndObstruction[1], kAllocBucketGeneral);
            map->setProperty(kSoundDataToken, sound, kAllocBucketGeneral);
        }
        mEntities.push_back(ZKURefCountedPtr<ZKEntity>(new (kAllocBucketGeneral) ZKEntity(map)));
        mBus.dispatchMessage(ZKUEntityHandleMessage(ZKAMsg::EntityAddedToWorld,
                                                    ZKEntityHandle(mEntities.back().get(), nullptr)));
    }
    static std::vector<float> values(IZKSoundEmitter& emitter)
    {
        return {emitter.getListenerObstructionValue(0), emitter.getListenerOcclusionValue(0)};
    }

    ZKUGUIDGenerator mGUIDs{0};
    EnvironmentCalls mSound{mGUIDs};
    StillClock mClock;
    ZKSoundEmitterFactory mEmitterFactory;
    ZKSoundEmitterManager mEmitters{mSound, mBus, mGUIDs, mEmitterFactory, mClock};
    std::vector<ZKURefCountedPtr<ZKEntity>> mEntities;
    QXSoundEffectsManager mEffects{mBus, mSound, mEmitters};
};
} // namespace

// The ray from the listener takes the largest occlusion and obstruction of the entities with sound
// data it meets; the emitter gets the occlusion as its obstruction and the obstruction as its
// occlusion. Entities without sound data, entities off the ray, an emitter at the listener and one
// that wants no updates leave 0; an entity leaving the world no longer counts.
TEST_F(QXSoundEffectsManagerTest, TheLoudestObstaclesOnTheRayMuffleAnEmitter)
{
    IZKSoundEmitter& far = emitter("Far", 10.0f);
    IZKSoundEmitter& here = emitter("Here", 0.0f);
    IZKSoundEmitter& deaf = emitter("Deaf", 10.0f, false);
    entity(true, {0.2f, 0.9f});
    entity(true, {0.6f, 0.1f});
    entity(true, {});
    entity(false, {0.95f, 0.95f});
    mEffects.updateSoundEffects();
    EXPECT_EQ(values(far), (std::vector<float>{0.6f, 0.9f}));
    EXPECT_EQ(values(here), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(values(deaf), (std::vector<float>{0.0f, 0.0f}));

    mBus.dispatchMessage(
        ZKUEntityHandleMessage(ZKAMsg::EntityRemovedFromWorld, ZKEntityHandle(mEntities[1].get(), nullptr)));
    mEffects.updateSoundEffects();
    EXPECT_EQ(values(far), (std::vector<float>{0.2f, 0.9f}));
}

// Passes run once more than a quarter second has gone by. A backdrop's environment reaches every
// emitter; a backdrop whose sound names none clears it, and one without sound keeps what was.
TEST_F(QXSoundEffectsManagerTest, PassesRunFourTimesASecondAndGiveTheBackdropsEnvironment)
{
    IZKSoundEmitter& brook = emitter("Brook", 5.0f);
    auto backdrop = [this](char const* environment)
    {
        ZKURefCountedPtr<IZKPropertyMap> const sound = newMap();
        if (environment != nullptr)
        {
            ZKURefCountedPtr<IZKPropertyMap> const data = newMap();
            data->setProperty(kSoundEnvironmentEffectToken, ZKStringToken(environment), kAllocBucketGeneral);
            data->setProperty(kSoundEnvironmentPowerToken, 0.5f, kAllocBucketGeneral);
            sound->setProperty(kSoundEnvironmentToken, data, kAllocBucketGeneral);
        }
        ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
        description->setProperty(kSoundToken, sound, kAllocBucketGeneral);
        mBus.dispatchMessage(
            QXBackdropPropertyMapMessage(description, ZKIdentifier(ZKStringToken("Exhibit"))));
    };
    // The frames on which a pass ran, read from the environment the emitter then hands on (it hands
    // on only a change: "off" after a frame without a pass, nothing after two).
    auto passes = [&](float seconds, int frames)
    {
        std::vector<int> ran;
        for (int frame = 1; frame <= frames; ++frame)
        {
            brook.clearEnvironmentEffects();
            mEffects.update(seconds);
            mSound.calls.clear();
            brook.sendEnvironmentEffectValuesToSoundMgr();
            if (!mSound.calls.empty() && mSound.calls != std::vector<std::string>{"off"})
                ran.push_back(frame);
        }
        return ran;
    };
    backdrop("Cave");
    EXPECT_EQ(passes(0.1f, 6), (std::vector<int>{3, 6}));
    EXPECT_EQ(mSound.calls, (std::vector<std::string>{"Cave 0.500000"}));
    EXPECT_EQ(passes(0.25f, 4), (std::vector<int>{2, 4}));

    brook.clearEnvironmentEffects();
    brook.sendEnvironmentEffectValuesToSoundMgr();
    mBus.dispatchMessage(QXBackdropPropertyMapMessage(newMap(), ZKIdentifier(ZKStringToken("Bare"))));
    mEffects.updateSoundEffects();
    brook.sendEnvironmentEffectValuesToSoundMgr();
    EXPECT_EQ(mSound.calls.back(), "Cave 0.500000") << "a backdrop without sound keeps the environment";
    backdrop(nullptr);
    mEffects.updateSoundEffects();
    brook.sendEnvironmentEffectValuesToSoundMgr();
    EXPECT_EQ(mSound.calls.back(), "off");
}
