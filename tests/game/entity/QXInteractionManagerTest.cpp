// The game's interaction table finds interactions by initiator, target and kind, and drops those
// whose entities are gone; the setting's controller fills it from the interaction messages.
#include "core/message/ZKAMsg.h"
#include "entity/EntityTestSupport.h"
#include "entity/IZKEntityInteraction.h"
#include "entity/IZKEntityOperator.h"
#include "game/entity/QXInteractionController.h"
#include "game/entity/QXInteractionManager.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "support/MemoryManagerUse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using ZKEntityInteractionType::kClaim;
using ZKEntityInteractionType::kEat;
using ZKEntityInteractionType::kNone;
using ZKEntityInteractionType::kPlay;
using ZKEntityInteractionType::kUse;

// Spawned entities and their manager come from the base fixture; the table starts empty for each
// test. The controller tests derive from this class to share the same table and handle helper.
class QXInteractionManagerTest : public EntityTest
{
protected:
    ZKEntityHandle handle(IZKEntity& entity) { return ZKEntityHandle(&entity, &mManager); }

    QXInteractionManager mInteractions;
};

TEST_F(QXInteractionManagerTest, FindsByInitiatorTargetAndKindAndDropsTheDeadOnlyWhenSearching)
{
    IZKEntity& animal = spawn(1, "Animal");
    IZKEntity& other = spawn(2, "Other");
    IZKEntity& bowl = spawn(3, "Bowl");
    // Three interactions with overlapping ends: the animal claims the bowl, the other animal uses
    // the bowl, and the animal also eats at the other animal. The order of adding matters, since a
    // search with several matches is expected to return the earliest.
    IZKEntityInteraction* const claim = mInteractions.add(handle(animal), handle(bowl), kClaim);
    IZKEntityInteraction* const use = mInteractions.add(handle(other), handle(bowl), kUse);
    IZKEntityInteraction* const eat = mInteractions.add(handle(animal), handle(other), kEat);
    ASSERT_NE(claim, nullptr);
    ASSERT_NE(use, nullptr);

    struct Case
    {
        ZKEntityHandle initiator;
        ZKEntityInteractionType::eInteractionType wanted, excluded;
        IZKEntityInteraction* found;
    };
    // A null initiator matches any initiator, kNone as wanted matches any kind, and kNone as
    // excluded leaves nothing out. So the first case returns the claim, added before the use, and
    // excluding kClaim moves on to the use. In the last case the same kind is wanted and excluded:
    // exclusion wins and nothing is found.
    for (Case const& c : {Case{ZKEntityHandle::Null, kNone, kNone, claim}, Case{ZKEntityHandle::Null, kNone, kClaim, use},
                          Case{handle(other), kNone, kNone, use}, Case{handle(animal), kUse, kNone, nullptr},
                          Case{handle(animal), kClaim, kNone, claim}, Case{handle(animal), kClaim, kClaim, nullptr}})
    {
        EXPECT_EQ(mInteractions.find(c.initiator, handle(bowl), c.wanted, c.excluded), c.found)
            << c.initiator.getGUID() << " " << c.wanted << " " << c.excluded;
    }
    // The second argument of these two searches is the excluded kind, not the wanted one: leaving
    // out the claim gives the use.
    EXPECT_EQ(mInteractions.findByTarget(handle(bowl), kClaim), use);
    // The animal only ever initiates, so it is found as nobody's target.
    EXPECT_EQ(mInteractions.findByTarget(handle(animal), kNone), nullptr);
    EXPECT_EQ(mInteractions.findByInitiator(handle(animal), kNone), claim);
    // With the claim left out, the search goes on to the animal's next interaction, whose target
    // is not the bowl.
    EXPECT_EQ(mInteractions.findByInitiator(handle(animal), kClaim), eat);

    // The pointer is not used after this; two interactions remain, the use and the eat, and both
    // involve the other animal.
    mInteractions.remove(claim);
    EXPECT_EQ(mInteractions.findByTarget(handle(bowl), kNone), use);
    // The other animal is deleted: the by-target search may still meet its interaction, a full
    // search drops both of its interactions.
    mManager.destroyEntity(&other);
    mManager.update();
    // This must come before the full search below, which drops the interaction that is still found
    // here.
    EXPECT_EQ(mInteractions.findByTarget(handle(bowl), kNone), use);
    EXPECT_EQ(mInteractions.find(ZKEntityHandle::Null, handle(bowl), kNone, kNone), nullptr);
    EXPECT_EQ(mInteractions.size(), 0u);

    // Both entities are alive this time, so it is reset() and not the dropping of dead entries
    // that empties the table.
    mInteractions.add(handle(animal), handle(bowl), kUse);
    mInteractions.reset();
    EXPECT_EQ(mInteractions.size(), 0u);
}

// Logs the operators a target's interactions run: "<phase> <kind>".
class LoggingOperator : public IZKEntityOperator
{
public:
    // The log is held by reference, so it has to exist for as long as the operator may run; the
    // label is the operator's own copy.
    LoggingOperator(std::vector<std::string>& log, std::string label) : mLog(log), mLabel(std::move(label)) {}
    bool operateOnEnt(IZKEntity&) override
    {
        mLog.push_back(mLabel);
        return true;
    }

private:
    std::vector<std::string>& mLog;
    std::string mLabel;
};

class QXInteractionControllerTest : public QXInteractionManagerTest
{
protected:
    // The body runs after the members below are initialised, so give() can already use mTarget and
    // mLog.
    QXInteractionControllerTest()
    {
        // Only these two kinds get operators. An interaction of another kind leaves no line in the
        // log.
        for (ZKEntityInteractionType::eInteractionType const type : {kEat, kPlay})
        {
            give(kOnEntityInteractionBeginToken, "begin", type);
            give(kOnEntityInteractionEndToken, "end", type);
        }
    }

    // The target runs an operator that logs the phase and kind.
    void give(ZKPropertyKey const& phase, char const* label, ZKEntityInteractionType::eInteractionType type)
    {
        // One list per phase is shared by the kinds: the first call for a phase creates it, the
        // next one appends. After the constructor the begin list and the end list each hold an
        // entry for kEat and one for kPlay.
        ZKURefCountedPtr<IZKPropertyVector> list = mTarget.getPropertyVector(phase, nullptr);
        if (!list)
        {
            list = new ZKPropertyVector(2);
            mTarget.setProperty(phase, list, kAllocBucketGeneral);
        }
        ZKURefCountedPtr<IZKPropertyMap> const element = newMap();
        element->setProperty(kEntityInteractionTypeToken, static_cast<int>(type), kAllocBucketGeneral);
        // The kind is logged as its number, which is why the expected lines read "begin 0" for
        // kEat and "begin 3" for kPlay.
        element->setProperty(kOperatorToken,
                             ZKURefCountedPtr<IZKEntityOperator>(new LoggingOperator(
                                 mLog, std::string(label) + " " + std::to_string(static_cast<int>(type)))),
                             kAllocBucketGeneral);
        list->addProperty(kPropertyType_propertymap,
                          ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, element));
    }

    void send(unsigned int message, IZKEntity* first, IZKEntity* second,
              ZKEntityInteractionType::eInteractionType type, bool singleFrame = false)
    {
        ZKURefCountedPtr<IZKPropertyMap> const payload = newMap();
        // A null entity leaves its key out of the payload altogether, which is how the tests send
        // a message without a target or an initiator.
        if (first != nullptr)
        {
            payload->setProperty(kFirstEntityToken, handle(*first), kAllocBucketGeneral);
        }
        if (second != nullptr)
        {
            payload->setProperty(kSecondEntityToken, handle(*second), kAllocBucketGeneral);
        }
        payload->setProperty(kEntityInteractionTypeToken, static_cast<int>(type), kAllocBucketGeneral);
        payload->setProperty(kSingleFrameToken, singleFrame, kAllocBucketGeneral);
        // The tests look at the table straight after this call, so the controller has to have
        // handled the message by the time the dispatch returns.
        mBus.dispatchMessage(ZKPropertyMapMessage(message, payload));
    }

    IZKEntity& mInitiator = spawn(1, "Animal");
    IZKEntity& mTarget = spawn(2, "Toy");
    std::vector<std::string> mLog;
    // It works on the inherited table, so what the messages do can be checked through
    // mInteractions. Being last, it is destroyed before the log.
    QXInteractionController mController{mBus, mInteractions};
};

TEST_F(QXInteractionControllerTest, ABeginOfAPairAlreadyInteractingAddsNothingAndAnEndEndsIt)
{
    send(ZKAMsg::BeginEntityInteraction, &mInitiator, &mTarget, kEat);
    // The same pair and kind again: the table stays at one entry and no second "begin 0" is
    // logged.
    send(ZKAMsg::BeginEntityInteraction, &mInitiator, &mTarget, kEat);
    EXPECT_EQ(mInteractions.size(), 1u);
    send(ZKAMsg::EndEntityInteraction, &mInitiator, &mTarget, kEat);
    EXPECT_EQ(mInteractions.size(), 0u);
    EXPECT_EQ(mLog, (std::vector<std::string>{"begin 0", "end 0"}));

    // Two kinds: an end to any target ends only its own kind; an interrupt runs no end.
    send(ZKAMsg::BeginEntityInteraction, &mInitiator, &mTarget, kEat);
    send(ZKAMsg::BeginEntityInteraction, &mInitiator, &mTarget, kPlay);
    // Without a target the end is matched by initiator and kind: kPlay goes, while kEat of the
    // same pair stays.
    send(ZKAMsg::EndEntityInteraction, &mInitiator, nullptr, kPlay);
    ASSERT_EQ(mInteractions.size(), 1u);
    EXPECT_NE(mInteractions.find(ZKEntityHandle::Null, ZKEntityHandle::Null, kEat, kNone), nullptr);
    send(ZKAMsg::InterruptEntityInteraction, &mInitiator, &mTarget, kEat);
    EXPECT_EQ(mInteractions.size(), 0u);
    // The interrupt removed the second kEat without a line of its own, so the log finishes with
    // "end 3" and has no second "end 0".
    EXPECT_EQ(mLog, (std::vector<std::string>{"begin 0", "end 0", "begin 0", "begin 3", "end 3"}));
}

TEST_F(QXInteractionControllerTest, MessagesWithoutLiveEntitiesOrOfKindNoneOrWithoutABeginChangeNothing)
{
    IZKEntity& gone = spawn(3, "Gone");
    ZKURefCountedPtr<IZKPropertyMap> const late = newMap();
    // This payload is built by hand because the handle has to be taken while the entity is alive
    // and sent after it has been deleted.
    late->setProperty(kFirstEntityToken, handle(gone), kAllocBucketGeneral);
    late->setProperty(kSecondEntityToken, handle(mTarget), kAllocBucketGeneral);
    late->setProperty(kEntityInteractionTypeToken, static_cast<int>(kEat), kAllocBucketGeneral);
    mManager.destroyEntity(&gone);
    mManager.update();

    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::BeginEntityInteraction, late));
    // The messages that follow cover a missing initiator, a missing target, the kind kNone, and an
    // end and an interrupt with no begin before them. A begin needs both entities, unlike an end,
    // which may lack its target.
    send(ZKAMsg::BeginEntityInteraction, nullptr, &mTarget, kEat);
    send(ZKAMsg::BeginEntityInteraction, &mInitiator, nullptr, kEat);
    send(ZKAMsg::BeginEntityInteraction, &mInitiator, &mTarget, kNone);
    send(ZKAMsg::EndEntityInteraction, &mInitiator, &mTarget, kEat);
    send(ZKAMsg::InterruptEntityInteraction, &mInitiator, &mTarget, kEat);
    EXPECT_EQ(mInteractions.size(), 0u);
    EXPECT_TRUE(mLog.empty());
}

TEST_F(QXInteractionControllerTest, ASingleFrameInteractionEndsAtTheNextUpdateAndOnlyOnce)
{
    send(ZKAMsg::BeginEntityInteraction, &mInitiator, &mTarget, kEat, true);
    send(ZKAMsg::BeginEntityInteraction, &mInitiator, &mTarget, kPlay, true);
    // Two kinds of the same pair are separate interactions, so both are held at once.
    EXPECT_EQ(mInteractions.size(), 2u);
    // One of them is ended by its message before the update: the update ends only the other.
    send(ZKAMsg::EndEntityInteraction, &mInitiator, &mTarget, kPlay);
    mController.update();
    EXPECT_EQ(mInteractions.size(), 0u);
    EXPECT_EQ(mLog, (std::vector<std::string>{"begin 0", "begin 3", "end 3", "end 0"}));

    // Steady state: a frame's single-frame interaction gives back all it took.
    mLog.reserve(16);
    // The log has 4 lines here and reaches 6, within the 16 reserved, so its buffer does not grow
    // between the two readings.
    auto const before = memoryManagerUse();
    send(ZKAMsg::BeginEntityInteraction, &mInitiator, &mTarget, kEat, true);
    mController.update();
    // The comparison is made after update(), as the interaction is still held until then.
    EXPECT_EQ(memoryManagerUse(), before);
}

TEST_F(QXInteractionControllerTest, LeavingTheSettingEmptiesTheTableWithoutEndingAnything)
{
    {
        // The inner block is there to end this controller's lifetime: its destructor is what
        // empties the table. The interaction is added directly, without a message, and the
        // fixture's own controller stays alive on the same table.
        QXInteractionController leaving(mBus, mInteractions);
        mInteractions.add(handle(mInitiator), handle(mTarget), kUse);
    }
    EXPECT_EQ(mInteractions.size(), 0u);
    EXPECT_TRUE(mLog.empty());
}
} // namespace
