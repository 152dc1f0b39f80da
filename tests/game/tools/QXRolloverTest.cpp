// The rollover tools: what the pointer rests on is gained, responded to every frame and, after the
// blocking time kept on the entity, once more; the tools the factory builds, in their order; and the
// wobbler's fast-sweep threshold.
#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "entity/IZKRayPickOutputOperator.h"
#include "entity/ZKEntity.h"
#include "entity/particle/ZKParticleSystemLoader.h"
#include "entity/render/ZKEntityMeshTransformModifier.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/IZKRCameraMgr.h"
#include "game/entity/IQXBuildEvaluator.h"
#include "game/tools/IQXRolloverInputResponse.h"
#include "game/tools/NullToolServices.h"
#include "game/tools/PickList.h"
#include "game/tools/QXDelayedRolloverResponseHandler.h"
#include "game/tools/QXInteractableRayPickOutputSetter.h"
#include "game/tools/QXRolloverBuildMatchingTagResponse.h"
#include "game/tools/QXRolloverEntityWobbler.h"
#include "game/tools/QXSendMessageAndPlaySoundInputHandler.h"
#include "game/tools/QXToolInputHandlerFactory.h"
#include "input/IZKUForceFeedbackManager.h"
#include "input/InputTestSupport.h"
#include "input/ZKAInputState.h"
#include "input/ZKButtonHeldInputHandler.h"
#include "input/ZKCursorMotionInfo.h"
#include "input/ZKInputCommandInterpreter.h"
#include "physics/ZKRayPickOutput.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/model/IZKRMeshTransformModifier.h"
#include "sound/ZKSoundMgrNull.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Each call gives a new map held by a counted pointer, so a test can change its map without
// touching another's.
ZKURefCountedPtr<IZKPropertyMap> rolloverMap()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}

// Rejects the picks of one entity.
class RejectGUID : public IZKRayPickOutputOperator
{
public:
    explicit RejectGUID(unsigned int guid) : mGUID(guid) {}
    // True means the pick is accepted, so the one GUID to reject gives false. The comparison needs
    // no live entity, only the GUID in the handle.
    bool operator()(ZKRayPickOutput const& pick) const override { return pick.entity.getGUID() != mGUID; }

private:
    unsigned int mGUID;
};

class FrameTime : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    // A fixed step, so that a blocking time in seconds always falls on the same frame and the
    // tests can count updates instead of measuring time.
    float getFrameDeltaInSeconds() const override { return 1.0f / 30.0f; }
    void update() override {}
};

// Logs "name.call" and "name.call GUID" with the frame it happened in.
class LogResponse : public IQXRolloverInputResponse
{
public:
    // The log is kept by reference and shared by the responses of a handler. One list therefore
    // shows the order of calls between them, and it must outlive them.
    LogResponse(std::string name, std::vector<std::string>& log) : mName(std::move(name)), mLog(log) {}
    void activate() override { mLog.push_back(mName + ".activate"); }
    void deactivate() override { mLog.push_back(mName + ".deactivate"); }
    // Leaves no entry, so a reinitialize would not show in the logs the tests compare.
    void reinitialize() override {}
    void onEntityGained(ZKRayPickOutput& pick) override
    {
        mLog.push_back(mName + ".gained " + std::to_string(pick.entity.getGUID()));
    }
    void onEntityLost() override { mLog.push_back(mName + ".lost"); }
    void doResponse(ZKRayPickOutput& pick) override
    {
        mLog.push_back(mName + ".do " + std::to_string(pick.entity.getGUID()));
    }

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

// Names what the tools send: "Remove <GUID>", "PlayUISound <name>", "At <GUID> <type>", "Build <tag>
// <slot GUID>", or the type.
class ToolBus : public InputTestBus
{
public:
    // The cases are tried in order. A map message is named "Build" only if its type is
    // BuildNextMatchingItem and its map is not null. Another map message falls through the GUID
    // and string casts and, matching neither, is logged by its type number.
    void dispatchMessage(ZKUMessage const& message) override
    {
        auto const* const map = dynamic_cast<ZKPropertyMapMessage const*>(&message);
        if (map != nullptr && message.getTypeId() == QXMessageTypes::BuildNextMatchingItem && map->getVal())
            sent.push_back(std::string("Build ") +
                           map->getVal()->getStringToken(kMatchingTagToken).getStr().c_str() + " " +
                           std::to_string(map->getVal()->getEntityHandle(kBuildSlotToken).getGUID()));
        else if (auto const* guid = dynamic_cast<ZKUGUIDMessage const*>(&message))
            sent.push_back("Remove " + std::to_string(guid->getGUID()));
        else if (auto const* sound = dynamic_cast<ZKUStringTokenMessage const*>(&message))
            sent.push_back(std::string("PlayUISound ") + sound->getValue().getStr().c_str());
        else
            sent.push_back(std::to_string(message.getTypeId()));
        // Passed on after the entry is written, so whatever a listener sends in reply is logged
        // behind the message that caused it.
        InputTestBus::dispatchMessage(message);
    }
    // Logged but not passed on to InputTestBus. The "At" prefix keeps a message to one entity
    // apart from the same type sent to everyone.
    void dispatchTargetedMessage(unsigned int guid, ZKUMessage const& message) override
    {
        sent.push_back("At " + std::to_string(guid) + " " + std::to_string(message.getTypeId()));
    }
    std::vector<std::string> sent;
};

class RecordingSound : public ZKSoundMgrNull
{
public:
    // The log belongs to the caller and is separate from the bus's list, so tests clear both
    // before a frame they want to look at.
    RecordingSound(IZKUGUIDGenerator& guids, std::vector<std::string>& log) : ZKSoundMgrNull(guids), mLog(log) {}
    void play2DSound(ZKStringToken const& name, bool) override
    {
        mLog.push_back(std::string("Sound ") + name.getStr().c_str());
    }

private:
    std::vector<std::string>& mLog;
};

class CountingGUIDs : public IZKUGUIDGenerator
{
public:
    // Counts up before returning, so the first ID is 1 and not 0.
    unsigned int generateID() override { return ++mLast; }

private:
    unsigned int mLast = 0;
};

// Counts the amounts it is handed.
class CountingMeshModifier : public IZKRMeshTransformModifier
{
public:
    bool applyModifiedTransform(ZKUTransform const&, ZKUTransform&) override { return false; }
    void updateTransformModification(float, ZKUVector3 const&) override {}
    void setModificationParameters(IZKPropertyMap const&) override {}
    void registerWithMeshModifierManager(IZKEntity&, IZKRMeshTransformModifierManager&) override {}
    IZKRMeshTransformModifier* clone() const override { return new CountingMeshModifier; }
};

// Build mode's evaluator: the slots that can take a "Smoke" item, all but the one of GUID 22, whose
// item already is one.
class SmokeSlots : public IQXBuildEvaluator
{
public:
    bool entityCanBuildTag(IZKEntity& entity, ZKStringToken const& tag) const override
    {
        // The GUID is read from the entity's properties, with 0 when it has none. With the tag
        // "Smoke", GUID 22 gives false and 21 and 23 give true. That 21 is no slot is not decided
        // here, so the tool has to find that out itself.
        return tag == ZKStringToken("Smoke") && entity.getUnsignedInt(kGUIDToken, 0u) != 22u;
    }
};

// The tool input handler factory on recording sound and errors, A as the action button, no rumble
// and no cameras; build mode's evaluator when given.
struct ToolFactoryKit
{
    // The members take their order from their declarations below and not from this list. The
    // factory is declared last, so all that is handed to it has been built by then. Without an
    // evaluator, builds is null and the factory makes no tools that build by tag.
    ToolFactoryKit(FrameTime const& time, ToolBus& bus, IQXBuildEvaluator const* builds = nullptr)
        : factory(commands, time, bus, sound, rumble, particles, cameras, errors, builds)
    {
        commands.addCommandTrigger(0, IALButton::Wii_A);
    }
    // The order of these members matters. The sound manager needs guids and sounds, the particle
    // loader needs resources, and the factory needs nearly all of them. Since members are
    // destroyed in reverse, the factory also goes first.
    ZKInputCommandInterpreter commands;
    CountingGUIDs guids;
    std::vector<std::string> sounds;
    RecordingSound sound{guids, sounds};
    NoRumble rumble;
    NullResourceManager resources;
    ZKParticleSystemLoader const particles{resources};
    NoCameras cameras;
    RecordingErrorHandler errors;
    QXToolInputHandlerFactory factory;
};

class QXRolloverTest : public ::testing::Test
{
protected:
    // The message types are variables that tests fill in. Each gets a different number, so that an
    // entry in the bus's list can be told from the others. The pointer starts out valid because an
    // invalid one picks nothing.
    void SetUp() override
    {
        ZKAMsg::RemoveSpawnedEntity = 60;
        ZKUMsg::PlayUISound = 61;
        state.setPointerValid(true);
    }
    ZKRayPickOutput pickOf(unsigned int guid)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = rolloverMap();
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        // The list holds a reference to each entity until the fixture goes, which keeps the
        // pointers inside the picks good. The newest entity is at the back, so a test that wants
        // to set a property on it must do so before the next pickOf().
        entities.push_back(ZKURefCountedPtr<IZKEntity>(new ZKEntity(map)));
        ZKRayPickOutput pick;
        pick.entity = ZKEntityHandle(entities.back().get(), nullptr);
        return pick;
    }
    // The handler with an immediate "i" and a delayed "d" response.
    std::unique_ptr<QXDelayedRolloverResponseHandler> handler(ZKURefCountedPtr<IZKPropertyMap> map = rolloverMap())
    {
        // The handler works on the fixture's finder, state and clock, so a test steers it between
        // updates by changing finder.picks or the pointer.
        auto made = std::make_unique<QXDelayedRolloverResponseHandler>(finder, state, time, map, true);
        // "i" is added before "d", and the handler calls them in that order, which is why each
        // pair in the logs starts with "i".
        made->addResponse(new LogResponse("i", log), false);
        made->addResponse(new LogResponse("d", log), true);
        return made;
    }
    // Frames (counted from 1) in which the entry was logged, over count updates.
    std::vector<int> framesOf(IZKAInputHandler& tool, int count, std::string const& entry)
    {
        std::vector<int> frames;
        for (int frame = 1; frame <= count; ++frame)
        {
            // Cleared before each update, so on return the log holds the last frame's entries and
            // no others. Callers use this with an empty entry, which matches nothing, to run a
            // number of frames and then look at the last one.
            log.clear();
            tool.update();
            if (std::find(log.begin(), log.end(), entry) != log.end())
                frames.push_back(frame);
        }
        return frames;
    }

    // The handlers are locals of the tests, so they are gone before these members that they refer
    // to.
    std::vector<std::string> log;
    std::vector<ZKURefCountedPtr<IZKEntity>> entities;
    PickList finder;
    ZKAInputState state;
    FrameTime const time;
};
} // namespace

// Frame 1 gains the entity and does not count towards the time. The next 151 frames do, so the
// delayed response comes on frame 152. That frame also loses the entity, frame 153 gains it again,
// and another 151 frames lead to 304.
TEST_F(QXRolloverTest, DelayedResponsesRunOnThe152ndFrameOnOneEntityThenEvery152Frames)
{
    finder.picks = {pickOf(7)};
    auto const tool = handler();
    tool->activate();
    EXPECT_EQ(framesOf(*tool, 304, "d.do 7"), (std::vector<int>{152, 304}));

    // Right after the delayed responses the entity is lost, and the next frame gains it anew.
    tool->deactivate();
    // The time rested is a property of the entity, not a member of the handler, so deactivating is
    // not relied on to clear it. Setting it to zero makes the next 152 frames a full count from
    // the start.
    entities.front()->setProperty(kRolloverResponseTimerToken, 0.0f, kAllocBucketGeneral);
    framesOf(*tool, 152, "");
    // These are the entries of frame 152 alone. Both kinds of response run before either is told
    // of the loss.
    EXPECT_EQ(log, (std::vector<std::string>{"i.do 7", "d.do 7", "i.lost", "d.lost"}));
    log.clear();
    tool->update();
    // The loss is announced a second time here, just before the gain, although frame 152 has
    // already announced it. A response must therefore put up with onEntityLost() while it holds no
    // entity.
    EXPECT_EQ(log, (std::vector<std::string>{"i.lost", "d.lost", "i.gained 7", "d.gained 7"}));
}

TEST_F(QXRolloverTest, MovingToAnotherEntityLosesAndGainsWithoutRespondingAndTheTimeStaysOnTheEntity)
{
    ZKRayPickOutput const first = pickOf(1);
    ZKRayPickOutput const second = pickOf(2);
    finder.picks = {first};
    auto const tool = handler();
    // 91 updates are one for the gain and 90 that add to the time kept on entity 1.
    framesOf(*tool, 91, "");
    finder.picks = {second};
    log.clear();
    tool->update();
    // The frame of the change has no "do" entry for either entity, so the first response to a
    // newly gained entity comes one frame later.
    EXPECT_EQ(log, (std::vector<std::string>{"i.lost", "d.lost", "i.gained 2", "d.gained 2"}));
    // Back on the first after 90 frames of time on it: 61 more frames of time (62 with the gain).
    finder.picks = {first};
    // The 90 frames from before and the 61 from now make 151, the same as for an unbroken rest.
    // Had the time been lost on moving away, 70 frames would not be enough and the list would be
    // empty.
    EXPECT_EQ(framesOf(*tool, 70, "d.do 1"), (std::vector<int>{62}));
}

TEST_F(QXRolloverTest, RejectedAndDeadPicksAreSkippedAndAnInvalidPointerPicksNothing)
{
    ZKRayPickOutput dead;
    // A handle made from a GUID alone, with no entity behind it.
    dead.entity = ZKEntityHandle(99u, nullptr);
    finder.picks = {dead, pickOf(3), pickOf(4)};
    auto const tool = handler();
    // The dead pick is refused here by its GUID as well, so the part at the end, with no
    // operators, is what shows that being dead is reason enough to skip it.
    tool->addRayPickOperator(new RejectGUID(99));
    tool->addRayPickOperator(new RejectGUID(3));
    tool->update();
    // Even the first gain of a new handler is preceded by the loss calls.
    EXPECT_EQ(log, (std::vector<std::string>{"i.lost", "d.lost", "i.gained 4", "d.gained 4"}));
    log.clear();
    state.setPointerValid(false);
    tool->update();
    // A second update with the pointer still invalid shows that the loss is not announced again on
    // each frame without a pick.
    tool->update();
    EXPECT_EQ(log, (std::vector<std::string>{"i.lost", "d.lost"})) << "lost once";

    // A dead pick alone is no pick: nothing is gained.
    finder.picks = {dead};
    state.setPointerValid(true);
    log.clear();
    auto const other = handler();
    other->update();
    // Not even a loss is logged: with no pick and nothing held before, the handler stays silent.
    // The loss calls come with a gain or when a held entity goes.
    EXPECT_TRUE(log.empty());
}

TEST_F(QXRolloverTest, ThePoopVacuumRemovesTheDroppingBeforeItsSoundMessageAndOperatorOnce)
{
    ToolBus bus;
    // Serves as the message the map asks for. Its number, 62, is what the bus writes for a message
    // that is neither a GUID nor a string message.
    ZKAMsg::SetInputMode = 62;
    ToolFactoryKit kit(time, bus);
    QXToolInputHandlerFactory& factory = kit.factory;
    std::vector<std::string>& sounds = kit.sounds;
    RecordingErrorHandler& errors = kit.errors;

    ZKURefCountedPtr<IZKPropertyMap> const map = rolloverMap();
    map->setProperty(kRolloverSoundToken, ZKStringToken("Suck"), kAllocBucketGeneral);
    map->setProperty(kMessageResponseToken, ZKURefCountedPtr<ZKUMessage>(new ZKUMessage(ZKAMsg::SetInputMode)),
                     kAllocBucketGeneral);
    ZKRayPickOutput poop = pickOf(5);
    // Must come before pickOf(6) below, which puts a new entity at the back of the list.
    entities.back()->setProperty(kIsPoopToken, true, kAllocBucketGeneral);
    // Entity 6 comes first on the ray but has no mark, so the tool has to pass over it to reach 5.
    finder.picks = {pickOf(6), poop};
    std::unique_ptr<ZKButtonHeldInputHandler> const vacuum(factory.createPoopVac(finder, map, state, 0, 1));
    // Built from the same map as the first. Two missing entries and two tools still give two
    // reports, which shows that a repeated one is dropped.
    std::unique_ptr<ZKButtonHeldInputHandler> const second(factory.createPoopVac(finder, map, state, 0, 2));
    // Without "BuildParticles" and "Operator" those responses are inert, each reported once.
    EXPECT_EQ(errors.reports.size(), 2u);

    // Stays down for the whole loop, since the tool works while its button is held.
    state.setButtonState(IALButton::Wii_A, true, 0);
    std::vector<int> removed;
    // 160 frames go past the response on frame 152 but stop well before a second one could come on
    // 304.
    for (int frame = 1; frame <= 160; ++frame)
    {
        bus.sent.clear();
        sounds.clear();
        vacuum->update();
        if (!bus.sent.empty())
        {
            removed.push_back(frame);
            // The removal goes out ahead of the message from the map.
            EXPECT_EQ(bus.sent, (std::vector<std::string>{"Remove 5", "62"}));
            EXPECT_EQ(sounds, (std::vector<std::string>{"Sound Suck"}));
        }
    }
    EXPECT_EQ(removed, (std::vector<int>{152}));
}

TEST_F(QXRolloverTest, TheSleepToolSendsItsMessageToTheAnimalThenToEveryone)
{
    ToolBus bus;
    ToolFactoryKit kit(time, bus);
    QXToolInputHandlerFactory& factory = kit.factory;
    RecordingErrorHandler& errors = kit.errors;
    ZKURefCountedPtr<IZKPropertyMap> const map = rolloverMap();
    // A short blocking time in place of the default. Update 1 gains the entity, update 2 brings
    // the time to 0.033 and update 3 to 0.067, which is past 0.05, so three updates give one
    // response.
    map->setProperty(kMinimumBlockingTimeToken, 0.05f, kAllocBucketGeneral);
    map->setProperty(kMessageResponseToken, ZKURefCountedPtr<ZKUMessage>(new ZKUMessage(63)), kAllocBucketGeneral);
    finder.picks = {pickOf(8)};
    std::unique_ptr<ZKButtonHeldInputHandler> const sleep(factory.createSleepTool(finder, map, state, 0));
    state.setButtonState(IALButton::Wii_A, true, 0);
    for (int frame = 0; frame < 3; ++frame)
        sleep->update();
    // The same message type goes out twice: first to entity 8 alone, then to everyone.
    EXPECT_EQ(bus.sent, (std::vector<std::string>{"At 8 63", "63"}));
    // Unlike the vacuum, this tool does not report a map that lacks particles and an operator.
    EXPECT_TRUE(errors.reports.empty());

    // The camera force applier keeps the caller's operators: deleting it leaves them alone.
    RejectGUID shared(1);
    IZKRayPickOutputFinder::Operators const operators{&shared};
    delete factory.createCameraForceApplier(finder, operators, map, state, 0);
    EXPECT_TRUE(shared(pickOf(2)));
}

TEST_F(QXRolloverTest, TheWobblerBendsAMarkedEntityOnlyOnAFastSweep)
{
    // The amount is what the modifier should have pending after one update, with 0 for an entity
    // left alone.
    struct Case
    {
        float speed;
        bool marked;
        float amount;
    };
    ToolBus bus;
    FrameTime frames;
    ZKEntityMeshTransformModifier modifiers(bus, frames);
    // The factor handed to the wobbler is 0.00001, so a speed of 12000 gives 12000 * 0.00001 =
    // 0.12. At 6750 the product would be 0.0675, yet 0 is expected, so that speed does not count
    // as fast. The middle case is fast enough but lacks the mark.
    for (Case const c : {Case{6750.0f, true, 0.0f}, Case{12000.0f, false, 0.0f}, Case{12000.0f, true, 0.12f}})
    {
        // The list grows by one with each case, so the GUIDs are 20, 21 and 22 and no case finds
        // the modification of an earlier one.
        ZKRayPickOutput const pick = pickOf(static_cast<unsigned int>(entities.size()) + 20);
        if (c.marked)
            entities.back()->setProperty(kRolloverMeshTransformModifiedToken, true, kAllocBucketGeneral);
        CountingMeshModifier mesh;
        IZKRMeshTransformModifier* const list[] = {&mesh};
        // Registered for unmarked entities too, so that a record exists in every case and an
        // amount of 0 can be told from having no record.
        modifiers.addTransformModifiers(*entities.back(), list);
        finder.picks = {pick};
        ZKCursorMotionInfo motion;
        motion.speed = c.speed;
        motion.direction = ZKUVector3(1, 0, 0);
        QXRolloverEntityWobbler wobbler(motion, finder, modifiers, 0.00001f);
        wobbler.update();
        ZKEntityTransformModificationInfo const* const info = modifiers.findModification(pick.entity.getGUID());
        ASSERT_NE(info, nullptr);
        EXPECT_NEAR(info->getPendingAmount(), c.amount, 1e-6f) << c.speed << c.marked;
        // The mesh modifier ends with this pass of the loop while modifiers lives on, so it has to
        // be taken out first or a dangling pointer would stay behind.
        modifiers.unregisterTransformModifier(pick.entity.getGUID(), &mesh);
    }
}

TEST_F(QXRolloverTest, TheMatchingTagResponseAsksBuildModeForTheTagInThePickedSlot)
{
    struct BuildLog : InputTestBus
    {
        void dispatchMessage(ZKUMessage const& message) override
        {
            // The cast is unchecked. It holds because the response below is the one sender on this
            // bus and sends map messages.
            auto const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
            sent.push_back(std::to_string(map->getInt(kPlayerIDToken, -1)) + " " +
                           map->getStringToken(kMatchingTagToken).getStr().c_str() + " " +
                           std::to_string(map->getEntityHandle(kBuildSlotToken).getGUID()));
        }
        std::vector<std::string> sent;
    } bus;
    ZKURefCountedPtr<IZKPropertyMap> const map = rolloverMap();
    map->setProperty(kMatchingTagToken, ZKStringToken("Smoke"), kAllocBucketGeneral);
    // The 2 is the player, which comes back as the first number of each entry.
    QXRolloverBuildMatchingTagResponse response(bus, map, 2);
    ZKRayPickOutput slot = pickOf(11);
    response.doResponse(slot);
    map->setProperty(kMatchingTagToken, ZKStringToken("Tree"), kAllocBucketGeneral);
    // The response works from the same map object, and reinitialize() is called after each change
    // to it. From then on the new tag counts.
    response.reinitialize();
    slot = pickOf(12);
    response.doResponse(slot);
    // Without a tag there is nothing to ask for.
    map->removeProperty(kMatchingTagToken);
    // The slot is still a good one, so the missing tag alone must keep the third call from
    // sending, and the list stays at two entries.
    response.reinitialize();
    response.doResponse(slot);
    EXPECT_EQ(bus.sent, (std::vector<std::string>{"2 Smoke 11", "2 Tree 12"}));
}

// The matching-tag build and the smoke canister ask build mode for the tag's next item in the slot
// the pointer has rested on for the blocking time, the canister with its sound; an entity that is no
// slot and a slot build mode refuses are passed over. Without build mode's evaluator neither is
// built; a map without a tag is reported once per tool and asks for nothing.
TEST_F(QXRolloverTest, TheToolsThatBuildByTagAskBuildModeForTheItemInASlotThatCanTakeIt)
{
    ToolBus bus;
    // Has to be set before the tools send anything, since ToolBus compares with it to recognise a
    // build request.
    QXMessageTypes::BuildNextMatchingItem = 64;
    SmokeSlots slots;
    ToolFactoryKit kit(time, bus, &slots);
    ZKURefCountedPtr<IZKPropertyMap> const map = rolloverMap();
    map->setProperty(kMatchingTagToken, ZKStringToken("Smoke"), kAllocBucketGeneral);
    map->setProperty(kRolloverSoundToken, ZKStringToken("Puff"), kAllocBucketGeneral);
    // Along the ray: an entity that is no slot, the full slot, the open slot; new ones for each tool,
    // since the time rested on an entity stays on it.
    auto const lineUp = [&]
    {
        // The picks in braces are made from left to right, so the last two entities in the list
        // are 22 and 23. The loop below marks just those two as slots, also on later calls when
        // older entities stand before them.
        finder.picks = {pickOf(21), pickOf(22), pickOf(23)};
        for (std::size_t slot = entities.size() - 2; slot < entities.size(); ++slot)
            entities[slot]->setProperty(kIsBuildSlotToken, true, kAllocBucketGeneral);
    };
    state.setButtonState(IALButton::Wii_A, true, 0);
    // The sounds are what the tool should play in the frame in which it asks.
    struct Tool
    {
        ZKButtonHeldInputHandler* handler;
        std::vector<std::string> sounds;
    };
    // Both tools are made before the first pass of the loop, from the same map. The map has a
    // sound, yet the second tool is expected to play none.
    for (Tool const& tool : {Tool{kit.factory.createSmokeCanister(finder, map, state, 0, 1), {"Sound Puff"}},
                             Tool{kit.factory.createMatchingTagBuildHandler(finder, map, state, 0, 1), {}}})
    {
        // Takes over the raw pointer from the factory, so the tool is deleted at the end of its
        // pass.
        std::unique_ptr<ZKButtonHeldInputHandler> const held(tool.handler);
        ASSERT_NE(held, nullptr);
        // The tool already exists, but it asks the finder on each update and so sees the new line
        // of picks.
        lineUp();
        std::vector<int> asked;
        for (int frame = 1; frame <= 160; ++frame)
        {
            bus.sent.clear();
            kit.sounds.clear();
            held->update();
            // Frames without a message are left out, so asked lists just the frames in which the
            // tool sent something.
            if (bus.sent.empty())
                continue;
            asked.push_back(frame);
            EXPECT_EQ(bus.sent, std::vector<std::string>{"Build Smoke 23"});
            EXPECT_EQ(kit.sounds, tool.sounds);
        }
        // The full slot 22 lies in front of 23 and does not hold up the count: the request comes
        // on frame 152, as for a single entity.
        EXPECT_EQ(asked, (std::vector<int>{152}));
    }

    // The same commands and bus but no evaluator. Null is a normal answer of the factory here, so
    // a caller has to check for it.
    ToolFactoryKit withoutBuildMode(time, bus);
    EXPECT_EQ(withoutBuildMode.factory.createSmokeCanister(finder, map, state, 0, 1), nullptr);
    EXPECT_EQ(withoutBuildMode.factory.createMatchingTagBuildHandler(finder, map, state, 0, 1), nullptr);

    ZKURefCountedPtr<IZKPropertyMap> const untagged = rolloverMap();
    // Particles are given so that the missing tag is the one thing left to report for this map.
    untagged->setProperty(kBuildParticlesToken, ZKUResourceName(u"Particles/Smoke.psys"),
                          kAllocBucketGeneral);
    std::unique_ptr<ZKButtonHeldInputHandler> const canister(
        kit.factory.createSmokeCanister(finder, untagged, state, 0, 1));
    std::unique_ptr<ZKButtonHeldInputHandler> const second(
        kit.factory.createSmokeCanister(finder, untagged, state, 0, 2));
    EXPECT_EQ(kit.errors.reports.size(), 3u)
        << "the tagged map's particles for each tool, the untagged map's tag once";
    bus.sent.clear();
    // Runs past frame 152, where a canister with a tag would have asked.
    for (int frame = 1; frame <= 160; ++frame)
        canister->update();
    EXPECT_TRUE(bus.sent.empty());
}

// The setter keeps the first pick the player's operators accept, also operators added after it was
// made; with none, and once its mode goes, the shared pick holds no entity.
TEST_F(QXRolloverTest, ThePickSetterKeepsTheFirstAcceptedPickAndClearsItWhenNoneOrDeactivated)
{
    IZKRayPickOutputFinder::Operators operators;
    ZKRayPickOutput shared;
    // Takes the finder, the operators and the shared pick from outside, so the test can change the
    // first two and read the third without making a new setter.
    QXInteractableRayPickOutputSetter setter(shared, finder, operators);
    ZKRayPickOutput first = pickOf(5);
    // The two picks differ in normal and fraction as well as in entity, so the checks can show
    // that the whole pick is taken over and not just its entity.
    first.normal = ZKUVector3(0.0f, 0.0f, 1.0f);
    ZKRayPickOutput second = pickOf(6);
    second.normal = ZKUVector3(1.0f, 0.0f, 0.0f);
    second.fraction = 0.5f;
    finder.picks = {first, second};
    setter.update();
    EXPECT_EQ(shared.entity.getGUID(), 5u);
    RejectGUID notFive(5);
    // A pointer to a local. The setter sees it at its next update, since it reads the caller's
    // list and not an earlier copy.
    operators.push_back(&notFive);
    setter.update();
    EXPECT_EQ(shared.entity.getGUID(), 6u);
    EXPECT_EQ(shared.normal, ZKUVector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(shared.fraction, 0.5f);
    finder.picks = {first};
    setter.update();
    EXPECT_FALSE(shared.entity.isValid());
    // Clearing resets the normal too, so nothing of entity 6's pick is left behind.
    EXPECT_EQ(shared.normal, ZKUVector3());
    finder.picks = {second};
    // Fills the shared pick with entity 6 again. Without this it would be empty already and the
    // check after deactivate() would prove nothing.
    setter.update();
    setter.deactivate();
    EXPECT_FALSE(shared.entity.isValid());
}

// A toy's call: the message at once, then its sound, only on the press of A with the pointer on
// the picture; holding A calls no more; an empty sound plays nothing.
TEST_F(QXRolloverTest, AToyCallsOutOnceOnThePressOfTheActionButtonWithThePointerOnThePicture)
{
    ToolBus bus;
    CountingGUIDs guids;
    std::vector<std::string> sounds;
    RecordingSound sound(guids, sounds);
    QXSendMessageAndPlaySoundInputHandler caller(state, bus, sound, 77, ZKStringToken("Play_Toy_AnimalCaller"));
    QXSendMessageAndPlaySoundInputHandler vacuum(state, bus, sound, 78, ZKStringToken());
    // Runs one frame of both toys. state.update() comes last because it ends the frame: after it a
    // button that is still down counts as held and no longer as just pressed. Calling it first
    // would hide the press from the toys.
    auto const frame = [&]
    {
        bus.sent.clear();
        sounds.clear();
        caller.update();
        vacuum.update();
        state.update(0.0f);
        return bus.sent;
    };
    state.setPointerValid(false);
    state.setButtonState(IALButton::Wii_A, true, 0);
    EXPECT_EQ(frame(), std::vector<std::string>{}) << "off the picture";
    // The first press was used up off the picture. The button has to go up and down again, since
    // moving onto the picture with it held is no press.
    state.setButtonState(IALButton::Wii_A, false, 0);
    state.setPointerValid(true);
    state.setButtonState(IALButton::Wii_A, true, 0);
    // Both toys answer the same press, in the order in which frame() updates them.
    EXPECT_EQ(frame(), (std::vector<std::string>{"77", "78"}));
    EXPECT_EQ(sounds, std::vector<std::string>{"Sound Play_Toy_AnimalCaller"});
    EXPECT_EQ(frame(), std::vector<std::string>{}) << "held";
    state.setButtonState(IALButton::Wii_A, false, 0);
    state.setButtonState(IALButton::Wii_B, true, 0);
    EXPECT_EQ(frame(), std::vector<std::string>{}) << "another button";
}
