// Interactions: responses on entities, the sender, the trigger that follows the entity under the
// cursor, and the entity interaction handler's button interactions.
#include "core/math/ZKUTimekeeper.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "entity/IZKRayPickOutputOperator.h"
#include "entity/ZKEntity.h"
#include "input/InputTestSupport.h"
#include "input/ZKAEntityInteractionInputHandler.h"
#include "input/ZKAInputState.h"
#include "input/ZKInteractableEntityFinderOperator.h"
#include "input/ZKInteractableEntityProperty.h"
#include "input/ZKInteractionModeType.h"
#include "input/ZKInteractionSender.h"
#include "input/ZKInteractionTrigger.h"
#include "input/ZKInteractionType.h"
#include "logic/IZKPropertyMapOperator.h"
#include "physics/ZKRayPickOutput.h"
#include "property/PropertyMapTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyValue.h"
#include "support/SurfaceMapperWithData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Logs its label, with the "PlayerID" the response wrote, and runs an optional action.
class InteractionLogOperator : public IZKPropertyMapOperator
{
public:
    // The log is kept by reference, so it must outlive each entity that holds this operator.
    InteractionLogOperator(std::string label, std::vector<std::string>& log, std::function<void()> action)
        : mLabel(std::move(label)), mLog(log), mAction(std::move(action))
    {
    }
    void operate(IZKPropertyMap& map) override
    {
        // Logged before the action runs, so an interaction sent by the action appears after the
        // one that caused it. A player of -1 would mean that none was written.
        mLog.push_back(mLabel + "@" + std::to_string(map.getInt(kPlayerIDToken, -1)));
        // The action is empty for most operators, and calling an empty std::function throws.
        if (mAction)
            mAction();
    }

private:
    std::string mLabel;
    std::vector<std::string>& mLog;
    std::function<void()> mAction;
};

// The picks under a cursor, set by the test; an operator rejects what it dislikes.
class InteractionTestFinder : public IZKRayPickOutputFinder
{
public:
    // Ignores the operators it is given, so no filtering happens here. A GUID of 0 stands for
    // nothing under the cursor, and the returned pointer shows whatever the test puts in output
    // next.
    ZKRayPickOutput const* findRayPickOutput(Operators const&) const override
    {
        return output.entity.getGUID() != 0 ? &output : nullptr;
    }
    ZKRayPickOutput output;
};

class InteractionTest : public PropertyMapTest
{
protected:
    // An entity with a response per mode, each logging "name:mode:type" for the types given.
    ZKURefCountedPtr<ZKEntity> makeEntity(char const* name, unsigned int guid,
                                          std::vector<std::pair<char const*, std::vector<char const*>>> const& modes)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        // An entity that the cursor is to find needs a GUID other than 0, because the finder
        // treats 0 as no pick.
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        ZKURefCountedPtr<ZKInteractableEntityProperty> const interactable(new ZKInteractableEntityProperty);
        for (auto const& [mode, types] : modes)
        {
            ZKURefCountedPtr<IZKPropertyMap> const response = newMap();
            response->setProperty(kinteractionTypeToken, ZKIdentifier(ZKStringToken(mode)), kAllocBucketGeneral);
            for (char const* type : types)
            {
                std::function<void()> action;
                // The key is name and type without the mode, as in "A:Activate". The function is
                // copied here, so actions must be filled in before the entity is made.
                auto found = actions.find(std::string(name) + ":" + type);
                if (found != actions.end())
                    action = found->second;
                ZKURefCountedPtr<IZKPropertyMapOperator> const op(new InteractionLogOperator(
                    std::string(name) + ":" + mode + ":" + type, log, action));
                // The operator is stored under the interaction type's own name, which is how a
                // response shows which types it answers.
                response->setProperty(ZKPropertyKey(ZKStringToken(type)), op, kAllocBucketGeneral);
            }
            interactable->addResponse(new ZKInteractionResponse(response));
        }
        map->setProperty(kInteractableToken, interactable, kAllocBucketGeneral);
        return ZKURefCountedPtr<ZKEntity>(new ZKEntity(map));
    }
    void pointAt(ZKEntity* entity)
    {
        // Changes only what the finder will return; a trigger notices it at its next update,
        // unless it is frozen.
        finder.output.entity = ZKEntityHandle(entity, nullptr);
        finder.output.position = ZKUVector3(1.0f, 2.0f, 3.0f);
    }

    std::map<std::string, std::function<void()>> actions;
    std::vector<std::string> log;
    // Senders, triggers and finder operators are given this same object, so setting its token
    // changes the mode for those already built.
    ZKInteractionModeType mode{ZKInteractionModeType::GeneralMode.getToken()};
    InputTestBus bus;
    InteractionTestFinder finder;
    IZKRayPickOutputFinder::Operators operators;
};

TEST_F(InteractionTest, ResponsesAnswerTheirModeAndWriteThePlayerAndTheParameters)
{
    // The groom response comes first, so a sender that simply took the first response would fail
    // the check below.
    ZKURefCountedPtr<ZKEntity> const a = makeEntity("A", 7, {{"groom", {"Activate"}}, {"general", {"Activate"}}});
    ZKInteractionSender sender(mode, 2, nullptr);
    ZKURefCountedPtr<IZKPropertyMap> const parameters = newMap();
    // The two parameters take different paths: the swipe magnitude is written on the entity
    // itself, while the name ends up in a separate map of additional properties.
    parameters->setProperty(kSwipeMagnitudeToken, 4.5f, kAllocBucketGeneral);
    parameters->setProperty(kNameToken, ZKStringToken("Extra"), kAllocBucketGeneral);
    EXPECT_TRUE(sender.sendInteractionToEntity(*a, ZKInteractionType::Activate, parameters));
    EXPECT_EQ(log, std::vector<std::string>{"A:general:Activate@2"}) << "only the mode's response";
    EXPECT_FLOAT_EQ(a->getFloat(kSwipeMagnitudeToken, 0.0f), 4.5f);
    EXPECT_FALSE(a->getStringToken(kNameToken, ZKStringToken()) == ZKStringToken("Extra"))
        << "other keys are not copied";
    ZKURefCountedConstPtr<IZKPropertyMap> const additional = a->getPropertyMapConst(kInteractionAdditionalPropertiesToken);
    ASSERT_TRUE(additional);
    EXPECT_EQ(additional->getStringToken(kNameToken, ZKStringToken()), ZKStringToken("Extra"));

    // No operator for the type: nothing is written, not even the player.
    ZKURefCountedPtr<ZKEntity> const b = makeEntity("B", 8, {{"general", {"Deactivate"}}});
    EXPECT_FALSE(sender.sendInteractionToEntity(*b, ZKInteractionType::Activate, parameters));
    EXPECT_EQ(b->getInt(kPlayerIDToken, -1), -1);

    // The finder sees only entities of the mode that are not disabled.
    ZKInteractableEntityFinderOperator finderOp(mode);
    EXPECT_TRUE(finderOp.operateOnEnt(*a));
    // The same entity was accepted a line earlier, so the flag alone causes the rejection.
    a->setProperty(kInteractionDisabledToken, true, kAllocBucketGeneral);
    EXPECT_FALSE(finderOp.operateOnEnt(*a));
    // B is not disabled and has only a general response, so here it is the mode that rejects it.
    mode.setToken(ZKIdentifier(ZKStringToken("wash")));
    EXPECT_FALSE(finderOp.operateOnEnt(*b));
}

TEST_F(InteractionTest, AnInteractionOnASurfaceAlsoReachesTheSurfacesResponses)
{
    // Surface type 3 answers through its own map; the others have none.
    ZKURefCountedPtr<IZKPropertyMap> const data = newMap();
    // An entity also serves as a property map, so makeEntity can build the surface's responses.
    // Its GUID may be 0 because the cursor never points at it.
    data->setProperty(ZKPropertyKey(ZKStringToken("Foliage")),
                      ZKURefCountedPtr<IZKPropertyMap>(makeEntity("Grass", 0, {{"general", {"Activate"}}})),
                      kAllocBucketGeneral);
    SurfaceMapperWithData surfaces(data);
    // A answers only Deactivate, so a true result for Activate can come only from the surface.
    ZKURefCountedPtr<ZKEntity> const a = makeEntity("A", 7, {{"general", {"Deactivate"}}});
    ZKInteractionSender sender(mode, 0, &surfaces.mapper);
    ZKURefCountedPtr<IZKPropertyMap> const parameters = newMap();
    // Surface 0 ("Invalid") reaches the entity only, which has no response here.
    EXPECT_FALSE(sender.sendInteractionToEntity(*a, ZKInteractionType::Activate, parameters));
    // The same parameter map is used for all three sends, and only its surface type changes.
    parameters->setProperty(kSurfaceTypeToken, static_cast<eZKSurfaceType>(5), kAllocBucketGeneral);
    EXPECT_FALSE(sender.sendInteractionToEntity(*a, ZKInteractionType::Activate, parameters)) << "no map for 5";
    parameters->setProperty(kSurfaceTypeToken, static_cast<eZKSurfaceType>(3), kAllocBucketGeneral);
    EXPECT_TRUE(sender.sendInteractionToEntity(*a, ZKInteractionType::Activate, parameters));
    // The log was not cleared between the sends, so the single entry also shows that the first two
    // ran no operator.
    EXPECT_EQ(log, std::vector<std::string>{"Grass:general:Activate@0"});
}

TEST_F(InteractionTest, AResponseMaySendAnotherInteractionThroughTheSameSender)
{
    ZKInteractionSender sender(mode, 0, nullptr);
    ZKURefCountedPtr<ZKEntity> b = makeEntity("B", 8, {{"general", {"Deactivate"}}});
    // Sends from inside A's operator, while the outer send is still under way. The action must be
    // set before A is made, since makeEntity copies it.
    actions["A:Activate"] = [&] { sender.sendInteractionToEntity(*b, ZKInteractionType::Deactivate, {}); };
    ZKURefCountedPtr<ZKEntity> const a = makeEntity("A", 7, {{"general", {"Activate", "Deactivate"}}});
    EXPECT_TRUE(sender.sendInteractionToEntity(*a, ZKInteractionType::Activate, {}));
    // Sent to A after the nested send to B, to check that the sender is not left pointing at B.
    EXPECT_TRUE(sender.sendInteractionToEntity(*a, ZKInteractionType::Deactivate, {}));
    EXPECT_EQ(log, (std::vector<std::string>{"A:general:Activate@0", "B:general:Deactivate@0",
                                             "A:general:Deactivate@0"}));
}

TEST_F(InteractionTest, TheTriggerFollowsTheEntityUnderTheCursor)
{
    ZKURefCountedPtr<ZKEntity> const a =
        makeEntity("A", 7, {{"general", {"Activate", "Deactivate", "ActionButtonClick"}},
                            {"groom", {"Activate", "Deactivate", "ActionButtonClick"}}});
    ZKURefCountedPtr<ZKEntity> const b = makeEntity("B", 8, {{"general", {"Activate", "Deactivate"}}});
    ZKInteractionTrigger trigger(finder, mode, bus, 1, operators, nullptr);
    // Nothing has been picked yet, so there is no entity to send to and the result is false.
    EXPECT_FALSE(trigger.sendInteractionToCurrentEntity(ZKInteractionType::ActionButtonClick));

    pointAt(a.get());
    trigger.update();
    // A second update on the same entity must not activate it again; the log below holds one
    // Activate for A.
    trigger.update();
    // The pick's position (1, 2, 3) becomes the translation of the click transform, so y is 2.
    EXPECT_EQ(trigger.getParameters()->getZKUTransform(kClickTransformToken).getTranslation().y, 2.0f);
    // From A straight to B: A is let go before B is activated.
    pointAt(b.get());
    trigger.update();
    EXPECT_EQ(log, (std::vector<std::string>{"A:general:Activate@1", "A:general:Deactivate@1",
                                             "B:general:Activate@1"}));

    // Frozen, the trigger keeps B whatever is under the cursor.
    log.clear();
    trigger.freeze(true);
    pointAt(a.get());
    trigger.update();
    EXPECT_EQ(trigger.getInteractionEnt(), b.get());
    trigger.freeze(false);
    // Unfreezing does not look under the cursor by itself; this update moves the trigger from B to
    // A.
    trigger.update();
    EXPECT_EQ(trigger.getInteractionEnt(), a.get());

    // A mode changed under A: the next interaction moves A to the new mode's responses first.
    log.clear();
    mode.setToken(ZKInteractionModeType::GroomMode.getToken());
    // No update comes after the mode change, so the send itself must notice it. Even the
    // Deactivate goes to the groom response, because the shared mode has already changed by then.
    EXPECT_TRUE(trigger.sendInteractionToCurrentEntity(ZKInteractionType::ActionButtonClick));
    EXPECT_EQ(log, (std::vector<std::string>{"A:groom:Deactivate@1", "A:groom:Activate@1",
                                             "A:groom:ActionButtonClick@1"}));

    // A leaving the world is let go; another entity leaving changes nothing.
    log.clear();
    // The trigger hears of removals through the bus it was built with. B was let go earlier, so
    // its removal must leave A in place.
    bus.dispatchMessage(ZKUEntityHandleMessage(ZKAMsg::EntityRemovedFromWorld, ZKEntityHandle(b.get(), nullptr)));
    EXPECT_EQ(trigger.getInteractionEnt(), a.get());
    bus.dispatchMessage(ZKUEntityHandleMessage(ZKAMsg::EntityRemovedFromWorld, ZKEntityHandle(a.get(), nullptr)));
    EXPECT_EQ(trigger.getInteractionEnt(), nullptr);
    // The mode is still groom, so the groom response gets the Deactivate.
    EXPECT_EQ(log, std::vector<std::string>{"A:groom:Deactivate@1"});
}

// The action and secondary buttons on the entity under the cursor, a frame at a time.
class EntityInteractionHandlerTest : public InteractionTest
{
protected:
    // One frame: the buttons' changes, the handler's update, the end of the input frame.
    void frame(std::vector<std::pair<IALButton, bool>> const& changes = {})
    {
        for (auto const& [button, down] : changes)
            state.setButtonState(button, down, 0);
        // Must run before the state's update, which ends the press and release events; the other
        // way round the handler would miss them.
        handler.update();
        now += 0.033f;
        // The clock and the input state get the same time, so they agree on how long a button has
        // been held.
        clock.setTime(now);
        state.update(now);
    }

    class InteractionTestClock : public IZKUTimekeeper
    {
    public:
        float getTimeSinceStartup() const override { return time; }
        float getFrameDeltaInSeconds() const override { return 0.033f; }
        void update() override {}
        void setTime(float t) { time = t; }
        float time = 0.0f;
    };

    float now = 0.0f;
    InteractionTestClock clock;
    ZKAInputState state;
    // Members are built in the order they are declared. The trigger and the handler take
    // references to the ones above them, so they have to stay last.
    ZKURefCountedPtr<ZKEntity> const a = makeEntity(
        "A", 7,
        {{"general",
          {"Activate", "Deactivate", "ActionButtonPress", "ActionButtonRelease", "ActionButtonClick",
           "ActionButtonHold", "SecondaryButtonPress", "ActionAndSecondaryButtonPress"}}});
    // The player is 0, hence the "@0" in the logs of these tests.
    ZKInteractionTrigger trigger{finder, mode, bus, 0, operators, nullptr};
    ZKAEntityInteractionInputHandler handler{state, clock, {}, trigger};
};

TEST_F(EntityInteractionHandlerTest, AQuickPressAndReleaseClicksAndALongOneHolds)
{
    pointAt(a.get());
    frame();
    frame({{IALButton::Wii_A, true}});
    // The button was down for one frame, 0.033 s, well under the 0.4 s of a hold, so the release
    // is followed by a click.
    frame({{IALButton::Wii_A, false}});
    EXPECT_EQ(log, (std::vector<std::string>{"A:general:Activate@0", "A:general:ActionButtonPress@0",
                                             "A:general:ActionButtonRelease@0", "A:general:ActionButtonClick@0"}));

    // Held past 0.4 s: the hold comes once, and the cursor may wander meanwhile.
    log.clear();
    // Twenty idle frames put 0.66 s between the click and the next press, and add nothing to the
    // log.
    for (int i = 0; i < 20; ++i)
        frame();
    frame({{IALButton::Wii_A, true}});
    // The cursor moves off A, but the press has frozen the trigger, so the hold still reaches A.
    finder.output = ZKRayPickOutput();
    // The handler sees 0.033 s more in each frame: 0.396 s in the twelfth, still too short, and
    // 0.429 s in the thirteenth, where the hold comes.
    for (int i = 0; i < 13; ++i)
        frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:general:ActionButtonPress@0", "A:general:ActionButtonHold@0"}));
    frame();
    EXPECT_EQ(log.back(), "A:general:Deactivate@0") << "unfrozen after the hold, the cursor has left";
}

TEST_F(EntityInteractionHandlerTest, BothButtonsTogetherAndAClaimedCursor)
{
    pointAt(a.get());
    frame();
    // B is set before A, yet the log has the action button first, then the secondary one, then
    // both together: the order is the handler's and not that of the events.
    frame({{IALButton::Wii_B, true}, {IALButton::Wii_A, true}});
    EXPECT_EQ(log, (std::vector<std::string>{"A:general:Activate@0", "A:general:ActionButtonPress@0",
                                             "A:general:SecondaryButtonPress@0",
                                             "A:general:ActionAndSecondaryButtonPress@0"}));
    // The user interface takes the cursor: the entity is let go once and no button reaches it.
    log.clear();
    state.setCursorMouseoverClaimed();
    // The release falls in the claimed frame, so neither a release nor a click is logged, only the
    // Deactivate.
    frame({{IALButton::Wii_A, false}});
    EXPECT_EQ(log, std::vector<std::string>{"A:general:Deactivate@0"});
}

TEST_F(EntityInteractionHandlerTest, LeavingTheModeMidHoldUnfreezesTheTrigger)
{
    pointAt(a.get());
    frame();
    frame({{IALButton::Wii_A, true}});
    EXPECT_TRUE(trigger.isFrozen());
    // Without the unfreezing here, the trigger would keep A whatever the cursor did later.
    handler.deactivate();
    EXPECT_FALSE(trigger.isFrozen());
    // The finder still returns A, so the entity is let go by the deactivation itself and not by
    // the cursor leaving.
    EXPECT_EQ(trigger.getInteractionEnt(), nullptr);
    EXPECT_EQ(log.back(), "A:general:Deactivate@0");
}

} // namespace
