// The bubble gun on the sample exhibit, in process on the program's services with the physics
// world: held A blows bubbles from the cursor, and each floats up or drifts away from where it was
// blown. The player's input is set inside the game loop, just before each frame's physics step.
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
#include "game/app/SlotZeroChoice.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/tools/QXInputInitializer.h"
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
// Every entity added to the world by its name, where it stood then, and each BubbleBlown.
class SpawnLog : public ZKUListener
{
public:
    explicit SpawnLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKAMsg::EntityAddedToWorld, this);
        bus.subscribeToMessage(QXMessageTypes::BubbleBlown, this);
    }
    ~SpawnLog() override
    {
        getMessageHandler().unsubscribeToMessage(ZKAMsg::EntityAddedToWorld, this);
        getMessageHandler().unsubscribeToMessage(QXMessageTypes::BubbleBlown, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        if (message.getTypeId() == QXMessageTypes::BubbleBlown)
        {
            ++blown;
            return;
        }
        ZKEntityHandle entity = static_cast<ZKUEntityHandleMessage const&>(message).getEntity();
        if (IZKEntity* const added = entity.operator->())
        {
            spawned.push_back({added->getPropertyConst<ZKStringToken>(kNameToken, ZKStringToken()).getStr().c_str(),
                               entity, added->getWorldTranslation()});
        }
    }

    struct Spawn
    {
        std::string name;
        ZKEntityHandle entity;
        ZKUVector3 at;
    };
    std::vector<Spawn> spawned;
    int blown = 0;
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

class BubbleGunSampleDiscTest : public testing::Test
{
protected:
    // Physics steps before the script starts: the opening flight has landed.
    static constexpr int kSettled = 150;

    BubbleGunSampleDiscTest() : services(start.args, start.writer, start.factoryFactory, start.serviceFactory) {}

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
TEST_F(BubbleGunSampleDiscTest, HeldABlowsBubblesThatAreCarriedIntoThePictureAndFloatUp)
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
