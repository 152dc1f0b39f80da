/*
 * Tests how an interaction between an initiator and a target runs the operators listed on the
 * target. Each phase has its own key on the target, holding a list of elements with an interaction
 * type, an operator and optionally the name of the one to operate on. The interaction picks the
 * elements of its own type and runs them in list order, using a scratch list passed in from
 * outside. Recording operators write what ran on whom into one shared log.
 */
#include "entity/ZKEntityInteraction.h"
#include "entity/EntityTestSupport.h"
#include "entity/IZKEntityOperator.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using ZKEntityInteractionType::eInteractionType;

// Records the entities it runs on, with its own label.
class RecordingOperator : public IZKEntityOperator
{
public:
    // `log` is a reference to the fixture's vector, so the operators of every phase append to one
    // sequence and their order can be compared.
    RecordingOperator(std::vector<std::string>& log, char const* label) : mLog(log), mLabel(label) {}
    bool operateOnEnt(IZKEntity& entity) override
    {
        mLog.push_back(mLabel + " on " + entity.getName().getStr().c_str());
        return true;
    }

private:
    std::vector<std::string>& mLog;
    std::string mLabel;
};

class InteractionTest : public EntityTest
{
protected:
    struct Element
    {
        eInteractionType type;
        char const* label;
        char const* whom; // null: no "OperatorTarget"
    };

    // The target's list under the phase key.
    void give(IZKEntity& target, ZKPropertyKey const& phase, std::vector<Element> const& elements)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector(elements.size()));
        for (Element const& e : elements)
        {
            ZKURefCountedPtr<IZKPropertyMap> const element = newMap();
            element->setProperty(kEntityInteractionTypeToken, e.type, kAllocBucketGeneral);
            // Stored as a pointer to the base type, since a property value is read back by the
            // type it was stored with.
            element->setProperty(kOperatorToken,
                                 ZKURefCountedPtr<IZKEntityOperator>(new RecordingOperator(log, e.label)),
                                 kAllocBucketGeneral);
            // With no name the property is left out altogether, which is a different case from a
            // name the interaction does not know.
            if (e.whom != nullptr)
            {
                element->setProperty(kOperatorTargetToken, ZKStringToken(e.whom), kAllocBucketGeneral);
            }
            list->addProperty(
                kPropertyType_propertymap,
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, element));
        }
        target.setProperty(phase, list, kAllocBucketGeneral);
    }

    std::vector<std::string> log;
    // Lent to the interaction by reference. It has to outlive the interaction and should be empty
    // again after a phase.
    ZKEntityInteraction::Scratch scratch;
};
} // namespace

TEST_F(InteractionTest, EachPhaseRunsTheOperatorsOfItsKindOnWhomTheyName)
{
    IZKEntity& animal = spawn(1, "Okapi");
    IZKEntity& food = spawn(2, "Hay");
    using namespace ZKEntityInteractionType;
    // One element for each way of being chosen or passed over: "chew" names nobody and runs on the
    // target, "toss" has another type, "lick" runs on the initiator, and "odd" names neither side
    // and is skipped.
    give(food, kOnEntityInteractionBeginToken,
         {{kEat, "chew", nullptr},
          {kPlay, "toss", nullptr},
          {kEat, "lick", "Initiator"},
          {kEat, "odd", "Keeper"}});
    // Naming "Target" has the same effect as naming nobody.
    give(food, kOnEntityInteractionEndToken, {{kEat, "done", "Target"}});
    ZKEntityInteraction eating(ZKEntityHandle(&animal, &mManager), ZKEntityHandle(&food, &mManager), kEat,
                               scratch);

    eating.handleInteractionBegin();
    EXPECT_EQ(log, (std::vector<std::string>{"chew on Hay", "lick on Okapi"}));
    // The begin phase also notes on the target who is interacting with it: the animal, GUID 1.
    EXPECT_EQ(food.getPropertyConst<ZKEntityHandle>(kInteractingEntityToken).getGUID(), 1u);
    EXPECT_TRUE(scratch.empty());

    // The target has no list for this phase, so nothing is logged.
    eating.handleInteractionRunning();
    eating.handleInteractionEnd();
    EXPECT_EQ(log.back(), "done on Hay");
    // Two lines from the begin phase and one from the end phase.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(InteractionTest, AnInteractionWithAGoneEntityDoesNothingAndLeavesTheScratchList)
{
    IZKEntity& animal = spawn(1, "Okapi");
    IZKEntity& food = spawn(2, "Hay");
    give(food, kOnEntityInteractionBeginToken, {{ZKEntityInteractionType::kEat, "chew", nullptr}});
    // The first round has no initiator, the second no target; the other side exists each time, so
    // either absence must be enough to stop.
    for (bool const targetGone : {false, true})
    {
        // Neither GUID is ever spawned, so the handle has a manager to ask but finds nothing.
        ZKEntityHandle const gone(targetGone ? 98u : 99u, &mManager);
        ZKEntityHandle const initiator = targetGone ? ZKEntityHandle(&animal, &mManager) : gone;
        ZKEntityHandle const target = targetGone ? gone : ZKEntityHandle(&food, &mManager);
        // A marker entry. The earlier test shows that a phase that runs leaves the list empty, so
        // a size still at 1 means that the interaction stopped before using the list.
        scratch.assign(1, &ZKPropertyValue::getNullProperty());
        ZKEntityInteraction(initiator, target, ZKEntityInteractionType::kEat, scratch)
            .handleInteractionBegin();
        EXPECT_TRUE(log.empty()) << targetGone;
        EXPECT_EQ(scratch.size(), 1u) << targetGone;
    }
}
