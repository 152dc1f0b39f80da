#include "sound/ZKAMusicManager.h"

#include "core/math/ZKUGUIDGenerator.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "game/app/GameAppTestSupport.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "sound/ZKSoundMgrNull.h"
#include "ui/CursorTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records the stop sounds played at once and the start sounds asked for on the bus.
class MusicLog : public ZKSoundMgrNull, public ZKUListener
{
public:
    MusicLog(IZKUGUIDGenerator& guids, IZKUMessageHandler& bus) : ZKSoundMgrNull(guids), ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKUMsg::PlayUISound, this);
    }
    using ZKSoundMgrNull::play2DSound;
    void play2DSound(ZKStringToken const& name, bool) override { heard.push_back(name.getStr().c_str()); }
    void processMessage(ZKUMessage const& message) override
    {
        heard.push_back(std::string("+") +
                        static_cast<ZKUStringTokenMessage const&>(message).getValue().getStr().c_str());
    }
    std::vector<std::string> take() { return std::exchange(heard, {}); }
    std::vector<std::string> heard;
};

struct State
{
    char const* name;
    char const* start;
    char const* stop;
};

class ZKAMusicManagerTest : public GameAppBusTest
{
protected:
    static void add(IZKPropertyVector& list, ZKURefCountedPtr<IZKPropertyMap> const& map)
    {
        list.addProperty(kPropertyType_propertymap,
                         ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, map));
    }
    static ZKIdentifier id(char const* name) { return ZKIdentifier(ZKStringToken(name)); }
    // A package; a null name leaves the key out, and a timeout of 0 leaves its key out.
    void package(char const* name, float priority, std::vector<State> const& states, float timeout = 0.0f)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        if (name != nullptr)
            map->setProperty(kMusicPackageNameToken, id(name), kAllocBucketGeneral);
        map->setProperty(kMusicPackagePriorityToken, priority, kAllocBucketGeneral);
        if (timeout != 0.0f)
            map->setProperty(kMusicPackageTimeoutTimerToken, timeout, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        for (State const& s : states)
        {
            ZKURefCountedPtr<IZKPropertyMap> const state = newMap();
            if (s.name != nullptr)
                state->setProperty(kMusicPackageStateNameToken, id(s.name), kAllocBucketGeneral);
            state->setProperty(kMusicPackageStateActivateSoundNameToken, ZKStringToken(s.start),
                               kAllocBucketGeneral);
            state->setProperty(kMusicPackageStateDeactivateSoundNameToken, ZKStringToken(s.stop),
                               kAllocBucketGeneral);
            add(*list, state);
        }
        map->setProperty(kMusicPackageStateMapToken, list, kAllocBucketGeneral);
        add(*mPackages, map);
    }
    ZKAMusicManager& make()
    {
        ZKURefCountedPtr<IZKPropertyMap> const file = newMap();
        file->setProperty(kMusicPackageListToken, mPackages, kAllocBucketGeneral);
        mFiles.files[u"Config/Sound/MusicManagerConfig.xml"] = file;
        mManager = std::make_unique<ZKAMusicManager>(mBus, mFiles, mSound);
        return *mManager;
    }
    // Dispatched, then the queued start sounds delivered.
    void send(unsigned int type, char const* name, char const* state = nullptr)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kMusicPackageNameToken, id(name), kAllocBucketGeneral);
        if (state != nullptr)
            map->setProperty(kMusicPackageStateNameToken, id(state), kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(type, map));
        mBus.update();
    }

    ZKUGUIDGenerator mGUIDs{0};
    MusicLog mSound{mGUIDs, mBus};
    CursorTestMaps mFiles;
    ZKURefCountedPtr<IZKPropertyVector> mPackages{new ZKPropertyVector};
    std::unique_ptr<ZKAMusicManager> mManager;
};
} // namespace

// The package of highest priority is heard: a stronger one takes the focus (the weaker's stop plays at
// once, the stronger's start is asked for on the bus), an equal one activated later wins among
// equals, and each activation needs its own deactivation before the package lets the focus go.
// Packages without a name or states, and states without a name, are dropped.
TEST_F(ZKAMusicManagerTest, TheActivePackageOfHighestPriorityHoldsTheFocus)
{
    package("Exhibit", 1.0f,
            {{"Day", "Play_Day", "Stop_Day"},
             {nullptr, "Play_X", "Stop_X"},
             {"Night", "Play_Night", "Stop_Night"}});
    package("Challenge", 5.0f, {{"Run", "Play_Run", "Stop_Run"}});
    package("Calm", 1.0f, {{"Calm", "Play_Calm", ""}});
    package(nullptr, 9.0f, {{"Loud", "Play_Loud", "Stop_Loud"}});
    package("Empty", 9.0f, {{nullptr, "Play_None", "Stop_None"}});
    ZKAMusicManager& music = make();
    ASSERT_NE(music.findPackage(id("Exhibit")), nullptr);
    EXPECT_EQ(music.findPackage(id("Exhibit"))->states.size(), 2u);
    EXPECT_EQ(music.findPackage(id("Empty")), nullptr);

    send(ZKAMsg::ActivateMusicPackage, "Exhibit");
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{"+Play_Day"}));
    send(ZKAMsg::ActivateMusicPackage, "Challenge");
    send(ZKAMsg::ActivateMusicPackage, "Challenge");
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{"Stop_Day", "+Play_Run"}));
    send(ZKAMsg::DeactivateMusicPackage, "Challenge");
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{})) << "activated twice, it holds on";
    send(ZKAMsg::ActivateMusicPackage, "Calm");
    send(ZKAMsg::DeactivateMusicPackage, "Challenge");
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{"Stop_Run", "+Play_Calm"}))
        << "the later of equals wins";
    EXPECT_EQ(music.getFocus(), id("Calm"));
    send(ZKAMsg::DeactivateMusicPackage, "Challenge");
    send(ZKAMsg::ActivateMusicPackage, "Unknown");
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{})) << "inactive and unknown packages are left alone";
    send(ZKAMsg::DeactivateMusicPackage, "Calm");
    send(ZKAMsg::DeactivateMusicPackage, "Exhibit");
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{"+Play_Day", "Stop_Day"}));
    EXPECT_FALSE(music.getFocus().isValid());
}

// A state change of the package in focus stops the old state and starts the new one; of another
// package it is only recorded. Held focus requests start nothing until the banks are precached;
// a timeout withdraws the package once its time in focus is up; deactivating everything is silent.
TEST_F(ZKAMusicManagerTest, StatesHoldsTimeoutsAndTheSilentReset)
{
    package("Exhibit", 1.0f, {{"Day", "Play_Day", "Stop_Day"}, {"Night", "Play_Night", "Stop_Night"}});
    package("Jingle", 3.0f, {{"Once", "Play_Jingle", "Stop_Jingle"}, {"Twice", "Play_Twice", ""}}, 1.0f);
    ZKAMusicManager& music = make();
    send(ZKAMsg::ActivateMusicPackage, "Exhibit");
    send(ZKAMsg::SetMusicPackageState, "Exhibit", "Night");
    send(ZKAMsg::SetMusicPackageState, "Exhibit", "Night");
    send(ZKAMsg::SetMusicPackageState, "Exhibit", "Dusk");
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{"+Play_Day", "Stop_Day", "+Play_Night"}));
    send(ZKAMsg::SetMusicPackageState, "Jingle", "Twice");
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{}));

    music.holdRequestsToSetMusicPackageFocus();
    send(ZKAMsg::ActivateMusicPackage, "Jingle");
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{"Stop_Night"}))
        << "activation from inactive starts at state 0";
    mBus.dispatchMessage(ZKUMessage(ZKUMsg::SoundBanksPrecached));
    mBus.update();
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{"+Play_Jingle"}));
    for (int frame = 0; frame < 3; ++frame)
        music.update(0.4f);
    mBus.update();
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{"Stop_Jingle", "+Play_Night"}))
        << "1.2 s of a 1 s timeout";
    EXPECT_EQ(music.getFocus(), id("Exhibit"));
    music.update(5.0f);
    EXPECT_EQ(music.getFocus(), id("Exhibit")) << "a package without a timeout stays";

    music.deactivateAllMusicPackages();
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{}));
    EXPECT_FALSE(music.getFocus().isValid());
    send(ZKAMsg::ActivateMusicPackage, "Exhibit");
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{"+Play_Day"})) << "counted afresh from 0";
}
