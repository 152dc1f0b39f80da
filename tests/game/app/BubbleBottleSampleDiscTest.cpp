// The tools that put things into the sample exhibit, in process on the program's services with the
// physics world: held A with the bubble gun blows bubbles from the cursor that float up; the bottle
// tells the animal it is up while A is held; touching the animal shows the touch marker after a
// while. The player's input is set inside the game loop, just before each frame's physics step.
#include "ai/JVRMsg.h"
#include "console/OS.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUVector3.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/IIALInputState.h"
#include "core/string/ZKIdentifier.h"
#include "entity/IZKEntity.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/tools/QXInputInitializer.h"
#include "input/ZKAInputModeMgr.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Every entity added to the world by its name, where it stood then and the frame it came; each
// BubbleBlown; the bottle's messages in order.
class SpawnLog : public ZKUListener
{
public:
    explicit SpawnLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        for (unsigned int const type : kTypes())
        {
            bus.subscribeToMessage(type, this);
        }
    }
    ~SpawnLog() override
    {
        for (unsigned int const type : kTypes())
        {
            getMessageHandler().unsubscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        unsigned int const type = message.getTypeId();
        if (type == QXMessageTypes::BubbleBlown)
        {
            ++blown;
            return;
        }
        if (type == JVRMsg::BottleActivated || type == JVRMsg::BottleDeactivated)
        {
            bottle.push_back(type == JVRMsg::BottleActivated ? "BottleActivated" : "BottleDeactivated");
            return;
        }
        ZKEntityHandle entity = static_cast<ZKUEntityHandleMessage const&>(message).getEntity();
        if (IZKEntity* const added = entity.operator->())
        {
            spawned.push_back({added->getPropertyConst<ZKStringToken>(kNameToken, ZKStringToken()).getStr().c_str(),
                               entity, added->getWorldTranslation(), frame});
        }
    }

    struct Spawn
    {
        std::string name;
        ZKEntityHandle entity;
        ZKUVector3 at;
        int frame = 0;
    };
    std::vector<Spawn> spawned;
    int blown = 0;
    std::vector<std::string> bottle;
    int frame = 0;

private:
    static std::vector<unsigned int> kTypes()
    {
        return {ZKAMsg::EntityAddedToWorld, QXMessageTypes::BubbleBlown, JVRMsg::BottleActivated,
                JVRMsg::BottleDeactivated};
    }
};

// Runs a step of the player's script once a frame, just before the frame's physics step.
class FrameScript : public ZKUListener
{
public:
    FrameScript(IZKUMessageHandler& bus, std::function<void(int)> step) : ZKUListener(bus), mStep(std::move(step))
    {
        bus.subscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
    }
    ~FrameScript() override { getMessageHandler().unsubscribeToMessage(ZKUMsg::PrePhysicsSimStep, this); }
    void processMessage(ZKUMessage const&) override { mStep(mFrame++); }

private:
    std::function<void(int)> mStep;
    int mFrame = 0;
};

class BubbleBottleSampleDiscTest : public testing::Test
{
protected:
    // Physics steps before the script starts: the opening flight has landed.
    static constexpr int kSettled = 150;

    BubbleBottleSampleDiscTest() : services(start.args, start.writer, start.factoryFactory, start.serviceFactory) {}

    // What the tool well's panel sends for a click on the tool.
    void pickTool(char const* tool)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        map->setProperty(kPlayerIDToken, 0, kAllocBucketGeneral);
        map->setProperty(kToolIDToken, ZKIdentifier(ZKStringToken(tool)), kAllocBucketGeneral);
        services.getMessageHandler().dispatchMessage(
            ZKPropertyMapMessage(QXMessageTypes::ToolWellCursorClicked, map));
    }

    void frame(bool pointerValid, bool held)
    {
        IIALInputState& state = services.getInputInitializer().getInputState(0);
        state.setPointerValid(pointerValid);
        state.setPointerPosition(300, 300);
        state.setButtonState(IALButton::Wii_A, held, 0);
    }

    void run(int frames)
    {
        OSStandInSetFrameLimit(static_cast<unsigned int>(frames));
        EXPECT_EQ(services.createAndRunGame(), 0);
        OSStandInSetFrameLimit(0);
    }

    SteppedClock const stepped{33};
    SampleDiscServices start;
    QXServiceLayer services;
    SlotZeroChooser const chooser{services.getMessageHandler()};
};
} // namespace

// The bubbles tool picked, A held for 2 s with the pointer off the picture for 10 frames of them:
// a bubble at once, then one every 0.2 to 0.5 s, none while the pointer is off. Each is pushed into
// the picture, slows, and floats back up: 6 s after the last was blown every bubble is still in the
// world, above where it was blown.
TEST_F(BubbleBottleSampleDiscTest, HeldABlowsBubblesThatAreCarriedIntoThePictureAndFloatUp)
{
    SpawnLog log(services.getMessageHandler());
    int blownWhileOff = -1;
    std::vector<ZKUVector3> later;
    FrameScript const script(services.getMessageHandler(), [&](int step) {
        int const t = step - kSettled;
        if (t == 0)
        {
            log.spawned.clear();
            log.blown = 0;
            pickTool("Bubbles");
        }
        if (t >= 0 && t <= 70)
        {
            frame(t < 30 || t >= 40, t >= 10 && t < 70);
        }
        if (t == 30)
        {
            blownWhileOff = log.blown;
        }
        if (t == 40)
        {
            blownWhileOff = log.blown - blownWhileOff;
        }
        if (t == 250)
        {
            for (SpawnLog::Spawn& spawn : log.spawned)
            {
                IZKEntity* const entity = spawn.entity.operator->();
                if (spawn.name == "Bubble")
                {
                    later.push_back(entity != nullptr ? entity->getWorldTranslation() : ZKUVector3(0.0f, -1e9f, 0.0f));
                }
            }
            services.getMessageHandler().dispatchMessage(ZKUBoolMessage(ZKUMsg::ExitApp, true));
        }
    });
    run(kSettled + 400);
    std::erase_if(log.spawned, [](SpawnLog::Spawn const& spawn) { return spawn.name != "Bubble"; });

    EXPECT_GE(log.blown, 4);
    EXPECT_LE(log.blown, 11);
    EXPECT_EQ(blownWhileOff, 0);
    ASSERT_EQ(log.spawned.size(), static_cast<std::size_t>(log.blown)) << "one bubble entity for each blown";
    for (std::size_t i = 0; i < later.size(); ++i)
    {
        SpawnLog::Spawn const& spawn = log.spawned[i];
        ZKUVector3 const moved = later[i] - spawn.at;
        EXPECT_GT(later[i].y, spawn.at.y) << "bubble " << i << " from (" << spawn.at.x << ", " << spawn.at.y << ", "
                                          << spawn.at.z << ") moved (" << moved.x << ", " << moved.y << ", "
                                          << moved.z << ")";
    }
}

// The bottle picked, A held for 20 frames twice: the animal hears the bottle is up once each time A
// goes down and down once each time it comes up, nothing in between.
TEST_F(BubbleBottleSampleDiscTest, TheBottleIsUpWhileAIsHeld)
{
    SpawnLog log(services.getMessageHandler());
    std::vector<std::string> afterFirst;
    FrameScript const script(services.getMessageHandler(), [&](int step) {
        int const t = step - kSettled;
        if (t == 0)
        {
            pickTool("Bottle");
        }
        if (t >= 0 && t <= 60)
        {
            frame(true, (t >= 5 && t < 25) || (t >= 35 && t < 55));
        }
        if (t == 30)
        {
            afterFirst = log.bottle;
        }
        if (t == 60)
        {
            services.getMessageHandler().dispatchMessage(ZKUBoolMessage(ZKUMsg::ExitApp, true));
        }
    });
    run(kSettled + 300);

    EXPECT_EQ(services.getInputInitializer().getInputModeMgr(0).getCurrentMode(), ZKIM_BOTTLE);
    EXPECT_EQ(afterFirst, (std::vector<std::string>{"BottleActivated", "BottleDeactivated"}));
    EXPECT_EQ(log.bottle, (std::vector<std::string>{"BottleActivated", "BottleDeactivated", "BottleActivated",
                                                    "BottleDeactivated"}));
}

// Touching the animal (the touch mode with A held): the touch marker comes into the world once,
// 400 ms after the mode began and not before; a touch let go within 400 ms shows none.
TEST_F(BubbleBottleSampleDiscTest, TheTouchMarkerShowsOnceAfter400Milliseconds)
{
    SpawnLog log(services.getMessageHandler());
    auto const touch = [&](IZKEntity const& animal)
    {
        ZKURefCountedPtr<IZKPropertyMap> const mode(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        mode->setProperty(kPlayerIDToken, 0, kAllocBucketGeneral);
        mode->setProperty(kInputModeToken, static_cast<int>(ZKIM_TOUCH), kAllocBucketGeneral);
        services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetInputMode, mode));
        ZKURefCountedPtr<IZKPropertyMap> const object(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        object->setProperty(kPlayerIDToken, 0, kAllocBucketGeneral);
        object->setProperty(kGUIDToken, animal.getId(), kAllocBucketGeneral);
        object->setProperty(kInputModeToken, static_cast<int>(ZKIM_GENERAL), kAllocBucketGeneral);
        services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::TouchObject, object));
    };
    FrameScript const script(services.getMessageHandler(), [&](int step) {
        int const t = step - kSettled;
        log.frame = t;
        IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
        if (t < 0 || animal == nullptr)
        {
            return;
        }
        // A short touch first (6 frames, 200 ms), then a long one from frame 20.
        frame(true, t < 6 || (t >= 20 && t < 50));
        if (t == 0 || t == 20)
        {
            touch(*animal);
        }
        if (t == 60)
        {
            services.getMessageHandler().dispatchMessage(ZKUBoolMessage(ZKUMsg::ExitApp, true));
        }
    });
    run(kSettled + 300);

    std::vector<int> markers;
    for (SpawnLog::Spawn const& spawn : log.spawned)
    {
        if (spawn.name == "TouchMarker")
        {
            markers.push_back(spawn.frame);
        }
    }
    ASSERT_EQ(markers.size(), 1u);
    // 400 ms is 12.1 frames of 33 ms after the touch of frame 20.
    EXPECT_GE(markers.front(), 32);
    EXPECT_LE(markers.front(), 34);
}
