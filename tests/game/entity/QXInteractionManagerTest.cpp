// The setting's interaction table finds interactions by initiator, target and kind, and drops those
// whose entities are gone.
#include "entity/EntityTestSupport.h"
#include "entity/IZKEntityInteraction.h"
#include "game/entity/QXInteractionManager.h"

#include <gtest/gtest.h>

namespace
{
class QXInteractionManagerTest : public EntityTest
{
protected:
    ZKEntityHandle handle(IZKEntity& entity) { return ZKEntityHandle(&entity, &mManager); }

    QXInteractionManager mInteractions;
};

TEST_F(QXInteractionManagerTest, FindsByInitiatorTargetAndKindAndDropsTheDead)
{
    using ZKEntityInteractionType::kClaim;
    using ZKEntityInteractionType::kNone;
    using ZKEntityInteractionType::kUse;
    IZKEntity& animal = spawn(1, "Animal");
    IZKEntity& other = spawn(2, "Other");
    IZKEntity& bowl = spawn(3, "Bowl");
    IZKEntityInteraction* const claim = mInteractions.add(handle(animal), handle(bowl), kClaim);
    IZKEntityInteraction* const use = mInteractions.add(handle(other), handle(bowl), kUse);
    ASSERT_NE(claim, nullptr);
    ASSERT_NE(use, nullptr);

    struct Case
    {
        ZKEntityHandle initiator;
        ZKEntityInteractionType::eInteractionType wanted, excluded;
        IZKEntityInteraction* found;
    };
    for (Case const& c : {Case{ZKEntityHandle::Null, kNone, kNone, claim}, Case{ZKEntityHandle::Null, kNone, kClaim, use},
                          Case{handle(other), kNone, kNone, use}, Case{handle(animal), kUse, kNone, nullptr},
                          Case{handle(animal), kClaim, kNone, claim}})
    {
        EXPECT_EQ(mInteractions.find(c.initiator, handle(bowl), c.wanted, c.excluded), c.found)
            << c.initiator.getGUID() << " " << c.wanted << " " << c.excluded;
    }
    EXPECT_EQ(mInteractions.findByTarget(handle(bowl), kClaim), use);
    EXPECT_EQ(mInteractions.findByTarget(handle(animal), kNone), nullptr);

    mInteractions.remove(claim);
    EXPECT_EQ(mInteractions.findByTarget(handle(bowl), kNone), use);
    // The other animal is deleted: its interaction goes at the next search.
    mManager.destroyEntity(&other);
    mManager.update();
    EXPECT_EQ(mInteractions.findByTarget(handle(bowl), kNone), nullptr);
    EXPECT_EQ(mInteractions.size(), 0u);
}
} // namespace
