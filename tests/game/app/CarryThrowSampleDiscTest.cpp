// Carrying, throwing and pushing on the sample exhibit, in process on the program's services with the
// physics world: the hand clicks the toy ball, carries it above the ground and flicks it to the
// right; a bundle whose throw releases its attachments is removed instead of pushed; B on the ball
// pushes it away from the viewer. The player's
// input is set inside the game loop, between the physics step and the input step of each frame.
#include "console/OS.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector3.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/IIALInputState.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/ZKEntityTracker.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/InputModeMessage.h"
#include "game/app/LandedExhibitTest.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/SoundPostTrace.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXCameraMgr.h"
#include "game/setting/IZKSetting.h"
#include "game/tools/IQXThrowResponse.h"
#include "game/tools/QXCursorRayPicker.h"
#include "game/tools/QXInputInitializer.h"
#include "input/ZKAInputModeMgr.h"
#include "input/eZKInputMode.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRCamera.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace
{
// The carrying and throwing messages in the order they go out, with what they carry: it hears each
// before every other receiver.
class CarryLog : public ZKUListener
{
public:
    explicit CarryLog(IZKUMessageHandler& bus) : ZKUListener(1000000, bus)
    {
        for (unsigned int const* type : kTypes)
        {
            bus.subscribeToMessage(*type, this);
        }
    }
    ~CarryLog() override
    {
        for (unsigned int const* type : kTypes)
        {
            getMessageHandler().unsubscribeToMessage(*type, this);
        }
        if (mHeldGUID != 0)
        {
            getMessageHandler().unsubscribeToTargetedMessage(mHeldGUID, ZKAMsg::EntityBeingHeld, this);
        }
    }
    // "EntityBeingHeld" goes to the carried entity alone.
    void watchHeld(unsigned int guid)
    {
        mHeldGUID = guid;
        getMessageHandler().subscribeToTargetedMessage(guid, ZKAMsg::EntityBeingHeld, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        unsigned int const type = message.getTypeId();
        if (type == ZKAMsg::EntityBeingHeld)
        {
            lines.push_back(std::string("EntityBeingHeld ") +
                            (static_cast<ZKUBoolMessage const&>(message).getValue() ? "true" : "false"));
            return;
        }
        auto const* const map = dynamic_cast<ZKPropertyMapMessage const*>(&message);
        if (type == ZKAMsg::SetInputMode && map != nullptr && map->getVal())
        {
            lines.push_back("SetInputMode " + std::to_string(map->getVal()->getInt(kInputModeToken, -1)));
        }
        else if (type == ZKAMsg::ReleaseAttachments && map != nullptr && map->getVal())
        {
            lines.push_back("ReleaseAttachments " + std::to_string(map->getVal()->getUnsignedInt(kGUIDToken, 0u)));
        }
        else if (type == ZKAMsg::RemoveSpawnedEntity)
        {
            lines.push_back("RemoveSpawnedEntity " +
                            std::to_string(static_cast<ZKUGUIDMessage const&>(message).getGUID()));
        }
        else
        {
            lines.push_back(type == ZKAMsg::PutEntityOnCursor     ? "PutEntityOnCursor"
                            : type == ZKUMsg::ObjectPickedUp      ? "ObjectPickedUp"
                            : type == ZKUMsg::ObjectPutDown       ? "ObjectPutDown"
                                                                  : "TakeEntityOffCursor");
        }
    }

    std::vector<std::string> lines;

private:
    static constexpr unsigned int const* kTypes[] = {&ZKAMsg::PutEntityOnCursor, &ZKUMsg::ObjectPickedUp,
                                                     &ZKUMsg::ObjectPutDown,     &ZKAMsg::SetInputMode,
                                                     &ZKAMsg::TakeEntityOffCursor, &ZKAMsg::ReleaseAttachments,
                                                     &ZKAMsg::RemoveSpawnedEntity};
    unsigned int mHeldGUID = 0;
};

// Runs a step of the player's script once a frame, just before the frame's input step.
class CarryScript : public ZKUListener
{
public:
    CarryScript(IZKUMessageHandler& bus, std::function<void(int)> step) : ZKUListener(bus), mStep(std::move(step))
    {
        bus.subscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
    }
    ~CarryScript() override { getMessageHandler().unsubscribeToMessage(ZKUMsg::PrePhysicsSimStep, this); }
    void processMessage(ZKUMessage const&) override { mStep(mFrame++); }

private:
    std::function<void(int)> mStep;
    int mFrame = 0;
};

class CarryThrowSampleDiscTest : public testing::Test
{
protected:
    // Physics steps before the script starts: the opening flight has landed and the ball rests.
    static constexpr int kSettled = 150;

    CarryThrowSampleDiscTest() : services(start.args, start.writer, start.factoryFactory, start.serviceFactory) {}

    // The render-target pixel whose picking ray passes nearest to the point.
    static void pixelOf(ZKRCamera const& camera, ZKUVector3 const& point, int& x, int& y)
    {
        float best = 1e30f;
        for (int py = 0; py < 480; py += 2)
        {
            for (int px = 0; px < 640; px += 2)
            {
                ZKULineSegment ray;
                camera.getPickingRay(px, py, ray, 1.0f);
                ZKUVector3 const toPoint = point - camera.getPosition();
                ZKUVector3 const across = toPoint - ray.getDirection() * toPoint.dot(ray.getDirection());
                if (across.lengthSqr() < best)
                {
                    best = across.lengthSqr();
                    x = px;
                    y = py;
                }
            }
        }
    }

    // The hand's press reaches the entity's responses of the general mode. (Under the pointer the
    // exhibit's ground trigger lies nearer than the resting ball, and the cursor does not yet pass
    // over what has no interactions.)
    void pressOn(IZKEntity& entity)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        map->setProperty(kGUIDToken, entity.getUnsignedInt(kGUIDToken, 0u), kAllocBucketGeneral);
        map->setProperty(kStringTokenValueToken, ZKStringToken("ActionButtonPress"), kAllocBucketGeneral);
        map->setProperty(kPlayerIDToken, 0, kAllocBucketGeneral);
        services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::TriggerInteractionByID, map));
    }

    // A new entity of the setting from the description, at the place.
    ZKEntityHandle spawn(char const* description, ZKUVector3 const& at)
    {
        ZKURefCountedPtr<IZKPropertyMap> const creation(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        creation->setProperty(kDescriptionToken, ZKStringToken(description), kAllocBucketGeneral);
        creation->setProperty(kPositionToken, at, kAllocBucketGeneral);
        ZKEntityHandle made = services.getSettingManager().getSetting()->getEntityManager()->createEntity(
            creation, ZKIdentifier(ZKStringToken("Toys")), 0);
        return made;
    }

    void frame(int x, int y, bool held)
    {
        IIALInputState& state = services.getInputInitializer().getInputState(0);
        state.setPointerValid(true);
        state.setPointerPosition(x, y);
        state.setButtonState(IALButton::Wii_A, held, 0);
    }

    // Until the script asks the game to end, within frames.
    void run(int frames)
    {
        OSStandInSetFrameLimit(static_cast<unsigned int>(frames));
        EXPECT_EQ(services.createAndRunGame(), 0);
        OSStandInSetFrameLimit(0);
    }

    SoundPostTrace const trace;
    SteppedClock const stepped{33};
    SampleDiscServices start;
    QXServiceLayer services;
    SlotZeroChooser const chooser{services.getMessageHandler()};
    CarryLog log{services.getMessageHandler()};
};
} // namespace

// One run carries both: the ball is flicked first, then a bundle whose throw releases its
// attachments is carried and flicked the same way.
TEST_F(CarryThrowSampleDiscTest, TheBallIsCarriedAboveTheGroundAndFlickedRightAndTheBundleReleasesInstead)
{
    // Each carry: the pointer onto the item, A pressed, the pointer 200 px to the right over 10 frames
    // while held, then released; the item then flies free for 30 frames. A flick that fast throws at
    // the full 90 m/s, which crosses the exhibit well within the second: the ball lands and may come
    // back off a rock or the fence, so the flick's direction is read in its first free frame.
    struct Carry
    {
        // Followed by handle: a thrown item may be removed.
        ZKEntityHandle item;
        unsigned int guid = 0;
        int x = 0;
        int y = 0;
        int press = 0;
        float lowest = 1e30f;
        float lowestFree = 1e30f;
        int mode = -1;
        ZKUVector3 released;
        ZKUVector3 afterRelease;
        std::vector<std::string> lines;
        std::vector<std::string> sounds;
    };
    Carry carries[2];
    carries[0].press = kSettled + 1;
    carries[1].press = kSettled + 50;
    ZKUVector3 right;
    CarryScript const script(services.getMessageHandler(), [&](int step) {
        if (step == kSettled)
        {
            ZKRCamera const* const camera = services.getCameraMgr().getCurrentCamera();
            IZKEntity* const ball = sampleExhibitEntity(services, "ToyBall");
            if (ball == nullptr || camera == nullptr)
            {
                return;
            }
            carries[0].item = ZKEntityHandle(ball, services.getSettingManager().getSetting()->getEntityManager());
            carries[1].item = spawn("Objects/Exhibit/ToyBundle.dsc", carries[0].item->getWorldTranslation() +
                                                                            ZKUVector3(-1.5f, 0.0f, 0.0f));
            for (Carry& carry : carries)
            {
                if (carry.item.isValid())
                {
                    carry.guid = carry.item.getGUID();
                    pixelOf(*camera, carry.item->getWorldTranslation(), carry.x, carry.y);
                }
            }
            right = camera->getViewDir().cross(ZKUVector3(0.0f, 1.0f, 0.0f));
        }
        for (Carry& carry : carries)
        {
            if (step < carry.press || step > carry.press + 41 || carry.guid == 0)
            {
                continue;
            }
            int const release = carry.press + 10;
            bool const there = carry.item.isValid();
            if (step > carry.press && step <= release && there)
            {
                carry.lowest = std::min(carry.lowest, carry.item->getWorldTranslation().y);
                carry.mode = services.getInputInitializer().getInputModeMgr(0).getCurrentMode();
            }
            if (step > release && there)
            {
                carry.lowestFree = std::min(carry.lowestFree, carry.item->getWorldTranslation().y);
            }
            frame(carry.x + std::min(step - carry.press, 10) * 20, carry.y, step < release);
            if (step == carry.press && there)
            {
                log.lines.clear();
                SoundPostTrace::posts();
                log.watchHeld(carry.item->getUnsignedInt(kGUIDToken, 0u));
                pressOn(*carry.item.operator->());
            }
            else if (step == release + 1 && there)
            {
                carry.released = carry.item->getWorldTranslation();
            }
            else if (step == release + 2 && there)
            {
                carry.afterRelease = carry.item->getWorldTranslation();
            }
            else if (step == release + 31)
            {
                carry.lines = log.lines;
                carry.sounds = SoundPostTrace::posts();
            }
        }
        if (step == carries[1].press + 42)
        {
            services.getMessageHandler().dispatchMessage(ZKUBoolMessage(ZKUMsg::ExitApp, true));
        }
    });
    run(1200);

    Carry const& ball = carries[0];
    ASSERT_TRUE(ball.item.isValid());
    EXPECT_EQ(ball.lines, (std::vector<std::string>{"PutEntityOnCursor", "EntityBeingHeld true", "ObjectPickedUp",
                                                    "SetInputMode 10", "SetInputMode 2", "ObjectPutDown",
                                                    "EntityBeingHeld false", "TakeEntityOffCursor"}));
    EXPECT_EQ(std::count(ball.sounds.begin(), ball.sounds.end(), "Play_Toy_PickUp"), 1) << "the ball's pick-up sound";
    EXPECT_EQ(ball.mode, ZKIM_THROW);
    EXPECT_GE(ball.lowest, 0.2f);
    EXPECT_GT((ball.afterRelease - ball.released).dot(right), 0.0f) << "to the right as it flies off";
    // Its centre stays its radius of 0.3 above the level lawn, give or take a step's overlap: it lands
    // on the lawn rather than passing through it.
    EXPECT_GE(ball.lowestFree, 0.2f);
    EXPECT_FALSE(ball.item.getConst()->getBool(kOnCursorToken, true));

    Carry const& bundle = carries[1];
    ASSERT_NE(bundle.guid, 0u);
    std::string const guid = std::to_string(bundle.guid);
    EXPECT_EQ(bundle.lines, (std::vector<std::string>{"PutEntityOnCursor", "EntityBeingHeld true", "ObjectPickedUp",
                                                      "SetInputMode 10", "SetInputMode 2", "ObjectPutDown",
                                                      "EntityBeingHeld false", "TakeEntityOffCursor",
                                                      "ReleaseAttachments " + guid, "RemoveSpawnedEntity " + guid}));
    // The ball took the flick's impulse; the bundle, once its attachments were let go, was removed
    // by the setting's spawner.
    EXPECT_GT((ball.afterRelease - ball.released).length(), 1.0f) << "metres in the frame after release";
    EXPECT_FALSE(bundle.item.isValid());
}

namespace
{
// Every "ApplyPointerForceToObject" as "GUID ForceMagnitude".
class PushLog : public ZKUListener
{
public:
    explicit PushLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(QXMessageTypes::ApplyPointerForceToObject, this);
    }
    ~PushLog() override
    {
        getMessageHandler().unsubscribeToMessage(QXMessageTypes::ApplyPointerForceToObject, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        ZKURefCountedPtr<IZKPropertyMap> const map =
            static_cast<ZKPropertyMapMessage const&>(message).getVal();
        pushes.push_back(map ? std::to_string(map->getUnsignedInt(kGUIDToken, 0u)) + " " +
                                   std::to_string(map->getFloat(kForceMagnitudeToken, 0.0f))
                             : "no map");
    }
    std::vector<std::string> pushes;
};

class PushSampleDiscTest : public LandedExhibitTest
{
protected:
    // One frame of player 0's input with the pointer at the pixel and B down or not.
    void frame(ZKUVector2 const& pixel, bool b)
    {
        QXInputInitializer& input = services.getInputInitializer();
        IIALInputState& state = input.getInputState(0);
        state.setPointerValid(true);
        state.setPointerPosition(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        state.setButtonState(IALButton::Wii_B, b, 0);
        input.update();
    }
};
} // namespace

// B with the hand on the resting ball: its interactions ask the player's force applier to push it,
// which drives it into the surface under the pointer, away from the viewer; holding B pushes no more.
TEST_F(PushSampleDiscTest, BOnTheBallPushesItAwayFromTheViewerOncePerPress)
{
    IZKEntity* const ball = sampleExhibitEntity(services, "ToyBall");
    ASSERT_NE(ball, nullptr);
    IZKPhysicsComponent const* const body = IZKPhysicsComponent::of(*ball);
    ASSERT_NE(body, nullptr);
    ZKRCamera const* const camera = services.getCameraMgr().getCurrentCamera();
    ASSERT_NE(camera, nullptr);
    sendInputMode(services.getMessageHandler(), ZKIM_GENERAL, {0});
    ZKUVector2 pixel;
    camera->projectPoint(ball->getWorldTranslation(), pixel);
    PushLog log(services.getMessageHandler());

    frame(pixel, false);
    ZKUVector3 before;
    body->getLinearVelocity(before);
    frame(pixel, true);
    ZKUVector3 after;
    body->getLinearVelocity(after);
    for (int held = 0; held < 3; ++held)
        frame(pixel, true);
    frame(pixel, false);

    EXPECT_EQ(log.pushes,
              (std::vector<std::string>{std::to_string(ball->getUnsignedInt(kGUIDToken, 0u)) + " 3.000000"}));
    ZKUVector3 const push = after - before;
    EXPECT_GT(push.length(), 0.1f) << "metres per second the push gave the ball";
    EXPECT_GT(push.dot(camera->getViewDir()), 0.5f * push.length()) << "away from the viewer";
}
