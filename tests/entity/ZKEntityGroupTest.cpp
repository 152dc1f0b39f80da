/*
 * Tests the entity groups: vector groups that hold members themselves and redirect groups that
 * forward to sub-groups. It covers walking, the various searches, removal while an operator runs,
 * removal by a deletion message on the bus, and visiting the saved property maps. Walking uses a
 * position kept inside the group, so `getFirstEntity` has to come before `getNextEntity`. Most
 * tests share two entities that are built but not added to the manager's world.
 */
#include "entity/EntityTestSupport.h"

#include "core/string/ZKUnicodeStringToken.h"
#include "entity/ZKEntityWithPropertyOperator.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/IZKPropertyVisitor.h"

#include <gtest/gtest.h>

namespace
{
class ZKEntityGroupTest : public EntityTest
{
protected:
    // Collects the ids in walking order, duplicates included. The group itself remembers where the
    // walk stands, so two walks over one group must not be interleaved.
    static std::vector<unsigned int> walk(IZKEntityGroup& group)
    {
        std::vector<unsigned int> ids;
        for (IZKEntity* e = group.getFirstEntity(); e != nullptr; e = group.getNextEntity())
        {
            ids.push_back(e->getId());
        }
        return ids;
    }

    ZKURefCountedPtr<ZKEntity> mA = build(1, "A");
    ZKURefCountedPtr<ZKEntity> mB = build(2, "B");
};

TEST_F(ZKEntityGroupTest, AVectorGroupKeepsDuplicatesButFindsAGUIDOnce)
{
    ZKEntityVectorGroup group(mBus);
    group.addEntityToGroup(mA.get());
    // A duplicate is accepted: the list then holds the entity twice, while the search by GUID has
    // a single answer.
    group.addEntityToGroup(mA.get());
    EXPECT_EQ(walk(group), (std::vector<unsigned int>{1, 1}));
    EXPECT_EQ(group.getNumEntities(), 2u);
    EXPECT_EQ(group.getEntityByGUID(1), mA.get());

    group.removeEntityFromGroup(mA.get());
    // One removal takes out one of the two occurrences, not both.
    EXPECT_EQ(group.getNumEntities(), 1u);
    // The entity is still in the list once, but the search by GUID no longer finds it. The two are
    // kept separately, so a member added twice and removed once can be walked to but not looked
    // up.
    EXPECT_EQ(group.getEntityByGUID(1), nullptr);
}

TEST_F(ZKEntityGroupTest, AVectorGroupFindsMembersByNameDescriptionAndBody)
{
    ZKEntityVectorGroup group(mBus);
    mB->setProperty(kDescriptionNameToken, ZKUnicodeString(u"Toys/Ball"), kAllocBucketGeneral);
    // Both entities claim body 77 and `mA` is added first, so a search that ignored the proxy flag
    // would return `mA`.
    physicsOf(*mA).bodies = {77};
    physicsOf(*mA).characterProxy = true;
    physicsOf(*mB).bodies = {77};
    group.addEntityToGroup(mA.get());
    group.addEntityToGroup(mB.get());

    EXPECT_EQ(group.getEntity(ZKStringToken("B")), mB.get());
    EXPECT_EQ(group.getEntity(ZKStringToken("C")), nullptr);
    EXPECT_EQ(group.getEntityWithDescription(ZKUnicodeStringToken(u"Toys/Ball")), mB.get());
    EXPECT_EQ(group.getEntityWithRigidBody(77), mB.get()) << "a character proxy's bodies do not count";
    EXPECT_EQ(group.getEntityWithRigidBody(78), nullptr);
    // Removal by GUID needs no pointer: `mB` has id 2, which leaves id 1.
    group.removeEntityFromGroupByGUID(2);
    EXPECT_EQ(walk(group), (std::vector<unsigned int>{1}));
}

TEST_F(ZKEntityGroupTest, ARedirectGroupWalksItsSubGroupsInOrder)
{
    ZKEntityVectorGroup empty(mBus);
    ZKEntityVectorGroup full(mBus);
    full.addEntityToGroup(mA.get());
    full.addEntityToGroup(mB.get());
    ZKEntityRedirectGroup redirect;
    // The empty group comes first on purpose: the walk must step over it to reach the first entity
    // instead of ending there.
    redirect.addSubGroup(&empty);
    redirect.addSubGroup(&full);

    EXPECT_EQ(walk(redirect), (std::vector<unsigned int>{1, 2}));
    EXPECT_EQ(redirect.getNumEntities(), 2u);
    // The temporary pointer is gone after this statement, so the call must leave no trace of the
    // entity; adding to a redirect group changes nothing.
    redirect.addEntityToGroup(build(3).get());
    EXPECT_EQ(redirect.getNumEntities(), 2u) << "membership belongs to the sub-groups";
    // Both searches have to go on past the empty group, since their answers lie in the second one.
    EXPECT_EQ(redirect.getEntityByGUID(2), mB.get());
    EXPECT_EQ(redirect.getEntity(ZKStringToken("A")), mA.get());
    // With no sub-groups at all the walk ends at once with null.
    EXPECT_EQ(ZKEntityRedirectGroup().getFirstEntity(), nullptr);
}

TEST_F(ZKEntityGroupTest, EntityDeletingTakesTheEntityOutOfEverySafeGroup)
{
    ZKEntityVectorGroup first(mBus);
    ZKEntityVectorGroup second(mBus);
    for (ZKEntityVectorGroup* group : {&first, &second})
    {
        group->addEntityToGroup(mA.get());
        group->addEntityToGroup(mB.get());
    }
    // Both groups listen on the bus themselves, so one message clears the entity from each without
    // a call on either group.
    mBus.dispatchMessage(ZKUEntityHandleMessage(ZKAMsg::EntityDeleting, ZKEntityHandle(mA.get(), &mManager)));
    // Same type but without a handle in it. The groups must cope with such a message and leave
    // their members alone.
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::EntityDeleting));
    EXPECT_EQ(walk(first), (std::vector<unsigned int>{2}));
    EXPECT_EQ(walk(second), (std::vector<unsigned int>{2}));
}

// Removes each entity it meets from the group it runs over.
class Remover : public IZKEntityOperator
{
public:
    explicit Remover(IZKEntityGroup& group) : mGroup(group) {}
    // Changes the group while the group is iterating, and accepts the entity so that it also lands
    // in the matches.
    bool operateOnEnt(IZKEntity& entity) override
    {
        seen.push_back(entity.getId());
        mGroup.removeEntityFromGroup(&entity);
        return true;
    }
    std::vector<unsigned int> seen;

private:
    IZKEntityGroup& mGroup;
};

TEST_F(ZKEntityGroupTest, AnOperatorThatRemovesMembersNeitherSkipsNorRepeats)
{
    ZKEntityVectorGroup group(mBus);
    std::vector<ZKURefCountedPtr<ZKEntity>> more{build(3), build(4)};
    // The casts give the list elements one common type; from plain `ZKEntity*` the loop variable's
    // base pointer type could not be deduced for the list.
    for (IZKEntity* e : {static_cast<IZKEntity*>(mA.get()), static_cast<IZKEntity*>(mB.get()),
                         static_cast<IZKEntity*>(more[0].get()), static_cast<IZKEntity*>(more[1].get())})
    {
        group.addEntityToGroup(e);
    }
    Remover remover(group);
    // Starts with one null entry, so that a search that clears its output would show: 1 old entry
    // plus 4 matches make 5.
    IZKEntityGroup::EntityList matches{nullptr};
    group.findMatchingEntities(remover, matches);
    // Each removal shifts the remaining members. A walk by plain index would see 1, then 3; seeing
    // all four ids in order shows that removal does not disturb the iteration.
    EXPECT_EQ(remover.seen, (std::vector<unsigned int>{1, 2, 3, 4}));
    EXPECT_EQ(matches.size(), 5u) << "the output is appended to";
    EXPECT_EQ(group.getNumEntities(), 0u);
}

TEST_F(ZKEntityGroupTest, FindMatchingEntitiesKeepsTheAcceptedOnes)
{
    mB->setProperty(kAnimalFlagToken, true, kAllocBucketGeneral);
    ZKEntityVectorGroup group(mBus);
    group.addEntityToGroup(mA.get());
    group.addEntityToGroup(mB.get());
    // Accepts an entity that has the key at all; `mA` lacks it and is left out.
    ZKEntityWithPropertyOperator animals(kAnimalFlagToken);
    IZKEntityGroup::EntityList matches;
    group.findMatchingEntities(animals, matches);
    EXPECT_EQ(matches, (IZKEntityGroup::EntityList{mB.get()}));
}

class Collector : public IZKPropertyVisitor
{
public:
    void handleProperty(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue const& value) override
    {
        keys.push_back(key);
        types.push_back(type);
        // Keeps the vector of the latest call only, so it belongs to the last entry of `keys` and
        // `types`.
        vector = static_cast<ZKURefCountedPtr<IZKPropertyVector>>(value);
    }
    std::vector<ZKPropertyKey> keys;
    std::vector<ZKPropertyType> types;
    ZKURefCountedPtr<IZKPropertyVector> vector;
};

TEST_F(ZKEntityGroupTest, VisitingAGroupReportsTheSavedMapsOfItsMembers)
{
    ZKEntityVectorGroup group(mBus);
    group.addEntityToGroup(mA.get());
    group.addEntityToGroup(mB.get());
    mB->setWorldTranslation({4, 0, 0});
    Collector collector;
    // The manager's redirect group already contains the world, so the visit makes two calls, and
    // this group, added last, is reported last.
    mManager.getEntityRedirectGroup().addSubGroup(&group);
    mManager.acceptPropertyVisitor(collector);
    ASSERT_EQ(collector.keys.size(), 2u) << "the world's and this group's";
    EXPECT_EQ(collector.keys.back(), kEntitiesToken);
    EXPECT_EQ(collector.types.back(), kPropertyType_propertyvector);
    ASSERT_TRUE(collector.vector);
    ASSERT_EQ(collector.vector->size(), 2u);
    // Index 1 is `mB`, as the vector follows the order in which the members were added.
    ZKURefCountedPtr<IZKPropertyMap> const second =
        static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*collector.vector->at(1));
    // The same pointer, not a copy: whoever changes a visited map changes the entity's own data.
    EXPECT_EQ(second.get(), mB->getInstancePropertyMap());
    // The translation set on the entity shows up in this map, so the transform is part of what a
    // visitor gets to save.
    EXPECT_EQ(second->getZKUTransform(kTransformToken).getTranslation(), (ZKUVector3{4, 0, 0}));
}
} // namespace
