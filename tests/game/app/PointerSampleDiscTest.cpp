// The pointer on the sample exhibit: the cursor ray picker, the interaction trigger and the entity
// interaction handler of player 0 over the real setting, and interactions sent by message.
#include "console/OS.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/platform/IIALInputState.h"
#include "core/string/ZKIdentifier.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/IZKEntityOperator.h"
#include "game/app/LandedExhibitTest.h"
#include "game/app/NamedEntityCount.h"
#include "game/app/QXServiceLayer.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/tools/QXClosestEntityUnderCursorFinder.h"
#include "game/tools/QXCursorRayPicker.h"
#include "game/tools/QXInputInitializer.h"
#include "game/tools/QXRayPickOutputFinder.h"
#include "game/tools/ZKCursorTransformFinder.h"
#include "game/tools/ZKToolPlaneCursorLocationHandler.h"
#include "input/ZKA2DScreenCursorHandler.h"
#include "input/ZKCreatableEntityActivationHandler.h"
#include "input/ZKCreatableEntityWrapper.h"
#include "input/ZKPointerInterpreter.h"
#include "input/ZKCursorRayHitTransformFinder.h"
#include "input/ZKInWorldCursor.h"
#include "input/IZKSwipeEvaluator.h"
#include "input/IZKTouch.h"
#include "input/ZKTouchObjectHandler.h"
#include "input/ZKInteractableEntityFinderOperator.h"
#include "input/ZKInteractionModeType.h"
#include "input/ZKInteractionTrigger.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// The sounds asked for, in order.
class PointerSoundLog : public ZKUListener
{
public:
    explicit PointerSoundLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKUMsg::PlayUISound, this);
    }
    ~PointerSoundLog() override { getMessageHandler().unsubscribeToMessage(ZKUMsg::PlayUISound, this); }
    void processMessage(ZKUMessage const& message) override
    {
        sounds.push_back(static_cast<ZKUStringTokenMessage const&>(message).getValue().getStr().c_str());
    }

    std::vector<std::string> sounds;
};

// A gesture that happens when told to, counting its checks and resets.
class PointerScriptedTouch : public IZKTouch
{
public:
    explicit PointerScriptedTouch(int& checks) : mChecks(checks) {}
    void reset() override { ++resets; }
    bool checkTouchHappened(ZKURefCountedPtr<IZKPropertyMap> const& results) override
    {
        ++mChecks;
        if (fire)
        {
            results->setProperty(ZKPropertyKey(ZKStringToken("SwipeMagnitude")), 2.0f, kAllocBucketGeneral);
        }
        return std::exchange(fire, false);
    }

    bool fire = false;
    int resets = 0;

private:
    int& mChecks;
};

struct PointerNoSwipes : IZKSwipeEvaluator
{
    bool evaluateSwipe(ZKASwipe const&) const override { return false; }
};

// One poke gesture and one evaluator, handed to the handler that owns them.
class PointerTouchList : public IZKTouchInitializer
{
public:
    void initializeTouches(Touches& touches, Evaluators& evaluators) const override
    {
        poke = new PointerScriptedTouch(checks);
        touches.push_back({poke, ZKInteractionType::ActionButtonClick});
        evaluators.push_back(new PointerNoSwipes);
    }

    mutable PointerScriptedTouch* poke = nullptr;
    mutable int checks = 0;
};

// The exhibit after its opening flight, on the stepped clock of the scripted runs.
class PointerSampleDiscTest : public LandedExhibitTest
{
protected:
    // Player 0's pointer at the pixel (or off the screen), then one input frame.
    void pointAt(bool onScreen, int x = 0, int y = 0)
    {
        IIALInputState& state = services.getInputInitializer().getInputState(0);
        state.setPointerValid(onScreen);
        state.setPointerPosition(x, y);
        services.getInputInitializer().update();
    }

    void sendByID(char const* interaction, char const* mode, unsigned int guid)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        map->setProperty(kStringTokenValueToken, ZKStringToken(interaction), kAllocBucketGeneral);
        if (mode != nullptr)
        {
            map->setProperty(kInteractionModeToken, ZKIdentifier(ZKStringToken(mode)), kAllocBucketGeneral);
        }
        services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::TriggerInteractionByID, map));
    }

    void checkInteractionsByMessage(IZKEntity* animal);
    void checkTransformFinders(bool animalUnderCursor);
    void checkTouches(IZKEntity* animal);
    void checkCreatableEntities();

    int countEntities(char const* name)
    {
        NamedEntityCount counter(name);
        services.getSettingManager().getSetting()->getEntityManager()->operateOnEntities(counter);
        return counter.count;
    }
};
} // namespace

TEST_F(PointerSampleDiscTest, TheCursorPicksTheAnimalAndInteractionsReachItsResponses)
{
    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    QXInputInitializer& input = services.getInputInitializer();
    EXPECT_EQ(input.getInteractionMode(0).getToken(), ZKInteractionModeType::GeneralMode.getToken());
    // At the picture's centre the tools act along the view, at the camera's tool-plane distance.
    ZKCameraBase const* const camera = sampleExhibitCamera(services);
    ASSERT_NE(camera, nullptr);
    pointAt(true, 304, 228);
    ZKUVector3 const toEye = input.getToolPlaneCursor(0).getPosition() - camera->getPosition();
    EXPECT_NEAR(toEye.length(), camera->getToolPlaneDistance(), 1e-3f);
    EXPECT_GT(toEye.dot(camera->getViewDir()), 0.99f * camera->getToolPlaneDistance());

    PointerSoundLog const log(services.getMessageHandler());
    pointAt(true, kAnimalX, kAnimalY);
    QXCursorRayPicker const& picker = input.getCursorRayPicker(0);
    ASSERT_GE(picker.getOutputs().size(), 2u);
    EXPECT_EQ(picker.getOutputs().front().entity.getConst(), animal);
    for (std::size_t i = 1; i < picker.getOutputs().size(); ++i)
    {
        EXPECT_LE(picker.getOutputs()[i - 1].fraction, picker.getOutputs()[i].fraction) << "nearest first";
    }
    ZKInteractableEntityFinderOperator interactable(input.getInteractionMode(0));
    EXPECT_EQ(input.getClosestEntityFinder(0).getClosest({&interactable}), animal);
    EXPECT_EQ(input.getInteractionTrigger(0).getInteractionEnt(), animal);
    pointAt(true, kAnimalX, kAnimalY);
    EXPECT_EQ(log.sounds, std::vector<std::string>{"Sample_Activate"}) << "activated once while it stays";
    checkTransformFinders(true);

    // Off the screen there is no ray: nothing is under the cursor and the animal is let go.
    pointAt(false);
    EXPECT_TRUE(picker.getOutputs().empty());
    EXPECT_EQ(input.getClosestEntityFinder(0).getClosest({}), nullptr);
    EXPECT_EQ(input.getInteractionTrigger(0).getInteractionEnt(), nullptr);
    EXPECT_EQ(log.sounds, (std::vector<std::string>{"Sample_Activate", "Sample_Deactivate"}));
    checkTransformFinders(false);
    checkInteractionsByMessage(animal);
    checkTouches(animal);
}

// The transforms the cursor's effects are placed at: the tool-plane point, always; the nearest hit
// under the cursor, turned to its normal when asked, only while there is one.
void PointerSampleDiscTest::checkTransformFinders(bool animalUnderCursor)
{
    QXInputInitializer const& input = services.getInputInitializer();
    ZKUTransform atCursor;
    atCursor.setTranslation(ZKUVector3(9.0f, 9.0f, 9.0f));
    EXPECT_TRUE(ZKCursorTransformFinder(input.getToolPlaneCursor(0)).findTransform(atCursor));
    EXPECT_LT((atCursor.getTranslation() - input.getToolPlaneCursor(0).getPosition()).length(), 1e-5f);
    EXPECT_EQ(atCursor.transformDirection(ZKUVector3(0.0f, 0.0f, 1.0f)), ZKUVector3(0.0f, 0.0f, 1.0f));

    QXRayPickOutputFinder const picks(input.getCursorRayPicker(0));
    ZKUTransform const untouched;
    for (bool const orient : {false, true})
    {
        ZKUTransform atHit;
        bool const found = ZKCursorRayHitTransformFinder(picks, orient).findTransform(atHit);
        ASSERT_EQ(found, animalUnderCursor) << orient;
        if (!found)
        {
            EXPECT_EQ(atHit.getTranslation(), untouched.getTranslation());
            continue;
        }
        ZKRayPickOutput const& hit = input.getCursorRayPicker(0).getOutputs().front();
        EXPECT_LT((atHit.getTranslation() - hit.position).length(), 1e-5f);
        ZKUTransform facing;
        facing.setOrientation(hit.normal);
        ZKUVector3 const up(0.0f, 1.0f, 0.0f);
        EXPECT_LT((atHit.transformDirection(up) - (orient ? facing.transformDirection(up) : up)).length(), 1e-5f);
    }
}

// A gesture on the touched animal reaches its responses of the hand's mode; with no live entity
// touched it sends nothing, yet is still checked every frame.
void PointerSampleDiscTest::checkTouches(IZKEntity* animal)
{
    PointerTouchList list;
    ZKTouchObjectHandler handler(ZKInteractionModeType::GeneralMode, list, 0, nullptr);
    ASSERT_NE(list.poke, nullptr);
    PointerSoundLog const log(services.getMessageHandler());
    handler.activate();
    EXPECT_EQ(list.poke->resets, 1) << "a gesture half done before the mode is forgotten";
    list.poke->fire = true;
    handler.update();
    EXPECT_TRUE(log.sounds.empty()) << "nothing is touched";

    ZKURefCountedPtr<IZKPropertyMap> const spot(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    handler.setTouchParameters(ZKEntityHandle(animal, nullptr), *spot);
    list.poke->fire = true;
    handler.update();
    handler.update();
    EXPECT_EQ(log.sounds, std::vector<std::string>{"Play_Animal_Poke"});
    handler.setCurrentEntity(ZKEntityHandle(0xDEADu, services.getSettingManager().getSetting()->getEntityManager()));
    list.poke->fire = true;
    handler.update();
    EXPECT_EQ(log.sounds.size(), 1u) << "a touched entity that is gone is dropped";
    EXPECT_EQ(list.checks, 4);
}

// Interactions by message reach the animal's responses of their mode, on the same exhibit: the
// program starts once for both.
void PointerSampleDiscTest::checkInteractionsByMessage(IZKEntity* animal)
{
    PointerSoundLog const log(services.getMessageHandler());
    sendByID("ActionButtonClick", "general", animal->getId());
    EXPECT_EQ(log.sounds, std::vector<std::string>{"Play_Animal_Poke"});
    EXPECT_EQ(animal->getInt(kPlayerIDToken, -1), 0) << "the response wrote the player";
    // The listener's own mode, the hand's, when the message names none.
    sendByID("ActionButtonPress", nullptr, animal->getId());
    EXPECT_EQ(log.sounds.back(), "Sample_Press");
    // The animal has no responses in the groom mode; a GUID that names nothing finds nothing.
    sendByID("ActionButtonClick", "groom", animal->getId());
    sendByID("ActionButtonClick", "general", 0xDEADu);
    EXPECT_EQ(log.sounds.size(), 2u);

    ZKURefCountedPtr<IZKPropertyMap> const byName(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    byName->setProperty(kNameToken, ZKStringToken("Animal"), kAllocBucketGeneral);
    byName->setProperty(kStringTokenValueToken, ZKStringToken("Activate"), kAllocBucketGeneral);
    services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::TriggerInteraction, byName));
    EXPECT_EQ(log.sounds.back(), "Sample_Activate");
}

TEST_F(PointerSampleDiscTest, TheInWorldCursorIsMadeOnceAndFollowsTheToolPlanePointWhileTheCursorShows)
{
    QXInputInitializer& input = services.getInputInitializer();
    ZKA2DScreenCursorHandler& cursor = *input.getScreenCursors()[0];
    ASSERT_TRUE(cursor.isShown()) << "the opening shows the cursor";
    // Two frames at each place: the cursor may follow the tool-plane point a frame late.
    pointAt(true, 100, 80);
    pointAt(true, 100, 80);
    ASSERT_EQ(countEntities("InWorldCursorEntity"), 1);
    IZKEntity* const entity = cursor.getInWorldCursor().getWrapper().getEntity();
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->getInt(kPlayerIDToken, -1), 0);
    ZKUVector3 const first = input.getToolPlaneCursor(0).getPosition();
    EXPECT_LT((entity->getWorldTranslation() - first).length(), 1e-4f);

    // Hidden, it stays where it was; shown again it moves, and is not made a second time.
    services.getMessageHandler().dispatchMessage(ZKUBoolMessage(ZKUIMessageVals::Show2DCursor, false));
    pointAt(true, 500, 400);
    EXPECT_LT((entity->getWorldTranslation() - first).length(), 1e-4f);
    services.getMessageHandler().dispatchMessage(ZKUBoolMessage(ZKUIMessageVals::Show2DCursor, true));
    pointAt(true, 500, 400);
    pointAt(true, 500, 400);
    EXPECT_EQ(countEntities("InWorldCursorEntity"), 1);
    EXPECT_EQ(cursor.getInWorldCursor().getWrapper().getEntity(), entity);
    ZKUVector3 const second = input.getToolPlaneCursor(0).getPosition();
    EXPECT_GT((second - first).length(), 0.5f);
    EXPECT_LT((entity->getWorldTranslation() - second).length(), 1e-4f);

    // Off the screen it is not visible and stays put.
    pointAt(false);
    EXPECT_LT((entity->getWorldTranslation() - second).length(), 1e-4f);
    checkCreatableEntities();
}

// Named creatable entities, one shown at a time while their handler is active, at its placement;
// it holds the pointer captured meanwhile and puts it back where it was.
void PointerSampleDiscTest::checkCreatableEntities()
{
    constexpr unsigned int kShowMarker = 41001;
    IZKSettingManager const& settings = services.getSettingManager();
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    IZKEntityMgr& entities = *services.getSettingManager().getSetting()->getEntityManager();
    auto const wrapper = [&](char const* name)
    {
        return ZKURefCountedPtr<ZKCreatableEntityWrapper>(new ZKCreatableEntityWrapper(
            settings, resources, ZKInWorldCursor::kDescription, ZKStringToken(name), services.getMessageHandler()));
    };
    auto const shown = [&]
    {
        entities.update();
        return std::to_string(countEntities("Default")) + std::to_string(countEntities("Marker"));
    };
    auto const choose = [&](int player, char const* name)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        map->setProperty(kPlayerIDToken, player, kAllocBucketGeneral);
        map->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
        services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(kShowMarker, map));
    };
    ZKUTransform placement;
    placement.setTranslation(ZKUVector3(1.0f, 2.0f, 3.0f));
    QXInputInitializer& input = services.getInputInitializer();
    ZKPointerInterpreter& pointer = input.getPointerInterpreter(0);
    IIALInputState& state = input.getInputState(0);
    ZKCreatableEntityActivationHandler handler(services.getMessageHandler(), state, pointer, kShowMarker, placement, 0);
    handler.addEntity(wrapper("Default"), ZKStringToken("Default"));
    handler.addEntity(wrapper("Marker"), ZKStringToken("Marker"));

    choose(0, "Marker");
    EXPECT_EQ(shown(), "00") << "chosen while inactive, shown at the next activation";
    state.setPointerPosition(120, 90);
    handler.activate();
    EXPECT_EQ(shown(), "01");
    EXPECT_EQ(pointer.getCaptureCount(), 1);
    ZKEntityHandle const marker = entities.getEntity(ZKStringToken("Marker"));
    ASSERT_NE(marker.getConst(), nullptr);
    EXPECT_LT((marker.getConst()->getWorldTranslation() - ZKUVector3(1.0f, 2.0f, 3.0f)).length(), 1e-4f);
    choose(1, "Default");
    EXPECT_EQ(shown(), "01") << "another player's choice";
    choose(0, "Default");
    EXPECT_EQ(shown(), "10");
    choose(0, "Nothing");
    EXPECT_EQ(shown(), "00") << "a name without an entity shows none";

    state.setPointerPosition(400, 300);
    handler.deactivate();
    EXPECT_EQ(pointer.getCaptureCount(), 0);
    int x = 0;
    int y = 0;
    state.getPointerPosition(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(120, 90)) << "the pointer is back where it was";
    handler.handleDelayCallback(0);
    EXPECT_EQ(shown(), "10") << "stopping went back to the default";
    handler.deactivate();
    EXPECT_EQ(shown(), "00");
}
