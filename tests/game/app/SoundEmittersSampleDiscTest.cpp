// The program's sound emitters on the sample disc: the toy ball's sound data played by the game's
// UI sound responder (its pick-up sound, and its bounce at a place through a one-time emitter that
// comes back to the pool when the kit reports the sound's end), its sound-emitter attachment, and a
// squash of a ball whose mesh modification sounds through that attachment. The kit's sound trace
// names what was posted.
#include "console/OS.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgPlaySoundFromEntity.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/render/ZKEntityMeshTransformModifier.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/SoundPostTrace.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/PropertyTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyVector.h"
#include "sound/IZKSoundEmitter.h"
#include "sound/IZKSoundManager.h"
#include "sound/ZKSoundEmitterManager.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class SoundEmittersSampleDiscTest : public testing::Test
{
protected:
    // Frames of both clocks, the mesh modifications, the sound manager, the emitters and the bus's queue.
    void frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            OSStandInPump();
            services->getRealTime().update();
            services->getGameTime().update();
            services->getMeshTransformModifier().update();
            services->getSoundManager()->update();
            services->getSoundEmitterManager().update();
            services->getMessageHandler().update();
        }
    }

    SoundPostTrace const trace;
    SteppedClock const stepped{33};
    SampleDiscServices start;
    std::unique_ptr<QXServiceLayer> services{std::make_unique<QXServiceLayer>(
        start.args, start.writer, start.factoryFactory, start.serviceFactory)};
};

TEST_F(SoundEmittersSampleDiscTest, TheBallsSoundsPlayFromItsDataItsEmitterAndItsSquash)
{
    ASSERT_TRUE(loadSampleExhibitSetting(*services));
    IZKEntity* const ball = sampleExhibitEntity(*services, "ToyBall");
    ASSERT_NE(ball, nullptr);
    unsigned int const guid = ball->getUnsignedInt(kGUIDToken, 0u);
    ZKSoundEmitterManager& emitters = services->getSoundEmitterManager();
    IZKUMessageHandler& bus = services->getMessageHandler();
    std::string const emitterName = "Ball-Body-" + std::to_string(guid);
    ASSERT_TRUE(emitters.isEmitterInGroup(ZKStringToken(emitterName.c_str()),
                                          ZKIdentifier(ZKStringToken(std::to_string(guid).c_str()))));
    EXPECT_TRUE(emitters.getEmitter(ZKStringToken(emitterName.c_str()))->isActive());
    frames(2);
    SoundPostTrace::posts();

    // The hand picks it up: its pick-up sound, unplaced.
    ZKURefCountedPtr<IZKPropertyMap> const cursor =
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    cursor->setProperty(kEntityToken,
                        ZKEntityHandle(ball, services->getSettingManager().getSetting()->getEntityManager()),
                        kAllocBucketGeneral);
    bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::PutEntityOnCursor, cursor));
    // Its bounce at a place, on a one-time emitter that comes back once the thud has ended.
    ZKURefCountedPtr<IZKPropertyMap> const bounce =
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    bounce->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
    bounce->setProperty(kEntitySoundDataKeyToken, kSoundNameToken, kAllocBucketGeneral);
    ZKUTransform at;
    at.setTranslation(ZKUVector3(1.0f, 0.0f, 2.0f));
    bounce->setProperty(kTransformToken, at, kAllocBucketGeneral);
    bus.dispatchMessage(ZKPropertyMapMessage(ZKUMsg::PlaySoundFromEntityData, bounce));
    EXPECT_EQ(emitters.getFreeOneTimeEmitterCount(), 49u);
    // A sound sent to the ball without an emitter's name plays on its attachment's emitter.
    bus.dispatchTargetedMessage(guid,
                                ZKUMsgPlaySoundFromEntity(ZKStringToken("Play_Toy_Bounce"), ZKStringToken()));
    EXPECT_EQ(SoundPostTrace::posts(),
              (std::vector<std::string>{"Play_Toy_PickUp", "Play_Toy_Bounce", "Play_Toy_Bounce"}));
    frames(15);
    EXPECT_EQ(emitters.getFreeOneTimeEmitterCount(), 50u) << "the thud ended within half a second";
    EXPECT_TRUE(SoundPostTrace::posts().empty());

    // A ball squashed hard, twice within a second: its modification rises past its effects' minimum
    // forces and each sounds once through the ball's own emitter, the thud by the defaults (a second
    // apart, above 1.0) and the pop by its own; an effect without a sound name makes no helper.
    ZKURefCountedPtr<IZKPropertyVector> const effects(new ZKPropertyVector);
    struct Effect
    {
        char const* sound;
        float delay;
        float minimumForce;
    };
    for (Effect const& effect : {Effect{"Play_Toy_Bounce", -1.0f, -1.0f}, Effect{"", 0.0f, 0.0f},
                                 Effect{"Play_Toy_PickUp", 5.0f, 0.5f}})
    {
        ZKURefCountedPtr<IZKPropertyMap> const squash =
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
        squash->setProperty(kMeshModificationEffectTypeToken, ZKIdentifier(ZKStringToken("SoundEffect")),
                            kAllocBucketGeneral);
        squash->setProperty(kSoundNameToken, ZKStringToken(effect.sound), kAllocBucketGeneral);
        if (effect.delay >= 0.0f)
        {
            squash->setProperty(kSoundDelayBetweenSoundsToken, effect.delay, kAllocBucketGeneral);
            squash->setProperty(kSoundMinimumForceToPlaySoundToken, effect.minimumForce, kAllocBucketGeneral);
        }
        effects->addProperty(kPropertyType_propertymap, makeValue(squash));
    }
    ZKURefCountedPtr<IZKPropertyMap> const creation =
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    creation->setProperty(kDescriptionToken, ZKStringToken("Objects/Exhibit/ToyBall.dsc"),
                          kAllocBucketGeneral);
    creation->setProperty(kPositionToken, ZKUVector3(2, 0, -3), kAllocBucketGeneral);
    creation->setProperty(kEffectsOnMeshModificationToken, effects, kAllocBucketGeneral);
    ZKEntityHandle squashed = services->getSettingManager().getSetting()->getEntityManager()->createEntity(
        creation, ZKIdentifier::sInvalidIdentifier, 0u);
    ASSERT_NE(squashed.operator->(), nullptr);
    for (int push = 0; push < 2; ++push)
    {
        services->getMeshTransformModifier().updateModificationAmount(*squashed.operator->(), 60.0f,
                                                                      ZKUVector3(0, -1, 0));
        frames(15);
    }
    // Beside the birds, which sing on their own once the exhibit has stood a second.
    std::vector<std::string> posts = SoundPostTrace::posts();
    std::erase(posts, "Play_Ambience_Chirp");
    EXPECT_EQ(posts, (std::vector<std::string>{"Play_Toy_Bounce", "Play_Toy_PickUp"}));
}

// The exhibit's backdrop places its ambience: the birds over the whole exhibit, the pond's murmur and
// the wind along the fence, one emitter of each kind.
TEST_F(SoundEmittersSampleDiscTest, TheExhibitsBackdropPlacesItsAreaSpotAndLinearEmitters)
{
    ASSERT_TRUE(loadSampleExhibitSetting(*services));
    ZKSoundEmitterManager& emitters = services->getSoundEmitterManager();
    struct Case
    {
        char const* name;
        int type;
    };
    for (Case const& c : {Case{"ExhibitBirds", 2}, Case{"PondMurmur", 0}, Case{"FenceWind", 3}})
    {
        IZKSoundEmitter const* const emitter = emitters.getEmitter(ZKStringToken(c.name));
        ASSERT_NE(emitter, nullptr) << c.name;
        EXPECT_EQ(emitter->getType(), c.type) << c.name;
    }
    unsigned long kinds[4] = {};
    for (auto const& [group, named] : emitters.getEmitters())
        if (group != ZKSoundEmitterManager::getOneTimeGroup())
            for (auto const& [name, emitter] : named)
                ++kinds[emitter->getType()];
    EXPECT_EQ(kinds[2], 1u);
    EXPECT_EQ(kinds[3], 1u);
}
} // namespace
