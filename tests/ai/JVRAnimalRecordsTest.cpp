// The animal's movement and touch-reaction records and the state actions that write them.
#include "AITestSupport.h"
#include "ai/JVRAnimalRecordFactory.h"
#include "ai/JVRSetMovementInfoFactory.h"
#include "ai/JVRSetTouchingReactionFactory.h"
#include "core/math/ZKUTransform.h"
#include "entity/IZKMovementInfo.h"
#include "entity/IZKTouchReactionInfo.h"
#include "entity/ZKPerceptionInfo.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "property/keys/ZKBooleanEnum.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Puts both records on one animal. Tests change them directly or by running a state action, then
// read the outcome from the same records.
class JVRAnimalRecordsTest : public AITest
{
protected:
    JVRAnimalRecordsTest()
    {
        // The movement record works on the container passed here, so slots that a test fills in
        // mPerception are the ones the record looks up. Both records are then fetched from the
        // animal's properties, where the factory put them.
        JVRAnimalRecordFactory().addRecords(mAnimal, mPerception);
        mMovement = mAnimal.getPropertyConst<ZKURefCountedPtr<IZKMovementInfo>>(kMovementInfoToken);
        mTouch = mAnimal.getPropertyConst<ZKURefCountedPtr<IZKTouchReactionInfo>>(kTouchReactionInfoToken);
    }
    // Runs the action the description builds, about the animal.
    template <class Factory> void run(Factory& factory, Map const& description)
    {
        // The action learns which animal it is about from the description, so the entity is
        // written before create(). This changes the caller's map, which may be run again.
        ZKComparisonDescription::writeEntity(*description, ZKEntityHandle(&mAnimal, &mManager));
        std::unique_ptr<IZKAction> const action(factory.create(description));
        ASSERT_NE(action, nullptr);
        action->execute();
    }
    // The record stays owned by the caller; slots and the animal list are handed the bare pointer.
    std::unique_ptr<ZKPerceptionInfo> record(IZKEntity& entity)
    {
        return std::make_unique<ZKPerceptionInfo>(ZKEntityHandle(&entity, &mManager), nullptr, mTime);
    }

    IZKEntity& mAnimal = spawn(1, "Tapir");
    ZKURefCountedPtr<ZKPerceptionInfoContainer> mPerception{ZKPerceptionInfoContainerFactory().create()};
    ZKURefCountedPtr<IZKMovementInfo> mMovement;
    ZKURefCountedPtr<IZKTouchReactionInfo> mTouch;
};

TEST_F(JVRAnimalRecordsTest, TheMoveTargetFollowsItsSlot)
{
    IZKEntity& food = spawn(2, "Food");
    IZKEntity& toy = spawn(3, "Toy");
    auto const foodRecord = record(food);
    auto const toyRecord = record(toy);
    EXPECT_FALSE(mMovement->hasMoveTarget());
    mMovement->setMoveTargetType(ePerceptionInfo_Food);
    EXPECT_FALSE(mMovement->hasMoveTarget()); // an empty slot
    EXPECT_EQ(mMovement->getMoveTargetAsEntity(), nullptr);
    mPerception->setPerceptionInfo(ePerceptionInfo_Food, foodRecord.get());
    // With the slot filled, the target resolves to the food entity, and the MoveTarget slot holds
    // the very same record.
    mMovement->setMoveTargetType(ePerceptionInfo_Food);
    EXPECT_EQ(mMovement->getMoveTargetAsEntity(), &food);
    EXPECT_EQ(mPerception->getPerceptionInfo(ePerceptionInfo_MoveTarget), foodRecord.get());
    EXPECT_TRUE(mMovement->hasChanged());
    mMovement->clearChanged();
    EXPECT_FALSE(mMovement->hasChanged());
    // Nothing is called on the movement record after clearChanged(), so hasChanged() has to notice
    // by itself that the slot now leads to another entity.
    mPerception->setPerceptionInfo(ePerceptionInfo_Food, toyRecord.get()); // another entity, same mode
    EXPECT_TRUE(mMovement->hasChanged());
    // Choosing no target also empties the MoveTarget slot, though the food slot is still filled.
    mMovement->setMoveTargetType(ePerceptionInfo_None);
    EXPECT_EQ(mPerception->getPerceptionInfo(ePerceptionInfo_MoveTarget), nullptr);
    mMovement->addAnimalInfo(foodRecord.get());
    // The toy's record was never added, so removing it has to leave the food's record alone.
    mMovement->removeAnimalInfo(toyRecord.get());
    EXPECT_EQ(mMovement->getAnimalInfoVector().size(), 1u);
}

// The same map is run twice with changed entries, then an empty one, so each later check depends
// on the mode left by the run before.
TEST_F(JVRAnimalRecordsTest, SetMovementInfoSetsSlotsAndModeAndIgnoresSlotsOutOfRange)
{
    JVRSetMovementInfoFactory factory(&mErrors);
    Map const keep = newMap();
    keep->setProperty(kTargetEntityTypeToken, ePerceptionInfo_Food, kAllocBucketGeneral);
    keep->setProperty(kMoveModeToken, ZKMovementModeTypes::kAdvance, kAllocBucketGeneral);
    run(factory, keep);
    EXPECT_EQ(mMovement->getMoveMode(), ZKMovementModeTypes::kAdvance);
    // This value is an instruction and is not stored as a mode: kAdvance from the first run stays.
    keep->setProperty(kMoveModeToken, ZKMovementModeTypes::kKeepCurrentMovementMode, kAllocBucketGeneral);
    // A number outside the slots, forced in by the cast. The action reports it once and still
    // completes.
    keep->setProperty(kAlignTargetEntityTypeToken, static_cast<ePerceptionInfoTypes>(40),
                      kAllocBucketGeneral);
    run(factory, keep);
    EXPECT_EQ(mMovement->getMoveMode(), ZKMovementModeTypes::kAdvance);
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("\"AlignTargetEntityType\" 40 is no perception slot"),
              std::string::npos);
    // Leaving the mode out differs from asking to keep it: the stored mode is reset.
    run(factory, newMap()); // no "MoveMode": NoMovementMode
    EXPECT_EQ(mMovement->getMoveMode(), ZKMovementModeTypes::kNoMovementMode);
}

// Covers three inputs for the switch: true turns it on, no change leaves it, and an absent entry
// turns it off.
TEST_F(JVRAnimalRecordsTest, SetTouchingReactionSwitchesAndAlwaysNamesTheEvents)
{
    JVRSetTouchingReactionFactory factory;
    Map const on = newMap();
    on->setProperty(kEnableTouchReactionsToken, ZKBooleanEnum::kTrue, kAllocBucketGeneral);
    on->setProperty(kEventPrefixStartTouchToken, ZKStringToken("Start"), kAllocBucketGeneral);
    run(factory, on);
    EXPECT_TRUE(mTouch->getEnabled());
    EXPECT_TRUE(mTouch->getEventPrefixStartTouch() == ZKStringToken("Start"));
    // Names no prefix on purpose, to show that the switch and the event names are treated
    // differently.
    Map const keep = newMap();
    keep->setProperty(kEnableTouchReactionsToken, ZKBooleanEnum::kNoChange, kAllocBucketGeneral);
    run(factory, keep);
    EXPECT_TRUE(mTouch->getEnabled());
    // The prefix is written on each run, so the earlier Start is replaced by an empty name even
    // though the switch was kept.
    EXPECT_TRUE(mTouch->getEventPrefixStartTouch().empty());
    run(factory, newMap());
    EXPECT_FALSE(mTouch->getEnabled());
}
} // namespace
