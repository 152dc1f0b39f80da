// An animal's emotion displays: the trust display sent every frame while on, the solicit icon shown
// and hidden once, and the graph's "IsDay" through the time of day and challenges.
#include "InnerStateTestSupport.h"
#include "ai/JVRAIControllerFactory.h"
#include "ai/JVREmotionController.h"
#include "ai/JVREmotionControllerFactory.h"
#include "core/math/ZKUVector2.h"
#include "entity/render/ZKWorldToScreenCalculator.h"
#include "logic/AllocationCounter.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"
#include "support/HostAllocations.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageTypeRegistry.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr unsigned int kEmotionAnimalGUID = 72;

// Answers with the same point whatever world position is asked for, so the panel's lines show a
// position the test chose. A test may move the point while a controller lives, and the next
// frame's display picks it up.
class EmotionTestScreen : public ZKWorldToScreenCalculator
{
public:
    void getUniScreenPosFromWorldPos(ZKUVector3 const&, ZKUVector2& screen) const override { screen = at; }
    ZKUVector2 at{0.25f, 0.5f};
};

class EmotionTestSetting : public IZKCurrentSettingPropertyMapFetcher
{
public:
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return nullptr; }
    ZKURefCountedConstPtr<IZKPropertyMap> getIndirectData(ZKPropertyKey const&) const override { return nullptr; }
    bool isNursery() const override { return nursery; }
    bool nursery = false;
};

// "<function> <parameters>" for each action on the tool-well panel; while counting, only how many.
class EmotionTestPanel : public ZKUListener
{
public:
    explicit EmotionTestPanel(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKUIMessageVals::ForceGUIAction, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // Counted ahead of the early return, so the count covers both modes: two frames recorded
        // as text and fifty only counted make 52 in the allocation test.
        ++count;
        // Building the text below allocates. Leaving here keeps the panel's own strings out of the
        // figures the allocation test compares.
        if (counting)
        {
            return;
        }
        // The cast holds because ForceGUIAction is the one type this listener subscribes to; a
        // second subscription would need a check of the type first.
        auto const& gui = static_cast<ZKGUIMessage const&>(message);
        ZKURefCountedPtr<IZKPropertyMap> const action = gui.getVal();
        std::string line = std::string(gui.getGUILayoutName().getStr().c_str()) + " " +
                           action->getString(kGUIActionToForceToken).c_str();
        for (PropertyTypeValuePair const& parameter : *action->getPropertyVector(kGUIActionToForceParametersToken))
        {
            char text[32];
            if (parameter.type == kPropertyType_int)
            {
                std::snprintf(text, sizeof text, " %d", parameter.value->get<int>());
            }
            else
            {
                // Whatever is not an int is read as a float and rounded to two decimals: 0.5 gives
                // " 0.50", and 0.125, an exact tie in binary, gives " 0.12".
                std::snprintf(text, sizeof text, " %.2f", parameter.value->get<float>());
            }
            line += text;
        }
        lines.push_back(line);
    }
    std::vector<std::string> lines;
    bool counting = false;
    unsigned long count = 0;
};

class JVREmotionControllerTest : public AITest
{
protected:
    JVREmotionControllerTest()
    {
        // The types are registered ahead of the panel, whose constructor already subscribes to one
        // of them.
        ZKUIMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        mPanel = std::make_unique<EmotionTestPanel>(mBus);
        Map const own = newMap();
        // No two of these values are equal, so parameters sent in the wrong order show up as a
        // different line on the panel.
        for (auto const& [key, value] : {std::pair{&kTrustToken, 0.8f}, std::pair{&kTrustBaselineToken, 0.4f},
                                         std::pair{&kEnergyToken, 0.6f}, std::pair{&kHungerNeedToken, 0.7f},
                                         std::pair{&kPlayNeedToken, 0.3f}, std::pair{&kRestNeedToken, 0.2f},
                                         std::pair{&kpersonalitySpeedToken, 1.25f}})
        {
            own->setProperty(*key, value, kAllocBucketGeneral);
        }
        own->setProperty(kTopNeedToken, ZKNeedTypeEnum::kHunger, kAllocBucketGeneral);
        own->setProperty(kInWaterToken, false, kAllocBucketGeneral);
        own->setProperty(kallowMagicMomentsInWaterToken, false, kAllocBucketGeneral);
        mGraph = new InnerStateGraph;
        mAnimal = &animal(kEmotionAnimalGUID, "Tapir", newMap(), mGraph, own);
    }
    // The controller goes while the bus, panel and graph still exist, because ending it with the
    // icon on sends one more message to the panel.
    ~JVREmotionControllerTest() override { mController.reset(); }

    // Ends the previous controller before building the next, so two never answer the same message.
    // The fixture owns the result, and the reference is good only until the next create() or a
    // reset of mController.
    JVREmotionController& create()
    {
        mController.reset();
        ZKEntityHandle handle(mAnimal, &mManager);
        IJVRAISubControllerFactory::Args const args{mBus, handle, tableOf(*mAnimal), nullptr, nullptr};
        mController.reset(static_cast<JVREmotionController*>(mFactory.createController(args)));
        return *mController;
    }
    // A reference straight into the animal's own table. Writing through it sends no message, so a
    // controller can notice the change only when it next reads the table. The key must already be
    // held with type T, as the constructor arranges for those used here.
    template <class T> T& variable(ZKPropertyKey const& key)
    {
        return *tableOf(*mAnimal).getPropertyPointer<T>(key);
    }
    void send(ZKUMessage const& message) { mBus.dispatchMessage(message); }
    void sendToAnimal(ZKUMessage const& message) { mBus.dispatchTargetedMessage(kEmotionAnimalGUID, message); }
    // Announces a change on the whole bus, as opposed to variable(), and writes nothing into the
    // animal's table itself.
    void setVariable(ZKPropertyKey const& key, bool value)
    {
        Map const map = newMap();
        map->setProperty(kKeyToSetToken, key, kAllocBucketGeneral);
        map->setProperty(kBoolValueToken, value, kAllocBucketGeneral);
        send(ZKPropertyMapMessage(ZKAMsg::SetVariable, map));
    }
    // at() throws when "IsDay" was never written, so a missing write cannot pass for a 0.
    int isDay() const { return mGraph->ints.at("IsDay"); }

    EmotionTestScreen mScreen;
    EmotionTestSetting mSetting;
    // Must stay below the screen and the setting, which it is given while being constructed. Tests
    // change both afterwards and expect controllers to see the new values.
    JVREmotionControllerFactory mFactory{mGUIDs, mScreen, mSetting};
    std::unique_ptr<EmotionTestPanel> mPanel;
    InnerStateGraph* mGraph = nullptr;
    IZKEntity* mAnimal = nullptr;
    std::unique_ptr<JVREmotionController> mController;
};

TEST_F(JVREmotionControllerTest, ConstructionWritesIsDayByTheSettingAndThePersonalitySpeedOnce)
{
    // Both controllers write to the same graph, so the second must turn the 0 left by the first
    // into a 1.
    for (bool const nursery : {true, false})
    {
        mSetting.nursery = nursery;
        create();
        EXPECT_EQ(isDay(), nursery ? 0 : 1) << nursery;
    }
    EXPECT_FLOAT_EQ(mGraph->floats.at("PersonalitySpeed"), 1.25f);
    // With the map emptied, a speed written again by the frame would reappear; construction alone
    // should have written it.
    mGraph->floats.clear();
    mController->update();
    EXPECT_TRUE(mGraph->floats.empty());
}

TEST_F(JVREmotionControllerTest, AChallengeHoldsIsDayExceptWhenTheTimeOfDayIsForced)
{
    JVREmotionController& controller = create();
    (void)controller;
    // Outside a challenge the time of day is written at once.
    send(ZKUBoolMessage(ZKAMsg::TimeOfDayChange, false));
    EXPECT_EQ(isDay(), 0);
    send(ZKUBoolMessage(ZKAMsg::TimeOfDayChange, true));
    setVariable(kIsInChallengeToken, true);
    // In it, the change is kept for later; forcing writes at once.
    send(ZKUBoolMessage(ZKAMsg::TimeOfDayChange, false));
    EXPECT_EQ(isDay(), 1);
    send(ZKUBoolMessage(ZKAMsg::ForceTimeOfDay, true));
    EXPECT_EQ(isDay(), 1);
    send(ZKUBoolMessage(ZKAMsg::ForceTimeOfDay, false));
    EXPECT_EQ(isDay(), 0);
    send(ZKUBoolMessage(ZKAMsg::ForceTimeOfDay, true));
    EXPECT_EQ(isDay(), 1);
    // Clearing the challenge writes the kept value; any other "SetVariable" outside one again.
    setVariable(kIsInChallengeToken, false);
    // The kept value is the false sent during the challenge. The forced true just before did not
    // replace it, or this would read 1.
    EXPECT_EQ(isDay(), 0);
    send(ZKUBoolMessage(ZKAMsg::ForceTimeOfDay, true));
    setVariable(kInWaterToken, true);
    // The forced true lasts only until this message, which brings back the kept false although its
    // key has nothing to do with the challenge.
    EXPECT_EQ(isDay(), 0);
}

TEST_F(JVREmotionControllerTest, TheSolicitIconIsShownWhereTheAnimalIsAndHiddenOnce)
{
    JVREmotionController& controller = create();
    Map const icon = newMap();
    icon->setProperty(kMMSolicitIconIndexToken, 2, kAllocBucketGeneral);
    sendToAnimal(ZKPropertyMapMessage(ZKAMsg::WaitForPlayer, icon));
    sendToAnimal(ZKUMessage(ZKAMsg::PlayerDecline));
    sendToAnimal(ZKUMessage(ZKAMsg::PlayerDecline));
    // The show line carries the animal, the screen x and y, and the icon index. The second decline
    // finds the icon off and adds no line.
    EXPECT_EQ(mPanel->lines, (std::vector<std::string>{"ToolWellPanel showMagicMomentOverlay 72 0.25 0.50 2",
                                                       "ToolWellPanel hideMagicMomentOverlay 72"}));
    // Asked again without a map: icon 0; a challenge's start, then walking into water where no magic
    // moment may start, find it already hidden.
    struct Case
    {
        char const* what;
        bool challenge;
    } const cases[] = {{"challenge", true}, {"water", false}};
    for (Case const& c : cases)
    {
        mPanel->lines.clear();
        // The previous case left the animal in water, so this is undone before the icon is asked
        // for again.
        variable<bool>(kInWaterToken) = false;
        sendToAnimal(ZKUMessage(ZKAMsg::WaitForPlayer));
        if (c.challenge)
        {
            send(ZKUMessage(ZKAMsg::ChallengeComplete));
        }
        variable<bool>(kInWaterToken) = true;
        controller.update();
        // A second frame in water shows that the hide is tied to the icon being on, not repeated
        // for as long as the animal stays in.
        controller.update();
        EXPECT_EQ(mPanel->lines, (std::vector<std::string>{"ToolWellPanel showMagicMomentOverlay 72 0.25 0.50 0",
                                                           "ToolWellPanel hideMagicMomentOverlay 72"}))
            << c.what;
        EXPECT_FALSE(controller.isSolicitDisplayOn()) << c.what;
    }
    // Leaving with the icon on hides it.
    variable<bool>(kInWaterToken) = false;
    sendToAnimal(ZKUMessage(ZKAMsg::WaitForPlayer));
    // Drops the show line, so what is left comes from the controller's destruction alone.
    mPanel->lines.clear();
    mController.reset();
    EXPECT_EQ(mPanel->lines, (std::vector<std::string>{"ToolWellPanel hideMagicMomentOverlay 72"}));
}

TEST_F(JVREmotionControllerTest, TheTrustDisplayGoesOutEveryFrameWhileOnWithoutAllocating)
{
    JVREmotionController& controller = create();
    controller.update();
    EXPECT_TRUE(mPanel->lines.empty()) << "off until asked";
    send(ZKUBoolMessage(ZKUMsg::ShowTrustDisplay, true));
    controller.update();
    // Hunger on top: index 1. With no top need the last index stays.
    variable<ZKNeedTypeEnum::eNeedTypeEnum>(kTopNeedToken) = ZKNeedTypeEnum::kNone;
    variable<float>(kTrustToken) = 0.9f;
    mScreen.at = ZKUVector2(0.75f, 0.125f);
    controller.update();
    // After the animal come baseline, trust, energy, screen x and y, then the play, hunger and
    // rest needs and the top need's index. Only trust and the position differ in the second line.
    EXPECT_EQ(mPanel->lines,
              (std::vector<std::string>{"ToolWellPanel showTrustLevel 72 0.40 0.80 0.60 0.25 0.50 0.30 0.70 0.20 1",
                                        "ToolWellPanel showTrustLevel 72 0.40 0.90 0.60 0.75 0.12 0.30 0.70 0.20 1"}));
    // Switched on after the recorded lines are compared, and after two displays have gone out, so
    // the measured frames are not the first ones.
    mPanel->counting = true;
    AllocationCounter const counter;
    unsigned long const host = hostAllocations();
    for (int frame = 0; frame < 50; ++frame)
    {
        controller.update();
    }
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(hostAllocations(), host);
    EXPECT_EQ(mPanel->count, 52u);
    // Off: nothing more.
    send(ZKUBoolMessage(ZKUMsg::ShowTrustDisplay, false));
    controller.update();
    EXPECT_EQ(mPanel->count, 52u);
}

// Built by the AI controller factory, before the trust and energy rows, for an animal whose own
// variables lack trust and energy: the display still shows the values those rows write.
TEST_F(JVREmotionControllerTest, TheDisplayShowsTheTrustAndBaselineTheirRowsWrite)
{
    // The family's 0.3 differs from all three values sent below, so a display still reading the
    // defaults would show 0.30.
    Map const family = newMap();
    for (ZKPropertyKey const* const key : {&kTrustToken, &kTrustBaselineToken, &kEnergyToken})
    {
        family->setProperty(*key, 0.3f, kAllocBucketGeneral);
    }
    IZKEntity& okapi = animal(73, "Okapi", family, new InnerStateGraph);
    Map const description = newMap();
    description->setProperty(kBehaviorControllerManagerDescriptionToken, machine({state("Root")}),
                             kAllocBucketGeneral);
    JVRAIControllerFactory::StagedRows staged;
    staged.emotion = &mFactory;
    InnerStateClock clock;
    JVRAIControllerFactory::InnerState const inner{clock};
    // The clock, the inner state and this factory are declared ahead of the controller, and so
    // outlive it.
    JVRAIControllerFactory ai(mSystem.getBehaviorStateMachineFactory(), mGUIDs, mErrors, &reports, staged,
                              &inner);
    ZKEntityHandle handle(&okapi, &mManager);
    std::unique_ptr<IZKController> const controller(ai.createController(mBus, handle, description));
    ASSERT_NE(controller, nullptr);
    for (auto const& [type, value] : {std::pair{JVRMsg::SetEntityTrust, 0.9f},
                                      {JVRMsg::SetEntityTrustBaselineOverride, 0.7f},
                                      {JVRMsg::SetEntityEnergy, 0.2f}})
    {
        Map const map = newMap();
        map->setProperty(kVarValueFloatToken, value, kAllocBucketGeneral);
        mBus.dispatchTargetedMessage(73, ZKPropertyMapMessage(type, map));
    }
    send(ZKUBoolMessage(ZKUMsg::ShowTrustDisplay, true));
    controller->update();
    // The fixture's own animal has no controller here, since create() is not called, so the single
    // line must be the okapi's.
    ASSERT_EQ(mPanel->lines.size(), 1u);
    // The 47 characters end after the energy. The position, needs and index that follow are not
    // this test's concern.
    EXPECT_EQ(mPanel->lines[0].substr(0, 47), "ToolWellPanel showTrustLevel 73 0.70 0.90 0.20 ");
    EXPECT_EQ(family->getFloat(kTrustBaselineToken, 0.0f), 0.3f) << "the family's default stays";
}
} // namespace
