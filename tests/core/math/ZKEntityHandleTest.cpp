/*
 * Checks a handle that remembers an entity by GUID and caches the object. While the cached entity
 * lives, the handle answers without the manager; once it is destroyed, the handle asks the manager
 * for the same GUID and caches what it finds. The fake manager counts look-ups so the tests can
 * tell the two paths apart. Entities belong to the tests, so they can be destroyed and recreated
 * under one GUID.
 */
#include "core/math/ZKEntityHandle.h"

#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
class FakeEntity : public IZKEntity
{
public:
    explicit FakeEntity(unsigned int id) : mId(id) {}
    unsigned int getId() const override { return mId; }

private:
    unsigned int mId;
};

class FakeEntityMgr : public IZKEntityMgr
{
public:
    IZKEntity* getEntityByGUID(unsigned int const& guid) const override
    {
        ++lookups;
        auto const found = entities.find(guid);
        return found != entities.end() ? found->second : nullptr;
    }

    // A new entity under guid, registered in place of any earlier one.
    std::unique_ptr<FakeEntity> spawn(unsigned int guid)
    {
        auto entity = std::make_unique<FakeEntity>(guid);
        entities[guid] = entity.get();
        return entity;
    }

    // These pointers do not own the entities. An entry dangles once its entity is destroyed, so a
    // test must clear or replace it before a handle looks that GUID up.
    std::map<unsigned int, IZKEntity*> entities;
    mutable int lookups = 0;
};

class ZKEntityHandleTest : public ::testing::Test
{
protected:
    FakeEntityMgr mManager;
};

TEST_F(ZKEntityHandleTest, AHandleFindsTheEntityReCreatedUnderItsGUID)
{
    auto entity = mManager.spawn(42);
    ZKEntityHandle handle(entity.get(), &mManager);
    EXPECT_EQ(handle.getGUID(), 42u);
    EXPECT_EQ(handle.getConst(), entity.get());
    EXPECT_EQ(mManager.lookups, 0) << "a live cached entity needs no look-up";

    entity.reset();
    // Without this the look-up below would return the destroyed entity's address.
    mManager.entities.clear();
    EXPECT_TRUE(handle.isNull());
    EXPECT_EQ(mManager.lookups, 1);

    auto reborn = mManager.spawn(42);
    // The earlier miss was not remembered as final: this call looks up again, bringing the count
    // to 2, and the calls after it use the cache.
    EXPECT_TRUE(handle.isValid());
    EXPECT_EQ(handle.operator->(), reborn.get());
    EXPECT_EQ(handle.getConst(), reborn.get());
    EXPECT_EQ(mManager.lookups, 2) << "the found entity is cached";
}

TEST_F(ZKEntityHandleTest, GUIDZeroIsNeverValid)
{
    FakeEntity anonymous(0);
    ZKEntityHandle handle(&anonymous, &mManager);
    // The pointer is still handed out, though validity goes by the GUID and is refused for 0. A
    // non-null getConst therefore does not imply isValid.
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
    EXPECT_TRUE(handle.isNull());
    auto entity = mManager.spawn(7);
    EXPECT_EQ(handle.getConst(), entity.get());
}

TEST_F(ZKEntityHandleTest, WithoutALiveManagerADeadEntityStaysNull)
{
    auto entity = mManager.spawn(5);
    ZKEntityHandle noManager(entity.get(), nullptr);
    auto manager = std::make_unique<FakeEntityMgr>();
    auto managed = manager->spawn(6);
    ZKEntityHandle deadManager(managed.get(), manager.get());

    // Entities and manager are all gone before the handles are used, so a handle has to notice
    // both deaths without touching the old objects.
    entity.reset();
    managed.reset();
    manager.reset();
    EXPECT_EQ(noManager.getConst(), nullptr);
    EXPECT_EQ(deadManager.getConst(), nullptr) << "a destroyed manager is not asked";
    EXPECT_EQ(deadManager.getGUID(), 6u);
}

TEST_F(ZKEntityHandleTest, AssigningAnEntityKeepsTheManager)
{
    ZKEntityHandle handle(1u, &mManager);
    // Made directly and not through spawn, so the manager does not know GUID 9 yet and the first
    // getConst has to use the assigned pointer.
    auto entity = std::make_unique<FakeEntity>(9);
    handle = entity.get();
    EXPECT_EQ(handle.getGUID(), 9u);
    EXPECT_EQ(handle.getConst(), entity.get());

    entity.reset();
    auto reborn = mManager.spawn(9);
    EXPECT_EQ(handle.getConst(), reborn.get());

    // The cast selects assignment from an entity pointer. A null entity resets the GUID to 0, so
    // the old entity is not looked up again.
    handle = static_cast<IZKEntity*>(nullptr);
    EXPECT_EQ(handle.getGUID(), 0u);
    EXPECT_TRUE(handle.isNull());
}

TEST_F(ZKEntityHandleTest, ACopyOutlivesItsOriginal)
{
    auto entity = mManager.spawn(3);
    auto original = std::make_unique<ZKEntityHandle>(entity.get(), &mManager);
    ZKEntityHandle copy(*original);
    ZKEntityHandle assigned;
    assigned = *original;
    // The copies must keep their own link to the entity and manager, as nothing of the original
    // remains to lean on.
    original.reset();
    EXPECT_EQ(copy.getConst(), entity.get());
    EXPECT_EQ(assigned.getConst(), entity.get());

    entity.reset();
    auto reborn = mManager.spawn(3);
    EXPECT_EQ(copy.getConst(), reborn.get());
}
} // namespace
