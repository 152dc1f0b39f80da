// Rumble through the sound kit bridge, on a sound manager that records what it is asked to post:
// the configuration's ids, the 350 ms window per player, switching devices on and off, and the
// messages of the bus.
#include "SoundTestSupport.h"
#include "core/math/IZKTimeProvider.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMsg.h"
#include "input/IZKUForceFeedbackDevice.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "sound/kit/ZKWWiseForceFeedbackManager.h"
#include "sound/kit/ZKWWiseSoundManagerWii.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

namespace
{
// Time stands still unless a test moves it, so the gaps between rumbles are exact.
class RumbleTestClock : public IZKTimeProvider
{
public:
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now = 5000;
};

// Records "object:event" for every post and "route player" / "unroute player" for the motors.
class RumbleTestSoundManager : public ZKWWiseSoundManagerWii
{
public:
    using ZKWWiseSoundManager::play2DSound;
    using ZKWWiseSoundManagerWii::ZKWWiseSoundManagerWii;
    // Nothing is passed on to the base class, so the tests need no running sound kit.
    void play2DSound(ZKStringToken const& name, unsigned long) override
    {
        posted.emplace_back(name.getStr().c_str());
    }
    void registerForceFeedbackForInputDevice(int player, unsigned long) override
    {
        routing.push_back("route " + std::to_string(player));
    }
    void unregisterForceFeedbackForInputDevice(int player) override
    {
        routing.push_back("unroute " + std::to_string(player));
    }
    std::vector<std::string> posted;
    std::vector<std::string> routing;
};

class ZKWWiseForceFeedbackTest : public testing::Test
{
protected:
    ZKWWiseForceFeedbackTest()
    {
        // Both message ids are set before a test body builds its manager, so the manager and the
        // messages sent later agree on the numbers.
        ZKUMsg::SendForceFeedbackEvent = 7101;
        ZKUMsg::SetForceFeedbackActiveState = 7102;
        // Installed before any force feedback manager exists, because the configuration is read,
        // and its bad entries reported, while that manager is being constructed.
        mSound.setErrorHandler(&mErrors);
        ZKPropertyMapFactory factory;
        ZKURefCountedPtr<IZKPropertyMap> const config = factory.createPropertyMap(kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyVector> const events(new ZKPropertyVector());
        auto add = [&](char const* id, char const* event, bool limited)
        {
            ZKURefCountedPtr<IZKPropertyMap> const entry = factory.createPropertyMap(kAllocBucketGeneral);
            // An empty id leaves the property out altogether, whereas an empty event below is
            // still stored, as an empty token. The last two entries added use one case each.
            if (*id != 0)
                entry->setProperty(kIdentifierValueToken, ZKIdentifier(ZKStringToken(id)),
                                   kAllocBucketGeneral);
            entry->setProperty(kWWiseSoundEventNameToken, ZKStringToken(event), kAllocBucketGeneral);
            entry->setProperty(kApplyFrequencyLimitToken, limited, kAllocBucketGeneral);
            events->addProperty(
                kPropertyType_propertymap,
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, entry));
        };
        add("ShortRumbleSoft", "Play_Short", true);
        add("OnCursorActionRumbleEventID", "Play_Action", true);
        add("BeginContinuousRumbleHard", "Play_Loop", false);
        add("", "Play_Nameless", false);
        add("EndContinuousRumbleHard", "", false);
        config->setProperty(kWWiseForceFeedbackEventsToken, events, kAllocBucketGeneral);
        mResources.maps[ZKWWiseForceFeedbackManager::kConfigName] = config;
    }

    // Moves the game clock on by ms, in frames of at most 100 ms.
    void advance(unsigned int ms)
    {
        // advance(250) takes the clock from 5000 to 5100, 5200 and 5250, with an update after
        // each. The loop condition keeps done below ms, so the unsigned subtraction cannot wrap.
        for (unsigned int done = 0; done < ms; done += 100)
        {
            mClock.now += std::min(100u, ms - done);
            mTime.update();
        }
    }
    void send(ZKUMessage const& message) { mBus.dispatchMessage(message); }
    static ZKIdentifier id(char const* name) { return ZKIdentifier(ZKStringToken(name)); }

    // Declaration order matters: members are built from top to bottom, and later ones take
    // references to earlier ones. The timekeeper also reads the clock's starting value, so the
    // clock has to come first.
    ZKUMessageManager mBus;
    SoundTestFileSystem mFiles;
    SoundTestResourceManager mResources{mFiles};
    ZKUGUIDGenerator mGUIDs{0};
    RumbleTestClock mClock;
    ZKUTimekeeper mTime{mClock, mClock.now};
    RecordingErrorHandler mErrors;
    RumbleTestSoundManager mSound{mBus, mGUIDs, mResources, mTime};
};

TEST_F(ZKWWiseForceFeedbackTest, LimitedRumblesShareAWindowPerPlayerAndUnlimitedOnesAlwaysPlay)
{
    ZKWWiseForceFeedbackManager manager(mBus, mResources, mSound, mGUIDs, mTime);
    EXPECT_EQ(mErrors.reports.size(), 2u) << "the entry without an id and the one without an event";
    EXPECT_EQ(manager.getUnlimitedEventForForceFeedbackID(id("EndContinuousRumbleHard")), ZKStringToken());
    IZKUForceFeedbackDevice* const zero = manager.createForceFeedbackDeviceForPlayer(0);
    IZKUForceFeedbackDevice* const one = manager.createForceFeedbackDeviceForPlayer(1);

    // An unlimited rumble is used here so that the time window cannot be what keeps it silent.
    zero->sendForceFeedbackEvent(id("BeginContinuousRumbleHard"));
    EXPECT_TRUE(mSound.posted.empty()) << "devices start switched off";
    send(ZKUBoolMessage(ZKUMsg::SetForceFeedbackActiveState, true));

    zero->sendForceFeedbackEvent(id("ShortRumbleSoft"));
    EXPECT_TRUE(mSound.posted.empty()) << "the window starts at time 0";
    // At 400 ms both players are past the window, and player 1 still plays right after player 0
    // because each has a window of their own.
    advance(400);
    zero->sendForceFeedbackEvent(id("ShortRumbleSoft"));
    one->sendForceFeedbackEvent(id("ShortRumbleSoft"));
    advance(200);
    // At 600 ms only 200 ms have passed since player 0's last limited rumble, so this one is
    // dropped although its event is a different one. The unlimited loop after it plays regardless.
    zero->sendForceFeedbackEvent(id("OnCursorActionRumbleEventID"));
    zero->sendForceFeedbackEvent(id("BeginContinuousRumbleHard"));
    zero->sendForceFeedbackEvent(id("NoSuchRumble"));
    advance(200);
    // At 800 ms it is 400 ms since the rumble that played, but only 200 ms since the dropped one.
    // That it plays shows that neither a dropped nor an unlimited rumble restarts the window.
    zero->sendForceFeedbackEvent(id("OnCursorActionRumbleEventID"));
    EXPECT_EQ(mSound.posted,
              (std::vector<std::string>{"Play_Short", "Play_Short", "Play_Loop", "Play_Action"}));

    // Through the bus: a request without a player reaches nobody; switched off, nothing plays.
    mSound.posted.clear();
    // Takes player 0 past the window again, so the silence checked next comes from the missing
    // player id.
    advance(400);
    ZKURefCountedPtr<IZKPropertyMap> const request(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    request->setProperty(kIdentifierValueToken, id("ShortRumbleSoft"), kAllocBucketGeneral);
    send(ZKPropertyMapMessage(ZKUMsg::SendForceFeedbackEvent, request));
    EXPECT_TRUE(mSound.posted.empty());
    // The same map is reused, now addressed to player 1, whose last limited rumble was at 400 ms.
    request->setProperty(kPlayerIDToken, 1, kAllocBucketGeneral);
    send(ZKUBoolMessage(ZKUMsg::SetForceFeedbackActiveState, false));
    send(ZKPropertyMapMessage(ZKUMsg::SendForceFeedbackEvent, request));
    EXPECT_TRUE(mSound.posted.empty());
    send(ZKUBoolMessage(ZKUMsg::SetForceFeedbackActiveState, true));
    send(ZKPropertyMapMessage(ZKUMsg::SendForceFeedbackEvent, request));
    // Exactly one post: the request sent while switched off was discarded, not kept for later.
    EXPECT_EQ(mSound.posted, (std::vector<std::string>{"Play_Short"}));
}

TEST_F(ZKWWiseForceFeedbackTest, AReplacedDeviceIsUnroutedAndAMissingFileLeavesEveryRumbleSilent)
{
    {
        // The inner scope destroys this manager before the routing is checked; its destruction
        // accounts for the final "unroute 2".
        ZKWWiseForceFeedbackManager manager(mBus, mResources, mSound, mGUIDs, mTime);
        manager.createForceFeedbackDeviceForPlayer(2);
        IZKUForceFeedbackDevice* const replacement = manager.createForceFeedbackDeviceForPlayer(2);
        EXPECT_EQ(manager.getForceFeedbackDeviceForPlayer(2), replacement);
        EXPECT_EQ(manager.getForceFeedbackDeviceForPlayer(3), nullptr);
    }
    // The old device is unrouted before the new one is routed. The other way round, the late
    // unroute would cut off the replacement, as both use player 2.
    EXPECT_EQ(mSound.routing, (std::vector<std::string>{"route 2", "unroute 2", "route 2", "unroute 2"}));

    mResources.maps.clear();
    // Drops the two reports the first manager made about the bad entries, leaving only those about
    // the missing file.
    mErrors.reports.clear();
    ZKWWiseForceFeedbackManager silent(mBus, mResources, mSound, mGUIDs, mTime);
    // Stops the test when there is no report, since front() on an empty vector is undefined.
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports.front().find("ForceFeedbackConfig.xml is missing"), std::string::npos);
    send(ZKUBoolMessage(ZKUMsg::SetForceFeedbackActiveState, true));
    advance(1000);
    // The bus message went out before this device existed, so it is switched on directly. With the
    // window also long past, only the missing configuration can explain the silence, for the
    // limited and the unlimited rumble alike.
    silent.createForceFeedbackDeviceForPlayer(0)->setDeviceActive(true);
    silent.sendForceFeedbackEvent(id("ShortRumbleSoft"), 0);
    silent.sendForceFeedbackEvent(id("BeginContinuousRumbleHard"), 0);
    EXPECT_TRUE(mSound.posted.empty());
}
} // namespace
