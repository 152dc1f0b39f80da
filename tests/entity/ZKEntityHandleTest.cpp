/*
 * Tests a handle that names an entity by GUID and caches the pointer it last found. While the
 * cached entity lives the handle answers from the cache; once it is gone the handle asks the
 * manager again, so an entity created anew under the same GUID is found. The manager's look-up
 * counter makes the difference visible. Further tests cover GUID 0, missing and destroyed
 * managers, assignment and copies.
 */
#include "core/math/ZKEntityHandle.h"

#include "entity/EntityTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class ZKEntityHandleTest : public EntityTest
{
protected:
    // Deletes the entity as the manager's next update does.
    void kill(IZKEntity const* entity)
    {
        // Destroying merely queues the entity; the update that follows deletes it. After this the
        // caller's raw pointer dangles and must not be dereferenced.
        mManager.destroyEntity(entity);
        mManager.update();
    }
};

TEST_F(ZKEntityHandleTest, AHandleFindsTheEntityReCreatedUnderItsGUID)
{
    IZKEntity* entity = &spawn(42);
    ZKEntityHandle handle(entity, &mManager);
    EXPECT_EQ(handle.getGUID(), 42u);
    EXPECT_EQ(handle.getConst(), entity);
    EXPECT_EQ(mManager.lookups, 0) << "a live cached entity needs no look-up";

    kill(entity);
    EXPECT_TRUE(handle.isNull());
    // The dead cache entry forced one look-up, which found nothing.
    EXPECT_EQ(mManager.lookups, 1);

    IZKEntity& reborn = spawn(42);
    // This check makes the second look-up and stores the result; the two checks after it use the
    // cache, so the count stays at 2.
    EXPECT_TRUE(handle.isValid());
    EXPECT_EQ(handle.operator->(), &reborn);
    EXPECT_EQ(handle.getConst(), &reborn);
    EXPECT_EQ(mManager.lookups, 2) << "the found entity is cached";
}

TEST_F(ZKEntityHandleTest, GUIDZeroIsNeverValid)
{
    IZKEntity& anonymous = spawn(0);
    ZKEntityHandle handle(&anonymous, &mManager);
    // The pointer is available although the handle counts as null, so validity depends on the GUID
    // and not just on having an entity.
    EXPECT_EQ(handle.getConst(), &anonymous);
    EXPECT_FALSE(handle.isValid());
    EXPECT_TRUE(handle.isNull());

    ZKEntityHandle byGuid(0u, &mManager);
    EXPECT_EQ(byGuid.getConst(), nullptr);
    EXPECT_EQ(mManager.lookups, 0) << "GUID 0 is not looked up";

    for (ZKEntityHandle const& none : {ZKEntityHandle::Null, ZKEntityHandle()})
    {
        EXPECT_FALSE(none.isValid());
        EXPECT_TRUE(none.isNull());
        EXPECT_EQ(none.getConst(), nullptr);
    }
}

TEST_F(ZKEntityHandleTest, AHandleByGUIDResolvesOnFirstUse)
{
    ZKEntityHandle handle(7u, &mManager);
    // Asked before the entity exists. The failure must not be remembered, or the entity spawned
    // next would not be found.
    EXPECT_TRUE(handle.isNull());
    IZKEntity& entity = spawn(7);
    EXPECT_EQ(handle.getConst(), &entity);
}

TEST_F(ZKEntityHandleTest, WithoutALiveManagerADeadEntityStaysNull)
{
    IZKEntity* entity = &spawn(5);
    ZKEntityHandle noManager(entity, nullptr);
    // A second manager, separate from the fixture's, so that it can be destroyed while the handle
    // is still in use.
    auto manager = std::make_unique<TestEntityMgr>(mBus);
    ZKURefCountedPtr<ZKEntity> managed = build(6);
    manager->adopt(managed);
    manager->addEntityToWorld(*managed);
    ZKEntityHandle deadManager(managed.get(), manager.get());

    kill(entity);
    managed.release();
    manager.reset();
    EXPECT_EQ(noManager.getConst(), nullptr);
    EXPECT_EQ(deadManager.getConst(), nullptr) << "a destroyed manager is not asked";
    // The handle stores the GUID itself, so it can still be read when both entity and manager are
    // gone.
    EXPECT_EQ(deadManager.getGUID(), 6u);
}

TEST_F(ZKEntityHandleTest, AssigningAnEntityKeepsTheManager)
{
    ZKEntityHandle handle(1u, &mManager);
    IZKEntity* entity = &spawn(9);
    // Replaces GUID and cached entity but not the manager. The look-up after the kill below
    // depends on that, since the assignment names no manager.
    handle = entity;
    EXPECT_EQ(handle.getGUID(), 9u);
    EXPECT_EQ(handle.getConst(), entity);

    kill(entity);
    IZKEntity& reborn = spawn(9);
    EXPECT_EQ(handle.getConst(), &reborn);

    // The cast picks the assignment from an entity pointer. Null resets the GUID to 0 as well, so
    // the handle does not go back to entity 9.
    handle = static_cast<IZKEntity*>(nullptr);
    EXPECT_EQ(handle.getGUID(), 0u);
    EXPECT_TRUE(handle.isNull());
}

TEST_F(ZKEntityHandleTest, ACopyOutlivesItsOriginal)
{
    IZKEntity* entity = &spawn(3);
    auto original = std::make_unique<ZKEntityHandle>(entity, &mManager);
    ZKEntityHandle copy(*original);
    ZKEntityHandle assigned;
    assigned = *original;
    // Both copies must stand on their own from here, with nothing pointing back to the original.
    original.reset();
    EXPECT_EQ(copy.getConst(), entity);
    EXPECT_EQ(assigned.getConst(), entity);

    kill(entity);
    IZKEntity& reborn = spawn(3);
    // Finding the new entity needs the GUID and the manager, so this proves that the copy took
    // over both and not just the cached pointer.
    EXPECT_EQ(copy.getConst(), &reborn);
}
} // namespace
