// The object dispenser: what it spawns where, the effect it plays, its limit, and the tool well's
// removal of what it handed out.
#include "core/math/ZKURandom.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "entity/SpawningFakes.h"
#include "game/app/registry/QXMessageTypeRegistry.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/tools/QXObjectDispenser.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"

#include <gtest/gtest.h>

#include <numbers>

#include <string>
#include <vector>

namespace
{
// Keeps the particle systems played, with where.
class ParticleLog : public ZKUListener
{
public:
    explicit ParticleLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        // Subscribing in the constructor means the log hears every effect sent on the bus from the
        // moment the fixture is built.
        bus.subscribeToMessage(ZKUMsg::ParticleTriggerAtTransformEvent, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The static cast relies on the constructor's single subscription. If this listener is
        // ever subscribed to a second message type, the type has to be checked here first.
        auto const& played = static_cast<ZKUParticleAtTransformEventMessage const&>(message);
        names.emplace_back(played.getParticleSystem().getStr().c_str());
        places.push_back(played.getTransform().getTranslation());
    }

    // Both vectors grow together in processMessage, so names[i] and places[i] describe the same
    // effect.
    std::vector<std::u16string> names;
    std::vector<ZKUVector3> places;
};

// Stamps a recognisable value on the map it is run on. The first test reads it back from a spawned
// ball to prove that the configured operator was applied.
class DispensedMarker : public IZKPropertyMapOperator
{
public:
    void operate(IZKPropertyMap& map) override { map.setProperty(kSoundNameToken, ZKStringToken("Dispensed"), kAllocBucketGeneral); }
};

class QXObjectDispenserTest : public SpawningTest
{
protected:
    QXObjectDispenserTest()
    {
        // The message types are registered before any test body dispatches
        // QXMessageTypes::ToolWellRemoveAll.
        QXMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        // The box stands away from the origin, so a ball spawned without regard to the box would
        // show up as a wrong x.
        mBox->setProperty(kTransformToken, at(10.0f, 0.0f, 0.0f), kAllocBucketGeneral);
    }

    static ZKUTransform at(float x, float y, float z)
    {
        ZKUTransform transform;
        transform.setTranslation({x, y, z});
        return transform;
    }

    // A dispenser of balls, with the keys given and the two effects unless left out.
    ZKURefCountedPtr<QXObjectDispenser> dispenser(int maxDrops, bool withEmpty = true, bool withDescriptions = true)
    {
        ZKURefCountedPtr<IZKPropertyMap> const config = newMap();
        // A negative maxDrops leaves the key out altogether, which is how the tests ask for no
        // limit. Zero is still written and means that nothing may be dispensed. The check also
        // keeps a negative number from reaching the unsigned cast.
        if (maxDrops >= 0)
        {
            config->setProperty(kMaxDropsToken, static_cast<unsigned int>(maxDrops), kAllocBucketGeneral);
        }
        if (withDescriptions)
        {
            ZKURefCountedPtr<IZKPropertyVector> const descriptions(new ZKPropertyVector(1));
            descriptions->addProperty(kPropertyType_propertymap, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                                     kAllocBucketGeneral, kind("Ball")));
            config->setProperty(kDescriptionsToken, descriptions, kAllocBucketGeneral);
        }
        config->setProperty(kOperatorToken, ZKURefCountedPtr<IZKPropertyMapOperator>(new DispensedMarker),
                            kAllocBucketGeneral);
        config->setProperty(kFullParticleSystemToken, ZKUResourceName(u"Particles/Dust.psys"), kAllocBucketGeneral);
        if (withEmpty)
        {
            config->setProperty(kEmptyParticleSystemToken, ZKUResourceName(u"Particles/GrassBits.psys"),
                                kAllocBucketGeneral);
        }
        return ZKURefCountedPtr<QXObjectDispenser>(new QXObjectDispenser(config, mBus, mRandom, mSettings, mClock));
    }

    // The dispensed entities still in the world (they are numbered from 100).
    unsigned long balls() const
    {
        unsigned long count = 0;
        // nextGUID is the first number not yet given out, so the loop stops before it. Removed
        // entities answer null and add nothing, which makes this a count of survivors and not of
        // spawns.
        for (unsigned int guid = 100; guid < mEntities.nextGUID; ++guid)
        {
            count += mEntities.getEntityByGUID(guid) != nullptr ? 1 : 0;
        }
        return count;
    }

    ZKURandom const mRandom;
    // Built with the fixture, so it is already listening when a test makes its first dispenser.
    ParticleLog mParticles{mBus};
    // Set up as a member initialiser because the constructor body already writes the box's
    // transform into it.
    ZKURefCountedPtr<IZKPropertyMap> mBox = newMap();
};

TEST_F(QXObjectDispenserTest, SpawnsUpToMaxDropsThenPlaysTheEmptyEffectAndSpawnsAgainOnceTheToolWellIsCleared)
{
    ZKURefCountedPtr<QXObjectDispenser> const box = dispenser(2);
    EXPECT_EQ(box->getOperatorType(), kPropertyType_ObjectDispenser);
    // One call more than the limit of 2: the first two calls each spawn a ball with the dust
    // effect, and the third spawns nothing and plays the empty effect instead.
    for (int i = 0; i < 3; ++i)
    {
        box->operate(*mBox);
    }
    mEntities.update();
    EXPECT_EQ(balls(), 2u);
    EXPECT_EQ(mParticles.names,
              (std::vector<std::u16string>{u"Particles/Dust.psys", u"Particles/Dust.psys", u"Particles/GrassBits.psys"}));
    // Each ball stands where the box is, without its rotation, and has been through the operator.
    IZKEntity* const ball = mEntities.getEntityByGUID(100);
    // An assertion that ends the test here, because the next lines dereference the ball.
    ASSERT_NE(ball, nullptr);
    EXPECT_FLOAT_EQ(ball->getPropertyConst<ZKUTransform>(kTransformToken).getTranslation().x, 10.0f);
    EXPECT_EQ(ball->getStringToken(kSoundNameToken, ZKStringToken()), ZKStringToken("Dispensed"));

    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ToolWellRemoveAll));
    mEntities.update();
    EXPECT_EQ(balls(), 0u);
    // The limit was used up before the clearing, so a new ball shows that the removed ones no
    // longer count against it.
    box->operate(*mBox);
    mEntities.update();
    EXPECT_EQ(balls(), 1u);
}

TEST_F(QXObjectDispenserTest, TheLaunchTransformMovesTheSpawnFromThePlaceOfDispensing)
{
    ZKURefCountedPtr<QXObjectDispenser> const box = dispenser(-1);
    ZKUTransform launch;
    // A quarter turn about y together with an offset, so that both the rotation and the
    // translation of the launch transform must be applied to get the expected place.
    launch.set(std::numbers::pi_v<float> / 2.0f, ZKUVector3(0.0f, 1.0f, 0.0f));
    launch.setTranslation({0.0f, 1.0f, 2.0f});
    mBox->setProperty(kLaunchTransformToken, launch, kAllocBucketGeneral);
    box->operate(*mBox);
    ZKUTransform expected;
    // The expected place comes from the transform's own mult. The test therefore pins down which
    // transform is applied to which, without deciding which way a quarter turn goes.
    launch.mult(at(10.0f, 0.0f, 0.0f), expected);
    ASSERT_EQ(mParticles.places.size(), 1u);
    EXPECT_NEAR(mParticles.places[0].x, expected.getTranslation().x, 1e-5f);
    EXPECT_NEAR(mParticles.places[0].y, expected.getTranslation().y, 1e-5f);
    EXPECT_NEAR(mParticles.places[0].z, expected.getTranslation().z, 1e-5f);
    // This height is known without mult: turning about y leaves the box's 0 unchanged, and the
    // launch offset adds 1.
    EXPECT_NEAR(mParticles.places[0].y, 1.0f, 1e-5f);

    // Without a limit, the tool well's clearing removes them all as well.
    box->operate(*mBox);
    // Two balls have been handed out by now, and both must go although no limit was configured.
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ToolWellRemoveAll));
    mEntities.update();
    EXPECT_EQ(balls(), 0u);
}

TEST_F(QXObjectDispenserTest, WithoutDescriptionsOrAPlaceNothingIsSpawnedAndWithoutAnEmptyEffectNothingPlays)
{
    // The limit of 2 is untouched, but with no descriptions there is nothing to spawn, and the
    // dispenser answers with the empty effect.
    ZKURefCountedPtr<QXObjectDispenser> const empty = dispenser(2, true, false);
    empty->operate(*mBox);
    EXPECT_EQ(mParticles.names, (std::vector<std::u16string>{u"Particles/GrassBits.psys"}));

    // A limit of 0 is used up from the start, and with no empty effect configured the call must
    // leave no trace at all.
    ZKURefCountedPtr<QXObjectDispenser> const quiet = dispenser(0, false);
    quiet->operate(*mBox);
    // This map has no transform. The dispenser below has descriptions, drops left and both
    // effects, so only the missing place can stop it.
    ZKURefCountedPtr<IZKPropertyMap> const nowhere = newMap();
    dispenser(2)->operate(*nowhere);
    mEntities.update();
    EXPECT_EQ(balls(), 0u);
    // The one entry is still the effect of the first dispenser; neither of the later two added
    // any.
    EXPECT_EQ(mParticles.names.size(), 1u);
}
} // namespace
