// The looping sound on an entity and the build sound summed over a frame's placed entities.
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgPlaySoundFromEntity.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUTransform.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/sound/QXCumulativeEntitySizeSoundPlayer.h"
#include "game/sound/QXLoopingEntitySoundPlayer.h"
#include "input/IZKUForceFeedbackManager.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "sound/ZKSoundMgrNull.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Every sound the build player makes, one line each.
class BuildSounds : public ZKSoundMgrNull
{
public:
    explicit BuildSounds(IZKUGUIDGenerator& guids) : ZKSoundMgrNull(guids) {}
    using ZKSoundMgrNull::play3DSound;
    using ZKSoundMgrNull::setSoundProperty;
    // std::to_string writes six decimals, hence values such as "100.000000" in the expected lines.
    void setSoundProperty(ZKStringToken const& name, float value) override
    {
        lines.push_back(std::string(name.getStr().c_str()) + "=" + std::to_string(value));
    }
    void play3DSound(ZKStringToken const& name, ZKUVector3 const& at, ZKUVector3 const&) override
    {
        // Only x is logged, cut to a whole number; it is enough to tell which placed entity gave
        // the position.
        lines.push_back(std::string(name.getStr().c_str()) + " at " + std::to_string(int(at.x)));
    }
    std::vector<std::string> lines;
};

// Hands out no devices and notes the event and player of each rumble, so the tests need no
// hardware.
class Rumbles : public IZKUForceFeedbackManager
{
public:
    IZKUForceFeedbackDevice* createForceFeedbackDeviceForPlayer(int) override { return nullptr; }
    IZKUForceFeedbackDevice* getForceFeedbackDeviceForPlayer(int) override { return nullptr; }
    void sendForceFeedbackEvent(ZKIdentifier const& id, int player) override
    {
        lines.push_back(std::string(id.getToken().getStr().c_str()) + " " + std::to_string(player));
    }
    std::vector<std::string> lines;
};

class QXEntitySoundPlayersTest : public GameAppBusTest
{
protected:
    // Sends the message for one placed entity. The build player only collects it; the sound comes
    // with the next update().
    void place(float size, int player, float x = 0.0f, char const* sound = "Play_Build_Object")
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kSoundNameToken, ZKStringToken(sound), kAllocBucketGeneral);
        map->setProperty(kCumulativeEntitySoundSizeToken, size, kAllocBucketGeneral);
        // Anything below -1 leaves the player key out of the map, which is different from sending
        // -1 as a player.
        if (player >= -1)
        {
            map->setProperty(kPlayerIDToken, player, kAllocBucketGeneral);
        }
        ZKUTransform at;
        at.setTranslation(ZKUVector3(x, 0.0f, 0.0f));
        map->setProperty(kTransformToken, at, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::PlayCumulativeEntitySizeSound, map));
    }

    ZKUGUIDGenerator mGUIDs{0};
    BuildSounds mSound{mGUIDs};
    Rumbles mRumbles;
    // Sizes from 0 to 900 become a loudness from 0 to 100, so a sum of 450 gives 50. It is
    // declared last because it refers to the bus, the sound manager and the rumbles above.
    QXCumulativeEntitySizeSoundPlayer mBuild{
        mBus, mSound, mRumbles, 0.0f, 900.0f, ZKStringToken("Play_Build_Object"), ZKStringToken("Build_Size"), 2};
};

TEST_F(QXEntitySoundPlayersTest, OneBuildSoundAFrameAsLoudAsTheSummedSizesAndOneRumbleEachPlayer)
{
    // The three sizes of 300 already reach the top, 900, and give 100; the 10 that follows can't
    // raise it. The position is that of the first entity, x = 4. Player 0 places two of them but
    // gets one rumble, and player 5 gets none. Play_Other is not the sound this player was built
    // for and makes no line.
    place(300.0f, 0, 4.0f);
    place(300.0f, 1, 9.0f);
    place(300.0f, 0, 9.0f);
    place(500.0f, 0, 9.0f, "Play_Other");
    place(10.0f, 5);
    mBuild.update();
    EXPECT_EQ(mSound.lines, (std::vector<std::string>{"Build_Size=100.000000", "Play_Build_Object at 4"}));
    EXPECT_EQ(mRumbles.lines, (std::vector<std::string>{"MediumRumbleHard 0", "MediumRumbleHard 1"}));

    mSound.lines.clear();
    mRumbles.lines.clear();
    // An update uses up what was collected: with nothing placed since, the second one must stay
    // silent.
    mBuild.update();
    EXPECT_TRUE(mSound.lines.empty());
    EXPECT_TRUE(mRumbles.lines.empty());

    // Half of 900 gives 50, which also shows that nothing of the first frame's sum is left. Player
    // -2 sends no player key.
    place(450.0f, -2, 2.0f);
    mBuild.update();
    EXPECT_EQ(mSound.lines, (std::vector<std::string>{"Build_Size=50.000000", "Play_Build_Object at 2"}));
    EXPECT_TRUE(mRumbles.lines.empty()) << "no player, no rumble";
}

TEST_F(QXEntitySoundPlayersTest, ALoopingSoundSendsItsStartAndEndOnlyOnChanges)
{
    std::vector<std::string> heard;
    // Stands in for the entity and writes down the sound events sent to it, in order.
    struct Entity : ZKUListener
    {
        Entity(IZKUMessageHandler& bus, std::vector<std::string>& heard) : ZKUListener(bus), out(heard)
        {
            // Targeted messages reach only listeners on the same id, so this 42 must match the one
            // given to the looping players below.
            bus.subscribeToTargetedMessage(42, ZKUMsg::PlaySoundFromEntity, this);
        }
        void processMessage(ZKUMessage const& message) override
        {
            // The cast holds because this listener subscribes to no other message type.
            out.push_back(static_cast<ZKUMsgPlaySoundFromEntity const&>(message).getSoundEvent().getStr().c_str());
        }
        std::vector<std::string>& out;
    } const entity(mBus, heard);
    QXLoopingEntitySoundPlayer splash(mBus, ZKStringToken("Play_Splash_Loop"), ZKStringToken("Stop_Splash_Loop"), 42);
    // Four calls give two messages: a start while playing and an end while stopped send nothing.
    splash.startSound();
    splash.startSound();
    splash.endSound();
    splash.endSound();
    EXPECT_EQ(heard, (std::vector<std::string>{"Play_Splash_Loop", "Stop_Splash_Loop"}));

    // An empty start name marks it playing without a message; its end is still sent.
    heard.clear();
    QXLoopingEntitySoundPlayer quiet(mBus, ZKStringToken(), ZKStringToken("Stop_Wade"), 42);
    quiet.startSound();
    EXPECT_TRUE(quiet.isPlaying());
    quiet.endSound();
    EXPECT_EQ(heard, std::vector<std::string>{"Stop_Wade"});
}
} // namespace
