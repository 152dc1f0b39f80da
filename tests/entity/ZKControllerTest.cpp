/*
 * Tests two things a controller relies on: its subscriptions end with its life, and state kept
 * through stored-state objects belongs to the entity it is read from. The first test sends
 * broadcast and targeted messages through the bus to a counting controller before and after its
 * deletion. The second reads and writes values through references into an entity's own properties.
 */
#include "entity/ZKController.h"

#include "entity/EntityTestSupport.h"
#include "logic/ZKStoredPropertyMapState.h"

#include <memory>

namespace
{
constexpr unsigned int kAnyTarget = 900;
constexpr unsigned int kToEntity = 901;

// Counts the messages it hears of one type sent to anyone and one sent to its entity.
class CountingController final : public ZKController
{
public:
    // `heard` is held by reference, so the count can still be read after the controller is
    // deleted; the variable must therefore outlive the controller.
    CountingController(IZKUMessageHandler& handler, unsigned int id, unsigned int entityGUID, int& heard)
        : ZKController(handler, id), mHeard(heard)
    {
        // One subscription of each kind, because a deleted controller has to be taken out of both
        // the broadcast and the targeted lists.
        handler.subscribeToMessage(kAnyTarget, &getListener());
        handler.subscribeToTargetedMessage(entityGUID, kToEntity, &getListener());
    }
    void processMessage(ZKUMessage const&) override { ++mHeard; }
    void update() override {}

private:
    int& mHeard;
};

using ZKControllerTest = EntityTest;

TEST_F(ZKControllerTest, ADeletedControllerHearsNothing)
{
    int heard = 0;
    auto controller = std::make_unique<CountingController>(mBus, 77, 5, heard);
    EXPECT_EQ(controller->getId(), 77u);
    mBus.dispatchMessage(ZKUMessage(kAnyTarget));
    mBus.dispatchTargetedMessage(5, ZKUMessage(kToEntity));
    // One broadcast plus one message aimed at entity 5 make two.
    EXPECT_EQ(heard, 2);

    // Another controller keeps the buckets alive, so the deleted one must leave them itself.
    int otherHeard = 0;
    CountingController const other(mBus, 78, 5, otherHeard);
    controller.reset();
    mBus.dispatchMessage(ZKUMessage(kAnyTarget));
    mBus.dispatchTargetedMessage(5, ZKUMessage(kToEntity));
    // Still two: the second pair of messages reached `other` alone, which now stands at two
    // itself.
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(otherHeard, 2);
}

TEST_F(ZKControllerTest, StoredStateLivesInTheEntity)
{
    IZKEntity& entity = spawn(5, "Ball");
    // The first argument keeps the two states apart within one entity, the second is the value
    // read before anything is stored: 3 here, false below.
    ZKStoredPropertyMapState<int> const count(1, 3);
    ZKStoredPropertyMapState<bool> const served(2, false);
    // Creating the state objects writes nothing to the entity; the map under this key appears with
    // the first `getStoredValue`.
    EXPECT_EQ(static_cast<IZKPropertyMap const&>(entity)[kGUIDMapToken].getBaseValue(), nullptr);

    int& stored = count.getStoredValue(entity);
    EXPECT_EQ(stored, 3);
    EXPECT_NE(static_cast<IZKPropertyMap const&>(entity)[kGUIDMapToken].getBaseValue(), nullptr);
    stored = 8;
    // A second call returns the same address, so it finds the stored value and does not write the
    // default over the 8.
    EXPECT_EQ(&count.getStoredValue(entity), &stored);
    EXPECT_EQ(count.getStoredValue(entity), 8);

    EXPECT_FALSE(served.getStoredValue(entity));
    served.getStoredValue(entity) = true;
    EXPECT_TRUE(served.getStoredValue(entity));
    EXPECT_EQ(count.getStoredValue(entity), 8);
    // A second entity starts from the default 3, which shows that the 8 is not held in `count`
    // itself.
    EXPECT_EQ(count.getStoredValue(spawn(6, "Other")), 3);
}
} // namespace
