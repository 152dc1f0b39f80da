/*
 * Checks two controllers that answer bus messages by running an operator: one for named message
 * types, one for collisions. Each fixture builds a description map holding a RecordingOperator,
 * has its factory make the controller, sends messages on mBus and reads the operator's call count
 * or the map it was given. The message tests turn on which map is changed, the message's or the
 * entity's. The collision tests also depend on the clock: a collision too soon after another is
 * ignored, so time is moved between two that should both be answered.
 */
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgCollision.h"
#include "entity/controller/ControllerTestSupport.h"
#include "entity/controller/ZKAMessageResponderFactory.h"
#include "entity/controller/ZKCollisionResponderController.h"
#include "entity/controller/ZKCollisionResponderControllerFactory.h"
#include "logic/AllocationCounter.h"
#include "property/PropertyTestSupport.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyVector.h"

#include <gtest/gtest.h>

namespace
{
ZKPropertyKey const kCountKey{ZKStringToken("ResponseCount")};

// Counts its answers in the map it is given, under "Count".
RecordingOperator* counter()
{
    // A missing property is first added as 0, so the first answer leaves 1. The count is stored in
    // whichever map is passed in and so shows which one the responder chose.
    return new RecordingOperator([](IZKPropertyMap& map)
                                 { ++map.getPropertyWithAdd(kCountKey, 0, kAllocBucketGeneral); });
}
} // namespace

class ZKMessageResponderTest : public ControllerTest
{
protected:
    // The names must be registered before typeId() or a factory looks them up. "NoSuchMessage",
    // used further down, is not among them, which makes it the unknown one.
    ZKMessageResponderTest() { registerTypes(90000, {"Poke", "Prod", "Nudge"}); }

    ZKURefCountedPtr<IZKPropertyMap> describe(RecordingOperator* response)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        // A null response leaves the key out altogether, which gives the description that the
        // factory turns down.
        if (response != nullptr)
        {
            map->setProperty(kresponseListToken, share(response), kAllocBucketGeneral);
        }
        return map;
    }
    int countOf(IZKPropertyMap const& map) const { return map.getInt(kCountKey, 0); }

    ZKAMessageResponderFactory mFactory{mGUIDs, mErrors};
};

TEST_F(ZKMessageResponderTest, AMapMessageChangesItsMapUnlessUseEntityAndAPlainMessageTheEntity)
{
    IZKEntity& entity = spawn(7);
    for (bool useEntity : {false, true})
    {
        SCOPED_TRACE(useEntity);
        // The entity serves both rounds. Its count ends at 1 in the first and would shift both
        // numbers in the second if it stayed.
        entity.removeProperty(kCountKey);
        ZKURefCountedPtr<IZKPropertyMap> description = describe(counter());
        description->setProperty(ktriggerMessageToken, ZKStringToken("Poke"), kAllocBucketGeneral);
        description->setProperty(kUseEntityToken, useEntity, kAllocBucketGeneral);
        // Lives for one round. A responder left over from the first would still change the payload
        // in the second, where 0 is expected.
        auto const responder = make(mFactory, entity, description);
        ASSERT_NE(responder, nullptr);

        ZKURefCountedPtr<IZKPropertyMap> payload = newMap();
        mBus.dispatchMessage(ZKPropertyMapMessage(typeId("Poke"), payload));
        EXPECT_EQ(countOf(*payload), useEntity ? 0 : 1);
        EXPECT_EQ(countOf(entity), useEntity ? 1 : 0);
        // A plain message brings no map, so the entity is the target in both rounds: its count
        // goes from 0 to 1 without useEntity and from 1 to 2 with it.
        mBus.dispatchMessage(ZKUMessage(typeId("Poke")));
        EXPECT_EQ(countOf(entity), useEntity ? 2 : 1);
    }
}

TEST_F(ZKMessageResponderTest, AnswersEveryNamedTypeAndNeverAnUnknownName)
{
    IZKEntity& entity = spawn(7);
    RecordingOperator* const response = counter();
    ZKURefCountedPtr<IZKPropertyMap> description = describe(response);
    // The single name and the list are given together and are expected to add up.
    description->setProperty(ktriggerMessageToken, ZKStringToken("Poke"), kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyVector> more(new ZKPropertyVector);
    for (char const* name : {"Prod", "NoSuchMessage"})
    {
        more->addProperty(kPropertyType_stringtoken, makeValue(ZKStringToken(name)));
    }
    description->setProperty(ktriggerMessagesToken, more, kAllocBucketGeneral);
    auto const responder = make(mFactory, entity, description);

    for (char const* name : {"Poke", "Prod", "Nudge"})
    {
        mBus.dispatchMessage(ZKUMessage(typeId(name)));
    }
    // Poke from the single key and Prod from the list make 2; Nudge is registered but named in
    // neither.
    EXPECT_EQ(response->calls, 2);
    EXPECT_EQ(mErrors.reports.size(), 1u) << "the unknown name is reported";
}

TEST_F(ZKMessageResponderTest, DeclinesWithoutResponseAndSkipsAGoneEntity)
{
    IZKEntity& entity = spawn(7);
    EXPECT_EQ(make(mFactory, entity, describe(nullptr)), nullptr);
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("responseList"), std::string::npos);

    RecordingOperator* const response = counter();
    ZKURefCountedPtr<IZKPropertyMap> description = describe(response);
    description->setProperty(ktriggerMessageToken, ZKStringToken("Poke"), kAllocBucketGeneral);
    auto const responder = make(mFactory, entity, description);
    // The responder is kept while its entity goes, so the message below is sent when there is a
    // responder but nothing left for it to act on.
    mManager.destroyEntity(&entity);
    mManager.update();
    mBus.dispatchMessage(ZKUMessage(typeId("Poke")));
    EXPECT_EQ(response->calls, 0);
}

class ZKCollisionResponderTest : public ControllerTest
{
protected:
    ZKCollisionResponderTest()
    {
        registerTypes(90000, {"ListenToCollisions"});
        // Entity 7 carries the responder and 8 is what it meets; the GUIDs expected below rest on
        // these numbers.
        mOurs = &spawn(7);
        mTheirs = &spawn(8);
    }

    ZKURefCountedPtr<IZKPropertyMap> describe()
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kCollisionResponsesToken, share(mResponse), kAllocBucketGeneral);
        return map;
    }
    std::unique_ptr<IZKController> make(ZKURefCountedPtr<IZKPropertyMap> const& description)
    {
        // The qualified name is needed: make() here hides the one in the base class, and an
        // unqualified call would look no further than this class.
        return ControllerTest::make(mFactory, *mOurs, description);
    }
    // A collision of 7 (first) with 8, or the other way round.
    ZKUMsgCollision collision(float impact = 1.0f, bool oursFirst = true,
                              ZKUVector3 normal = {1.0f, 0.0f, 0.0f})
    {
        ZKUMsgCollision message(ZKUMsg::CollisionDetected);
        ZKUMsgCollision::CollisionEntityData& ours =
            oursFirst ? message.getFirstParty() : message.getSecondParty();
        ZKUMsgCollision::CollisionEntityData& theirs =
            oursFirst ? message.getSecondParty() : message.getFirstParty();
        ours.mEntity = handle(*mOurs);
        // Along x, 3 for ours and 1 for theirs, so the velocity relative to the other entity is 2.
        ours.mLinearVelocity = {3.0f, 0.0f, 0.0f};
        theirs.mEntity = handle(*mTheirs);
        theirs.mLinearVelocity = {1.0f, 0.0f, 0.0f};
        // Set on their side only, so a response that read its own side's surface would not show 4.
        theirs.mSurfaceType = 4;
        // The normal flips with the roles, so the same contact is described either way, and a
        // response seen from 7 must hold the unflipped normal both times.
        message.setContact({5.0f, 6.0f, 7.0f}, oursFirst ? normal : -normal, impact, false);
        return message;
    }

    // Handed to a controller by describe() and read while that controller is alive. Two
    // controllers made from describe() in one test would add to the same count.
    RecordingOperator* mResponse = new RecordingOperator;
    ZKCollisionResponderControllerFactory mFactory{mGUIDs, mTime, mErrors};
    IZKEntity* mOurs = nullptr;
    IZKEntity* mTheirs = nullptr;
};

TEST_F(ZKCollisionResponderTest, BlockingTimeAndImpactThreshold)
{
    ZKURefCountedPtr<IZKPropertyMap> description = describe();
    description->setProperty(kImpactThresholdToken, 0.5f, kAllocBucketGeneral);
    auto const controller = make(description);
    // In ms from the start, the hit at 1000 is answered and the one at 1050 blocked. At 1150 the
    // weak one, 0.2 against a threshold of 0.5, gets no answer yet starts the blocking again, so
    // 1200 is blocked too. At 1300 the weak one is 150 ms back and the hit is answered. The
    // description sets no blocking time, so these steps depend on the factory's default.
    advance(1000);
    mBus.dispatchMessage(collision());
    advance(50);
    mBus.dispatchMessage(collision());
    EXPECT_EQ(mResponse->calls, 1) << "0.05 s after the first";
    advance(100);
    mBus.dispatchMessage(collision(0.2f));
    advance(50);
    mBus.dispatchMessage(collision());
    EXPECT_EQ(mResponse->calls, 1) << "a weak collision blocks too";
    advance(100);
    mBus.dispatchMessage(collision());
    EXPECT_EQ(mResponse->calls, 2);
}

TEST_F(ZKCollisionResponderTest, FillsTheResponseFromEitherSide)
{
    auto const controller = make(describe());
    for (bool oursFirst : {true, false})
    {
        SCOPED_TRACE(oursFirst);
        // Puts the second round's collision beyond the blocking time of the first.
        advance(1000);
        mBus.dispatchMessage(collision(2.0f, oursFirst));
        ASSERT_NE(mResponse->last, nullptr);
        IZKPropertyMap const& map = *mResponse->last;
        EXPECT_EQ(map.getUnsignedInt(kCollidedGUIDToken, 0u), 8u);
        EXPECT_EQ(map.getUnsignedInt(kGUIDToken, 0u), 7u);
        EXPECT_EQ(map.getVector3(kNormalToken), (ZKUVector3{1.0f, 0.0f, 0.0f}));
        EXPECT_EQ(map.getVector3(kVelocityToken), (ZKUVector3{2.0f, 0.0f, 0.0f}));
        EXPECT_EQ(map.getFloat(kImpactToken, 0.0f), 2.0f);
        EXPECT_EQ(map.getUnsignedInt(kSurfaceTypeToken, 0u), 4u);
        ZKUTransform const& frame = map.getZKUTransform(kTransformToken);
        EXPECT_EQ(frame.getTranslation(), (ZKUVector3{5.0f, 6.0f, 7.0f}));
        // Row 0 holds the x parts of the frame's axes and y picks the second axis, which for the
        // normal (1, 0, 0) gives 1.
        EXPECT_EQ(frame.getRow(0).y, 1.0f) << "the normal is the frame's second column";
    }
    EXPECT_EQ(mResponse->calls, 2);
}

TEST_F(ZKCollisionResponderTest, ANormalStraightUpGivesNoRotation)
{
    auto const controller = make(describe());
    advance(1000);
    mBus.dispatchMessage(collision(1.0f, true, {0.0f, 1.0f, 0.0f}));
    ASSERT_NE(mResponse->last, nullptr);
    // The normal already points along the frame's second axis, so an untouched transform moved to
    // the contact point is expected, compared exactly in its 16 entries.
    ZKUTransform expected;
    expected.setTranslation({5.0f, 6.0f, 7.0f});
    ZKUTransform const& frame = mResponse->last->getZKUTransform(kTransformToken);
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            EXPECT_EQ(frame(row, col), expected(row, col)) << row << col;
        }
    }
}

TEST_F(ZKCollisionResponderTest, HoldingAndTheSubscriptionMessageSwitchListening)
{
    auto const held = make(describe());
    mBus.dispatchTargetedMessage(7, ZKUBoolMessage(ZKAMsg::EntityBeingHeld, true));
    advance(1000);
    mBus.dispatchMessage(collision());
    EXPECT_EQ(mResponse->calls, 0);
    mBus.dispatchTargetedMessage(7, ZKUBoolMessage(ZKAMsg::EntityBeingHeld, false));
    // The clock has not moved since the collision that was ignored while held. An answer now shows
    // that an unheard collision does not start the blocking time.
    mBus.dispatchMessage(collision());
    EXPECT_EQ(mResponse->calls, 1);

    // A second operator, because the first controller is still listening and counts into
    // mResponse.
    RecordingOperator* const switched = new RecordingOperator;
    ZKURefCountedPtr<IZKPropertyMap> description = newMap();
    description->setProperty(kCollisionResponsesToken, share(switched), kAllocBucketGeneral);
    // Naming a message here changes the starting state: the first controller, without one,
    // listened from the beginning, while this one waits for a true.
    description->setProperty(kSubscriptionSettingMessageToken, typeId("ListenToCollisions"),
                             kAllocBucketGeneral);
    auto const controller = make(description);
    advance(1000);
    mBus.dispatchMessage(collision());
    EXPECT_EQ(switched->calls, 0) << "deaf until told to listen";
    mBus.dispatchTargetedMessage(7, ZKUBoolMessage(typeId("ListenToCollisions"), true));
    advance(1000);
    mBus.dispatchMessage(collision());
    EXPECT_EQ(switched->calls, 1);
}

TEST_F(ZKCollisionResponderTest, DeclinesWithoutResponsesAndDropsAGoneOtherEntity)
{
    EXPECT_EQ(make(newMap()), nullptr);
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("CollisionResponses"), std::string::npos);

    auto const controller = make(describe());
    advance(1000);
    // Built while entity 8 still exists, since collision() makes the handle from *mTheirs.
    ZKUMsgCollision const message = collision();
    mManager.destroyEntity(mTheirs);
    mManager.update();
    mBus.dispatchMessage(message);
    EXPECT_EQ(mResponse->calls, 0);
}

TEST_F(ZKCollisionResponderTest, OnlyTheFirstResponseAllocates)
{
    auto const controller = make(describe());
    advance(1000);
    mBus.dispatchMessage(collision());
    advance(1000);
    // Made before the counter starts, so that its own construction is not counted. The first
    // collision has already put the response's properties in place for this one to overwrite.
    ZKUMsgCollision const message = collision();
    AllocationCounter counter;
    mBus.dispatchMessage(message);
    // Without this check a blocked second collision would also pass as free of allocations.
    EXPECT_EQ(mResponse->calls, 2);
    EXPECT_EQ(counter.allocations(), 0u);
}
