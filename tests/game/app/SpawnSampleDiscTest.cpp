// The exhibit's spawner on the landed sample exhibit: where the reset put the tapir, the toy
// balls spawned through the instance caps, and replacing one of them.
#include "console/OS.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "game/app/LandedExhibitTest.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/setting/IZKSetting.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"

#include <cmath>
#include <string>

namespace
{
// Builds the map a spawn request carries: which description to spawn, under which name and where.
// Height 2 and z -6 are fixed, so requests differ in place only along x. The same map serves both
// as a message's whole payload and as one entry in a replacement's list of descriptions.
ZKURefCountedPtr<IZKPropertyMap> request(char const* description, std::string const& name, float x)
{
    ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    map->setProperty(kDescriptionToken, ZKStringToken(description), kAllocBucketGeneral);
    map->setProperty(kNameToken, ZKStringToken(name.c_str()), kAllocBucketGeneral);
    ZKUTransform at;
    at.setTranslation(ZKUVector3(x, 2.0f, -6.0f));
    map->setProperty(kTransformToken, at, kAllocBucketGeneral);
    return map;
}

// Straight-line distance between the two world translations; how the entities are turned does not
// count.
float distance(IZKEntity const& a, IZKEntity const& b)
{
    ZKUVector3 const d = a.getWorldTransform().getTranslation() - b.getWorldTransform().getTranslation();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
} // namespace

// Sends requests over the game's own message handler and then lets the game settle. Tests dispatch
// first, tick next and look entities up last, because a deletion is complete only after the entity
// manager's update at the end of tick.
class SpawnSampleDiscTest : public LandedExhibitTest
{
protected:
    void dispatch(unsigned int type, ZKURefCountedPtr<IZKPropertyMap> const& map)
    {
        services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(type, map));
    }
    // The game's clock moves on a frame each time; deletions are completed.
    void tick(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            OSStandInPump();
            services.getGameTime().update();
        }
        // Runs once per call, after all the frames: tick(30) moves the clock on 30 times but
        // updates the entity manager a single time.
        services.getSettingManager().getSetting()->getEntityManager()->update();
    }
    // Looks the name up afresh at each call, so no pointer is kept across a tick that may delete
    // the entity.
    bool exists(std::string const& name) { return sampleExhibitEntity(services, name.c_str()) != nullptr; }
};

TEST_F(SpawnSampleDiscTest, TheResetPutsTheTapirAtItsGrazePointReadyToIdle)
{
    IZKEntity* const tapir = sampleExhibitEntity(services, "Animal");
    IZKEntity* const graze = sampleExhibitEntity(services, "GrazeSpawnPoint");
    ASSERT_NE(tapir, nullptr);
    ASSERT_NE(graze, nullptr);
    ZKURefCountedPtr<IZKPropertyMap> const variables = tapir->getPropertyMap(kEntityVariablesToken, nullptr);
    ASSERT_TRUE(variables);
    EXPECT_EQ(variables->getStringToken(kInitialBehaviorToken, ZKStringToken()), ZKStringToken("ToIdle"));
    // No tick follows the reset, so the tapir has to stand at the graze point by the time the
    // dispatch returns.
    services.getMessageHandler().dispatchMessage(ZKUBoolMessage(QXMessageTypes::ExhibitPlayReset, true));
    EXPECT_LT(distance(*tapir, *graze), 1e-4f);
    EXPECT_EQ(services.getReportCount(), 0u);
}

TEST_F(SpawnSampleDiscTest, FourCappedBallsLeaveTheLastThreeAndAReplacementTakesABallsPlace)
{
    for (int i = 0; i < 4; ++i)
    {
        // The balls go in a row: CappedBall0 at x 5, CappedBall1 at 6, CappedBall2 at 7 and
        // CappedBall3 at 8. With a cap of 3, the fourth request is the one that costs CappedBall0
        // its place.
        dispatch(ZKAMsg::SpawnInstanceCappedEntityWithOperators,
                 request("Objects/Exhibit/ToyBall.dsc", "CappedBall" + std::to_string(i), 5.0f + i));
        // Sets the spawns 30 frames apart on the game's clock and completes a deletion the cap has
        // caused before the next request.
        tick(30);
    }
    EXPECT_FALSE(exists("CappedBall0")) << "the inventory's default cap is 3";
    for (int i = 1; i < 4; ++i)
    {
        EXPECT_TRUE(exists("CappedBall" + std::to_string(i))) << i;
    }

    IZKEntity* const old = sampleExhibitEntity(services, "CappedBall3");
    // Copied before the replacement is sent, because the ball is gone afterwards and its pointer
    // must not be used again.
    ZKUVector3 const where = old->getWorldTransform().getTranslation();
    ZKURefCountedPtr<IZKPropertyMap> const replace(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    // The entity to replace is given by its id, not by its name.
    replace->setProperty(kGUIDToken, old->getId(), kAllocBucketGeneral);
    ZKURefCountedPtr<ZKPropertyVector> const descriptions(new ZKPropertyVector);
    // The replacement asks for x 0, while CappedBall3 was spawned at x 8. Finding the block at the
    // ball's x therefore shows that the place comes from the replaced entity and not from this
    // request.
    descriptions->addProperty(kPropertyType_propertymap,
                              ZKPropertyValueFactory::private_create_calledFromMacro(
                                  kAllocBucketGeneral, request("Objects/Exhibit/ToyBlock.dsc", "Replacement", 0.0f)));
    replace->setProperty(kDescriptionsToken, ZKURefCountedPtr<IZKPropertyVector>(descriptions), kAllocBucketGeneral);
    dispatch(ZKAMsg::ReplaceEntity, replace);
    tick(1);
    EXPECT_FALSE(exists("CappedBall3"));
    IZKEntity* const replacement = sampleExhibitEntity(services, "Replacement");
    ASSERT_NE(replacement, nullptr);
    ZKUVector3 const placed = replacement->getWorldTransform().getTranslation();
    // Only x and z are compared; the height of the block is left open.
    EXPECT_NEAR(placed.x, where.x, 1e-3f);
    EXPECT_NEAR(placed.z, where.z, 1e-3f);
    EXPECT_EQ(services.getReportCount(), 0u);
}

TEST_F(SpawnSampleDiscTest, ASpawnRequestNamingADescriptionOutsideTheDiscSpawnsNothingWithOneReport)
{
    // Counted just before the request, so the check below measures this one spawn whatever was
    // reported earlier.
    unsigned int const before = services.getReportCount();
    // The path begins in Objects like the valid names above, then climbs out of it with its parent
    // steps.
    dispatch(ZKAMsg::SpawnEntity, request("Objects/../../../etc/passwd", "Escaped", 0.0f));
    tick(1);
    EXPECT_FALSE(exists("Escaped"));
    EXPECT_EQ(services.getReportCount(), before + 1);
}
