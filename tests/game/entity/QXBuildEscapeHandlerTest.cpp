// Animals and objects under a new build item, over the contained-entities selection of the physics
// bridge and the setting's teleporter: who is taken away, who goes to which escape point, and the
// agents sent back to the backdrop.
#include "game/entity/QXBuildEscapeHandler.h"
#include "ai/JVRMessageTypeRegistry.h"
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "entity/gameplay/ZKEntityTeleporter.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXAnimalEscapePointMatch.h"
#include "game/entity/QXEscapePoint.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "physics/PhysicsTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "support/NullResourceManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The event names of the "EntityBuiltOn" sent to each animal, by GUID.
class BuiltOnLog final : public ZKUListener
{
public:
    BuiltOnLog(IZKUMessageHandler& bus, std::vector<unsigned int> guids)
        : ZKUListener(bus), mGUIDs(std::move(guids))
    {
        for (unsigned int const guid : mGUIDs)
        {
            bus.subscribeToTargetedMessage(guid, JVRMsg::EntityBuiltOn, this);
        }
    }
    ~BuiltOnLog() override
    {
        for (unsigned int const guid : mGUIDs)
        {
            getMessageHandler().unsubscribeToTargetedMessage(guid, JVRMsg::EntityBuiltOn, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        events.emplace_back(static_cast<ZKUStringTokenMessage const&>(message).getValue().getStr().c_str());
    }

    std::vector<std::string> events;

private:
    std::vector<unsigned int> mGUIDs;
};

ZKUTransform escapeTransform(float x, float z)
{
    ZKUTransform transform;
    transform.setTranslation({x, 0.0f, z});
    return transform;
}

class QXBuildEscapeHandlerTest : public PhysicsTest
{
protected:
    QXBuildEscapeHandlerTest()
    {
        JVRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
    }

    // Escape points at the places given, each with its event name.
    void addEscapePoints(IZKEntity& entity, std::vector<std::pair<ZKUTransform, char const*>> const& points)
    {
        ZKURefCountedPtr<IZKPropertyMap> const list = newMap();
        ZKURefCountedPtr<IZKPropertyVector> const vector(new ZKPropertyVector);
        for (auto const& [transform, event] : points)
        {
            ZKURefCountedPtr<IZKPropertyMap> const point =
                ZKAPropertyMapList::appendNewMap(*vector, kAllocBucketGeneral, kAllocBucketGeneral);
            point->setProperty(kTransformToken, transform, kAllocBucketGeneral);
            point->setProperty(kEventNameToken, ZKStringToken(event), kAllocBucketGeneral);
        }
        list->setProperty(kEscapePointsToken, vector, kAllocBucketGeneral);
        entity.setProperty(kEscapePointsListToken, list, kAllocBucketGeneral);
    }

    // A 10 by 10 item at the origin, and a backdrop with two points east of it.
    IZKEntity& item(unsigned int guid = 1)
    {
        return placeWithBox(guid, "Rock", {}, {5.0f, 1.0f, 5.0f, 0.0f}, false);
    }
    void backdrop()
    {
        addEscapePoints(spawn(50, "backdrop"),
                        {{escapeTransform(8.0f, 0.0f), "Hop"}, {escapeTransform(8.0f, 4.0f), ""}});
    }
    IZKEntity& animal(unsigned int guid, float x, float z)
    {
        IZKEntity& entity = placeWithBox(guid, "Animal", {x, 0.0f, z}, {0.5f, 0.5f, 0.5f, 0.0f}, true);
        entity.setProperty(kAnimalFlagToken, true, kAllocBucketGeneral);
        return entity;
    }
    std::unique_ptr<QXBuildEscapeHandler> handler(std::size_t capacity = 5)
    {
        return std::make_unique<QXBuildEscapeHandler>(mTeleporter, mBus, mManager, capacity, mReports);
    }
    void built(IZKEntity& entity)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kEntityHandleToken, ZKEntityHandle(&entity, &mManager), kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(JVRMsg::EntityBuilt, map));
    }

    NullResourceManager mResources;
    ZKEntityTeleporter mTeleporter{mBus, mManager, mResources};
};

void expectStandingAt(IZKEntity const& entity, float x, float z)
{
    EXPECT_NEAR(entity.getWorldTranslation().x, x, 1e-5f) << entity.getId();
    EXPECT_NEAR(entity.getWorldTranslation().z, z, 1e-5f) << entity.getId();
}
} // namespace

// The item's own point and the backdrop's two: both animals want the item's point at (4, 0); the one
// nearer it gets it and the other its next nearest, the backdrop's (8, 0). Each is told its point's
// event and marked as teleported. The ball inside is taken away; what stands outside the item, or is
// not portable, stays.
TEST_F(QXBuildEscapeHandlerTest, TheNearerAnimalTakesTheContestedPointAndObjectsInsideAreTakenAway)
{
    backdrop();
    IZKEntity& rock = item();
    addEscapePoints(rock, {{escapeTransform(4.0f, 0.0f), "Jump"}});
    std::unique_ptr<QXBuildEscapeHandler> const escape = handler();
    IZKEntity& far = animal(10, -3.0f, 0.0f);
    IZKEntity& near = animal(11, 2.0f, 0.0f);
    IZKEntity& outside = animal(12, 20.0f, 0.0f);
    placeWithBox(20, "Ball", {1.0f, 0.0f, 1.0f}, {0.2f, 0.2f, 0.2f, 0.0f}, true);
    placeWithBox(21, "Bowl", {-1.0f, 0.0f, 1.0f}, {0.2f, 0.2f, 0.2f, 0.0f}, false);
    BuiltOnLog const told(mBus, {10, 11, 12});

    built(rock);
    expectStandingAt(near, 4.0f, 0.0f);
    expectStandingAt(far, 8.0f, 0.0f);
    expectStandingAt(outside, 20.0f, 0.0f);
    EXPECT_EQ(told.events, (std::vector<std::string>{"Jump", "Hop"}));
    EXPECT_TRUE(near.getBool(kJustTeleportedToken, false));
    EXPECT_FALSE(outside.getBool(kJustTeleportedToken, false));
    mManager.update();
    EXPECT_EQ(mManager.getEntityByGUID(20), nullptr);
    EXPECT_NE(mManager.getEntityByGUID(21), nullptr);
    EXPECT_EQ(escape->getPermanentPoints().size(), 2u);
    EXPECT_TRUE(mReports.reports.empty());
}

// "NoBuildEscape" leaves everything inside where it is; an item built after it escapes as usual.
TEST_F(QXBuildEscapeHandlerTest, AnItemWithoutEscapeLeavesEverythingInside)
{
    backdrop();
    IZKEntity& rock = item();
    rock.setProperty(kNoBuildEscapeToken, true, kAllocBucketGeneral);
    std::unique_ptr<QXBuildEscapeHandler> const escape = handler();
    IZKEntity& inside = animal(10, 1.0f, 1.0f);
    placeWithBox(20, "Ball", {0.0f, 0.0f, 0.0f}, {0.2f, 0.2f, 0.2f, 0.0f}, true);

    built(rock);
    mManager.update();
    expectStandingAt(inside, 1.0f, 1.0f);
    EXPECT_NE(mManager.getEntityByGUID(20), nullptr);

    built(item(2));
    expectStandingAt(inside, 8.0f, 0.0f);
}

// Without a backdrop the only point is the item's: the animal nearer it gets it, the other, with no
// point left, goes to the identity transform with no event. Beyond the capacity (two here) an animal
// stays where it is, and the item is reported once.
TEST_F(QXBuildEscapeHandlerTest, AnimalsWithoutAFreePointGoToTheOriginAndThoseBeyondTheCapacityStay)
{
    IZKEntity& rock = item();
    addEscapePoints(rock, {{escapeTransform(4.0f, 4.0f), "Jump"}});
    std::unique_ptr<QXBuildEscapeHandler> const escape = handler(2);
    IZKEntity& first = animal(10, -2.0f, -2.0f);
    IZKEntity& second = animal(11, 3.0f, 3.0f);
    IZKEntity& third = animal(12, -1.0f, 2.0f);
    BuiltOnLog const told(mBus, {10, 11, 12});

    built(rock);
    expectStandingAt(second, 4.0f, 4.0f);
    expectStandingAt(first, 0.0f, 0.0f);
    expectStandingAt(third, -1.0f, 2.0f);
    EXPECT_EQ(told.events, (std::vector<std::string>{"Jump", ""}));
    EXPECT_EQ(mReports.reports,
              (std::vector<std::string>{"Build escape: Rock was built over 1 more animals than can "
                                        "be moved; they stay where they are."}));
}

// "TeleportAgent" puts the agent on the backdrop's first point; without a backdrop, or for an agent
// that is gone, nothing moves.
TEST_F(QXBuildEscapeHandlerTest, AgentsAreSentToTheBackdropsFirstPoint)
{
    IZKEntity& lost = animal(10, 30.0f, -30.0f);
    auto const teleportAgent = [&](unsigned int guid)
    { mBus.dispatchMessage(ZKUGUIDMessage(ZKUMsg::TeleportAgent, guid)); };
    {
        std::unique_ptr<QXBuildEscapeHandler> const none = handler();
        teleportAgent(10);
        expectStandingAt(lost, 30.0f, -30.0f);
    }
    backdrop();
    std::unique_ptr<QXBuildEscapeHandler> const escape = handler();
    teleportAgent(99);
    teleportAgent(10);
    expectStandingAt(lost, 8.0f, 0.0f);
}

// A match keeps its nearest points, one as near as another after it, and drops the farthest from a
// full list; taking a point away makes the next the best.
TEST_F(QXBuildEscapeHandlerTest, AMatchKeepsItsNearestPointsInOrderOfDistance)
{
    IZKEntity& tapir = animal(10, 0.0f, 0.0f);
    QXEscapePoint const points[] = {{0, escapeTransform(3.0f, 0.0f), ZKStringToken("C")},
                                    {1, escapeTransform(1.0f, 0.0f), ZKStringToken("A")},
                                    {2, escapeTransform(0.0f, 1.0f), ZKStringToken("B")},
                                    {3, escapeTransform(5.0f, 0.0f), ZKStringToken("D")},
                                    {4, escapeTransform(2.0f, 0.0f), ZKStringToken("E")}};
    QXAnimalEscapePointMatch match(3);
    match.setAnimal(ZKEntityHandle(&tapir, &mManager));
    for (QXEscapePoint const& point : points)
    {
        match.addEscapePoint(point);
    }
    std::vector<std::pair<int, float>> order;
    for (; match.getBestId() != QXAnimalEscapePointMatch::kInvalidId;
         match.removeEscapePoint(match.getBestId()))
    {
        order.emplace_back(match.getBestId(), match.getBestDistanceSqr());
    }
    EXPECT_EQ(order, (std::vector<std::pair<int, float>>{{1, 1.0f}, {2, 1.0f}, {4, 4.0f}}));
    EXPECT_EQ(match.getBestDistanceSqr(), std::numeric_limits<float>::max());
    EXPECT_EQ(&match.getBestTransform(), &ZKUTransform::identity());
    EXPECT_TRUE(match.getBestEventName().empty());
}
