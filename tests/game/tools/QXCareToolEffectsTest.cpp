// The care tools' sounds and rumble as the brush state and the pointer change: the grooming
// brush's rumble and sweeping sound, and the hose's spray sounds and surface switch.
#include "core/math/ZKUGUIDGenerator.h"
#include "core/message/ZKUMsg.h"
#include "core/string/ZKIdentifier.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/tools/QXBrushSoundHandler.h"
#include "game/tools/QXBrushState.h"
#include "game/tools/QXHoseSoundHandler.h"
#include "game/tools/QXRolloverForceFeedbackHandler.h"
#include "game/tools/QXRolloverSoundHandler.h"
#include "input/ZKCursorMotionInfo.h"
#include "input/ZKUForceFeedbackManagerNull.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "sound/ZKSoundMgrNull.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Everything heard, in order: "play NAME", "speed VALUE", "rumble EVENT", "switch NAME=VALUE".
class CareEffectsLog : public ZKSoundMgrNull, public ZKUForceFeedbackManagerNull, public ZKUListener
{
public:
    // One object stands in for the sound manager, the rumble manager and a bus listener, so calls
    // that reach it by three routes land in a single list and their order across the routes can be
    // compared.
    CareEffectsLog(IZKUGUIDGenerator& guids, IZKUMessageHandler& bus)
        : ZKSoundMgrNull(guids), ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKUMsg::TriggerGlobalSoundEvent, this);
    }
    // mBus belongs to the fixture's base class and the log is a member of the derived fixture, so
    // the bus is still alive when this runs.
    ~CareEffectsLog() override
    {
        getMessageHandler().unsubscribeToMessage(ZKUMsg::TriggerGlobalSoundEvent, this);
    }
    void play2DSound(ZKStringToken const& name, bool) override { heard.push_back("play " + text(name)); }
    // The value is cut to a whole number, so the expected strings hold no decimals: 20.0 is logged
    // as "Brush_Speed 20".
    void setSoundProperty(ZKStringToken const& name, float value) override
    {
        heard.push_back(text(name) + " " + std::to_string(static_cast<int>(value)));
    }
    void sendForceFeedbackEvent(ZKIdentifier const& event, int player) override
    {
        heard.push_back("rumble " + text(event.getToken()) + " " + std::to_string(player));
    }
    // The cast is unchecked. It holds because the constructor subscribes to a single message type,
    // whose payload is a property map; another subscription would need a test of the type first.
    void processMessage(ZKUMessage const& message) override
    {
        IZKPropertyMap const& map = *static_cast<ZKPropertyMapMessage const&>(message).getVal();
        heard.push_back("switch " + text(map.getStringToken(kSoundGlobalEventNameToken)) + "=" +
                        text(map.getStringToken(kSoundGlobalEventValueToken)));
    }
    // What was heard since the last call.
    std::vector<std::string> take() { return std::exchange(heard, {}); }

private:
    static std::string text(ZKStringToken const& token) { return token.getStr().c_str(); }
    std::vector<std::string> heard;
};

// The members are built in this order: the log takes mGUIDs and the brush state takes motion, so
// both must be declared before their users.
class QXCareToolEffectsTest : public GameAppBusTest
{
protected:
    ZKUGUIDGenerator mGUIDs{0};
    CareEffectsLog log{mGUIDs, mBus};
    ZKCursorMotionInfo motion;
    QXBrushState brush{QXBrushState::Hose, motion};
};
} // namespace

TEST_F(QXCareToolEffectsTest, TheGroomingRumbleRunsWhileTheHeldBrushSweepsOverItsTargetFastEnough)
{
    QXRolloverForceFeedbackHandler rumble(log, motion, brush, 2);
    struct Step
    {
        bool held;
        bool touching;
        float speed;
        std::vector<std::string> heard;
    };
    // The handler carries its running state from one row to the next, so the rows can't be
    // reordered. A speed of 0.1 is enough to begin and 0.09 ends it. Row two logs nothing because
    // the rumble already runs, and row six nothing because row five has already ended it.
    Step const steps[] = {
        {true, true, 0.1f, {"rumble BeginContinuousRumbleSoft 2"}},
        {true, true, 5.0f, {}},
        {true, true, 0.09f, {"rumble EndContinuousRumbleSoft 2"}},
        {true, true, 0.2f, {"rumble BeginContinuousRumbleSoft 2"}},
        {false, true, 0.2f, {"rumble EndContinuousRumbleSoft 2"}},
        {true, false, 0.2f, {}},
        {true, true, 0.2f, {"rumble BeginContinuousRumbleSoft 2"}},
    };
    for (Step const& step : steps)
    {
        brush.actionHeld = step.held;
        brush.touching = step.touching;
        motion.speed = step.speed;
        rumble.update();
        EXPECT_EQ(log.take(), step.heard) << step.held << step.touching << step.speed;
    }
    // Taking the brush away ends the rumble that the last row left running. The second call finds
    // nothing running and must stay silent.
    rumble.handleBrushRemovedFromWorld();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"rumble EndContinuousRumbleSoft 2"}));
    rumble.handleBrushRemovedFromWorld();
    EXPECT_TRUE(log.take().empty());
}

TEST_F(QXCareToolEffectsTest, TheSweepSoundFollowsThePointersSpeedAndRestartsAfterASharpTurn)
{
    ZKURefCountedPtr<IZKPropertyMap> const tool = newMap();
    tool->setProperty(kSoundSpeedPropertyToken, ZKStringToken("Brush_Speed"), kAllocBucketGeneral);
    tool->setProperty(kStartSoundToken, ZKStringToken("Play_Brush"), kAllocBucketGeneral);
    tool->setProperty(kEndSoundToken, ZKStringToken("Stop_Brush"), kAllocBucketGeneral);
    QXBrushSoundHandler sound(brush, new QXRolloverSoundHandler(log, motion, tool));
    sound.handleBrushAddedToWorld();
    // Adding the brush sends a speed of 10 before any sound starts and before the test has set a
    // speed of its own.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"Brush_Speed 10"}));

    brush.touching = true;
    motion.direction = ZKUVector3(1.0f, 0.0f, 0.0f);
    // The speed sent to the sound stops at 100, so 150 arrives as 100. It is sent before the start
    // sound, which therefore begins at the right speed.
    motion.speed = 150.0f;
    sound.update();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"Brush_Speed 100", "play Play_Brush"}));
    motion.speed = 20.0f;
    sound.update();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"Brush_Speed 20"}));
    // Direction goes from +x to -x at an unchanged speed. The stop comes in this update and the
    // new start in the next one, where the direction is steady again.
    motion.direction = ZKUVector3(-1.0f, 0.0f, 0.0f);
    sound.update();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"Brush_Speed 20", "play Stop_Brush"})) << "a reversal";
    sound.update();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"Brush_Speed 20", "play Play_Brush"}));
    // At 0.05 the pointer counts as still: the sound stops and no speed is sent for that frame.
    motion.speed = 0.05f;
    sound.update();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"play Stop_Brush"}));

    motion.speed = 20.0f;
    sound.update();
    // Throws away the entries of the restart, so that the next check sees just what lifting off
    // the animal causes.
    log.take();
    brush.touching = false;
    sound.update();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"play Stop_Brush"})) << "off the animal";
    sound.handleBrushRemovedFromWorld();
    EXPECT_TRUE(log.take().empty());
}

TEST_F(QXCareToolEffectsTest, TheHoseSpraysWithTheSoundOfASupportedSurfaceAndStopsAndEndsOnce)
{
    ZKURefCountedPtr<IZKPropertyMap> const tool = newMap();
    tool->setProperty(kStartSoundToken, ZKStringToken("Play_Hose"), kAllocBucketGeneral);
    tool->setProperty(kStopSoundToken, ZKStringToken("Stop_Hose"), kAllocBucketGeneral);
    tool->setProperty(kEndSoundToken, ZKStringToken("End_Hose"), kAllocBucketGeneral);
    tool->setProperty(kSwitchSoundToken, ZKStringToken("Hose_Surface"), kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyVector> const surfaces(new ZKPropertyVector);
    // The list names the one surface this hose has a sound for. A hit on a surface outside it is
    // reported as "Default".
    surfaces->addProperty(kPropertyType_int,
                          ZKPropertyValueFactory::private_create_calledFromMacro(
                              kAllocBucketGeneral, static_cast<int>(kSoundSurfaceTypeWoodSmall)));
    tool->setProperty(kSoundMaterialListToken, surfaces, kAllocBucketGeneral);
    IZKWorldRayCast::Hits picks(1);
    picks[0].surfaceType = kSoundSurfaceTypeAnimalMed;
    // The handler is given picks once and must see later changes to it: the test rewrites picks[0]
    // in place and passes nothing else.
    QXHoseSoundHandler hose(mBus, log, brush, picks, tool);

    brush.actionHeld = true;
    hose.update();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"play Play_Hose", "switch Hose_Surface=Default"}));
    // The surface is the same as in the frame before, so no switch is sent again; the spray sound
    // isn't restarted either.
    hose.update();
    EXPECT_TRUE(log.take().empty());
    picks[0].surfaceType = kSoundSurfaceTypeWoodSmall;
    hose.update();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"switch Hose_Surface=WoodSmall"}));
    hose.update();
    EXPECT_TRUE(log.take().empty());

    brush.actionHeld = false;
    hose.update();
    // The second update with the button up adds nothing: the stop sound belongs to the change from
    // held to released, not to the released state.
    hose.update();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"play Stop_Hose"}));
    hose.handleBrushRemovedFromWorld();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"play End_Hose"})) << "even when not spraying";
}
