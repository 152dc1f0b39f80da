/*
 * Sends a sound player the messages the game would send and compares, in order, the calls that
 * reach a recording sound manager. The fixture writes the two config maps first and then builds
 * the player over real emitters and cameras. Direct requests, such as UI sounds or pauses, show up
 * in the log at once. A backdrop takes longer: its description adds sound sets and emitters,
 * becoming the main one caches the banks, loaded banks start the emitters, and what is left behind
 * is dropped in the next update().
 */
#include "game/sound/QXSoundPlayer.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIdentifierMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXBackdropPropertyMapMessage.h"
#include "game/camera/QXCameraMgr.h"
#include "game/camera/QXMainBackdropChangeMessage.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"
#include "sound/IZKSoundEmitter.h"
#include "sound/ZKSoundEmitterFactory.h"
#include "sound/ZKSoundEmitterManager.h"
#include "sound/ZKSoundMgrNull.h"
#include "sound/ZKSoundSetManager.h"
#include "sound/kit/IZKRemoteMotors.h"
#include "ui/CursorTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::string text(ZKStringToken const& token)
{
    return token.getStr().c_str();
}

// Joins the names with commas, so a whole bank list fits in one log line and its order is checked
// too.
std::string names(IZKSoundManager::BankNames const& banks)
{
    std::string out;
    for (ZKStringToken const& bank : banks)
        out += (out.empty() ? "" : ",") + text(bank);
    return out;
}

// Every call the sound player makes on the sound manager, in order.
class SoundCalls : public ZKSoundMgrNull
{
public:
    explicit SoundCalls(IZKUGUIDGenerator& guids) : ZKSoundMgrNull(guids) {}
    using ZKSoundMgrNull::play2DSound;
    using ZKSoundMgrNull::setSoundProperty;
    void play2DSound(ZKStringToken const& name, bool) override { calls.push_back("2D " + text(name)); }
    void pauseAllSounds(bool pause) override { calls.push_back(pause ? "pause" : "resume"); }
    void muteAllSounds(bool mute) override { calls.push_back(mute ? "mute" : "unmute"); }
    void fadeOffSoundsBeforeLoad() override { calls.push_back("fade"); }
    // A test sets loading to hold the banks back; as long as it is false they count as loaded at
    // once.
    bool precachingDone() override { return !loading; }
    void triggerGlobalSoundEvent(ZKStringToken const& name) override
    {
        calls.push_back("global " + text(name));
    }
    void setSoundProperty(ZKStringToken const& name, ZKStringToken const& value) override
    {
        calls.push_back("switch " + text(name) + "=" + text(value));
    }
    void setSoundProperty(ZKStringToken const& name, float value) override
    {
        calls.push_back("parameter " + text(name) + "=" + std::to_string(value));
    }
    // Passes the call on to the base class as well, so that the manager's own disabled state
    // follows; the other overrides only write a line.
    void disableSoundManager(bool disable) override
    {
        ZKSoundMgrNull::disableSoundManager(disable);
        calls.push_back(disable ? "disable" : "enable");
    }
    void preCacheSounds(BankNames const& banks) override { calls.push_back("cache " + names(banks)); }
    void clearCacheOfSounds(BankNames const& banks) override { calls.push_back("drop " + names(banks)); }
    // Empties the log as it returns it, so each check sees only the calls made since the one
    // before.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
    bool loading = false; // banks still being read in
};

// The player needs motors to be built, but no test looks at them, so a stop does nothing.
struct NoMotors : IZKRemoteMotors
{
    void stopMotor(int) override {}
};

// Gives the same frame length each time, so nothing in these tests depends on real time.
struct FrameClock : IZKUTimekeeper
{
    float getTimeSinceStartup() const override { return 0.0f; }
    float getFrameDeltaInSeconds() const override { return 0.033f; }
    void update() override {}
};

// Its data is null until a test fills it in, so the player must also run without a setting's map.
struct CurrentSetting : IZKCurrentSettingPropertyMapFetcher
{
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return data; }
    ZKURefCountedConstPtr<IZKPropertyMap> getIndirectData(ZKPropertyKey const&) const override
    {
        return nullptr;
    }
    bool isNursery() const override { return false; }
    ZKURefCountedPtr<IZKPropertyMap> data;
};

// Makes the identifiers for backdrops, settings and music packages alike. Backdrop and setting
// share a name in these tests, which is how a silent setting also silences its backdrop.
ZKIdentifier eventId(char const* name)
{
    return ZKIdentifier(ZKStringToken(name));
}

class QXSoundPlayerTest : public GameAppBusTest
{
protected:
    // The order matters: the sound set manager and both config maps must be in place before the
    // player is built at the end.
    QXSoundPlayerTest()
    {
        // Handed over as a bare pointer; the fixture never deletes it. A backdrop's sound sets are
        // looked up here later.
        mSound.setSoundSetManager(new (kAllocBucketGeneral) ZKSoundSetManager(mSound));
        ZKURefCountedPtr<IZKPropertyMap> const config = newMap();
        // Quiet is the one silent setting; the second test uses it for its silent backdrop.
        config->setProperty(kSoundSilentSettingListToken,
                            list<ZKIdentifier>(kPropertyType_Identifier, {eventId("Quiet")}), kAllocBucketGeneral);
        mFiles.files[u"Config/Sound/SoundPlayerConfig.xml"] = config;
        // Two packages of music: the challenge's, and the exhibit's that the setting names.
        ZKURefCountedPtr<IZKPropertyMap> const music = newMap();
        std::vector<ZKURefCountedPtr<IZKPropertyMap>> packages;
        for (char const* name : {"ExhibitChallengeMusic", "ExhibitMusic"})
        {
            // Each package gets a single state, enough for it to be found and its activations
            // counted.
            ZKURefCountedPtr<IZKPropertyMap> const state = newMap();
            state->setProperty(kMusicPackageStateNameToken, eventId("On"), kAllocBucketGeneral);
            ZKURefCountedPtr<IZKPropertyMap> const package = newMap();
            package->setProperty(kMusicPackageNameToken, eventId(name), kAllocBucketGeneral);
            package->setProperty(kMusicPackageStateMapToken,
                                 list<ZKURefCountedPtr<IZKPropertyMap>>(kPropertyType_propertymap, {state}),
                                 kAllocBucketGeneral);
            packages.push_back(package);
        }
        music->setProperty(kMusicPackageListToken, list(kPropertyType_propertymap, packages),
                           kAllocBucketGeneral);
        mFiles.files[u"Config/Sound/MusicManagerConfig.xml"] = music;
        mPlayer = std::make_unique<QXSoundPlayer>(mBus, mFiles, mSound, mMotors, mEmitters, mEmitterFactory,
                                                  mGUIDs, mClock, mCameras, mSetting);
    }
    // The player goes first, while the bus, the emitters and the sound manager it refers to still
    // exist.
    ~QXSoundPlayerTest() override { mPlayer.reset(); }

    // Packs values into a property list. The type is not derived from T, so the caller must pass
    // the one that fits, such as kPropertyType_Identifier for ZKIdentifier.
    template <class T>
    static ZKURefCountedPtr<IZKPropertyVector> list(ZKPropertyType type, std::vector<T> const& values)
    {
        ZKURefCountedPtr<IZKPropertyVector> const out(new ZKPropertyVector);
        for (T const& value : values)
            out->addProperty(
                type, ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, value));
        return out;
    }
    // Without a map the message carries a null one, a case the player has to accept.
    void send(unsigned int type, ZKURefCountedPtr<IZKPropertyMap> map = nullptr)
    {
        mBus.dispatchMessage(ZKPropertyMapMessage(type, map));
    }
    void send(ZKUMessage const& message) { mBus.dispatchMessage(message); }
    // A backdrop's description whose sound names two sound sets and one spot emitter.
    ZKURefCountedPtr<IZKPropertyMap> backdrop() const
    {
        ZKURefCountedPtr<IZKPropertyMap> const emitter = newMap();
        emitter->setProperty(kTypeToken, ZKStringToken("SpotEmitter"), kAllocBucketGeneral);
        emitter->setProperty(kNameToken, ZKStringToken("Brook"), kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyMap> const sound = newMap();
        sound->setProperty(kSoundSetsToken,
                           list<ZKStringToken>(kPropertyType_stringtoken,
                                               {ZKStringToken("Exhibit"), ZKStringToken("Birds")}),
                           kAllocBucketGeneral);
        // The emitter is listed under the sound map, next to the sets, so one description message
        // brings both.
        sound->setProperty(kEmittersToken,
                           list<ZKURefCountedPtr<IZKPropertyMap>>(kPropertyType_propertymap, {emitter}),
                           kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
        description->setProperty(kSoundToken, sound, kAllocBucketGeneral);
        return description;
    }
    // Returns -1 for a package that doesn't exist, so a missing one can't pass for one with 0
    // activations.
    int activations(char const* package) const
    {
        ZKAMusicPackage const* const found = mPlayer->getMusicManager().findPackage(eventId(package));
        return found != nullptr ? found->activationCount : -1;
    }

    ZKUGUIDGenerator mGUIDs{0};
    SoundCalls mSound{mGUIDs};
    NoMotors mMotors;
    FrameClock mClock;
    ZKSoundEmitterFactory mEmitterFactory;
    ZKSoundEmitterManager mEmitters{mSound, mBus, mGUIDs, mEmitterFactory, mClock};
    QXCameraMgr mCameras{mClock};
    CurrentSetting mSetting;
    CursorTestMaps mFiles;
    std::unique_ptr<QXSoundPlayer> mPlayer;
};
} // namespace

// What other code asks by message: UI sounds, global switches (both name and value needed) and
// parameters (0 without a value), pauses (one keeping the music after the inventory screen), focus,
// the shutter, the challenge's music counted by activations.
TEST_F(QXSoundPlayerTest, MessagesBecomeSoundsSwitchesAndParameters)
{
    // A null value leaves the value key out. An empty name is still written, so the two incomplete
    // cases differ.
    auto globalEvent = [this](char const* name, char const* value)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kSoundGlobalEventNameToken, ZKStringToken(name), kAllocBucketGeneral);
        if (value != nullptr)
            map->setProperty(kSoundGlobalEventValueToken, ZKStringToken(value), kAllocBucketGeneral);
        return map;
    };
    send(ZKUStringTokenMessage(ZKUMsg::PlayUISound, ZKStringToken("Play_Tool_UI_SelectTool")));
    // Of the four triggers only this one gives a switch. The next lacks the value, the third has
    // an empty name and the last has no map, and each of them must pass without a call.
    send(ZKUMsg::TriggerGlobalSoundEvent, globalEvent("Hose_Surface", "Grass"));
    send(ZKUMsg::TriggerGlobalSoundEvent, globalEvent("Hose_Surface", nullptr));
    send(ZKUMsg::TriggerGlobalSoundEvent, globalEvent("", "Grass"));
    send(ZKUMsg::TriggerGlobalSoundEvent);
    ZKURefCountedPtr<IZKPropertyMap> const volume = globalEvent("Music_Volume", nullptr);
    // The map has a name but no number yet, so the parameter is set to 0. The same map is sent
    // again with 0.5 and gives the second line.
    send(ZKUMsg::SetGlobalSoundProperty, volume);
    volume->setProperty(kSoundGlobalPropertyValueToken, 0.5f, kAllocBucketGeneral);
    send(ZKUMsg::SetGlobalSoundProperty, volume);
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{
                                 "2D Play_Tool_UI_SelectTool", "switch Hose_Surface=Grass",
                                 "parameter Music_Volume=0.000000", "parameter Music_Volume=0.500000"}));

    // The inventory message makes no call of its own but changes the next Pause into the one that
    // spares UI and music; the second Pause is a plain one again. A single UnPause then resumes.
    // Fading before a load gives two calls, the fade and the load screen's music, so nine messages
    // still make nine lines.
    for (unsigned int type :
         {QXMessageTypes::InventoryScreenActivated, ZKUMsg::Pause, ZKUMsg::Pause, ZKUMsg::UnPause,
          ZKUMsg::LostAppFocus, ZKUMsg::GainedAppFocus, QXMessageTypes::PhotoTaken,
          ZKUMsg::FadeOffSoundBeforeLoad, ZKAMsg::StartChallengeTask})
        send(ZKUMessage(type));
    EXPECT_EQ(mSound.take(),
              (std::vector<std::string>{"global PauseAllSoundsExceptUIAndMusic", "pause", "resume", "mute",
                                        "unmute", "2D Play_Tool_Camera_TakePhoto", "fade",
                                        "2D Play_Music_LoadScreen", "global MuteSoundRockMusic"}));

    // The countdown starts the challenge's music twice and the completion takes one back: 2 - 1 =
    // 1, so the package is still active.
    send(ZKUMessage(QXMessageTypes::ChallengeCountdownComplete));
    send(ZKUMessage(QXMessageTypes::ChallengeCountdownComplete));
    send(ZKUMessage(ZKAMsg::ChallengeComplete));
    EXPECT_EQ(activations("ExhibitChallengeMusic"), 1);
    EXPECT_EQ(mSound.take(),
              (std::vector<std::string>{"global UnmuteSoundRockMusic", "global UnmuteSoundRockMusic"}));

    // Shut down, it hears nothing more.
    mPlayer->shutdown();
    send(ZKUStringTokenMessage(ZKUMsg::PlayUISound, ZKStringToken("Play_UI_Click")));
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{}));
}

// A backdrop's sound sets are cached when it becomes the main one and its emitters switched on once
// the banks are in; leaving and coming back before the next frame keeps everything; leaving drops
// the sets and emitters at the next frame. A silent backdrop adds nothing and silences its setting,
// whose music packages start when it activates.
TEST_F(QXSoundPlayerTest, BackdropsBringTheirSoundAndSilentOnesNone)
{
    // The description alone creates the emitter group and the emitter, before the backdrop is the
    // main one. Both are asserted because the pointer is used further down.
    send(QXBackdropPropertyMapMessage(backdrop(), eventId("Exhibit")));
    ASSERT_NE(mEmitters.getEmitterGroupConst(eventId("Exhibit")), nullptr);
    IZKSoundEmitter* const brook = mEmitters.getEmitter(ZKStringToken("Brook"));
    ASSERT_NE(brook, nullptr);
    // Has to be set before the change message, since the player asks right then whether the banks
    // are in.
    mSound.loading = true;
    send(QXMainBackdropChangeMessage(eventId("Exhibit"), true));
    EXPECT_FALSE(brook->isActive()) << "its banks are still loading";
    // Set back before the message, so that the sound manager's answer agrees with what the message
    // says.
    mSound.loading = false;
    send(ZKUMessage(ZKUMsg::SoundBanksPrecached));
    EXPECT_TRUE(brook->isActive());
    // Leaving only marks the backdrop to be dropped. Coming back before update() takes the mark
    // away, so the log shows one cache line, no second one and no drop. The "enable" in front
    // comes from the description of a backdrop that is not silent.
    send(QXMainBackdropChangeMessage(eventId("Exhibit"), false));
    send(QXMainBackdropChangeMessage(eventId("Exhibit"), true));
    mPlayer->update();
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{"enable", "cache Exhibit,Birds"}));
    EXPECT_TRUE(brook->isActive());

    // This time update() runs before any return, so the sets are dropped and the group is gone.
    // The brook pointer must not be used after it; the next round looks the emitter up by name
    // again.
    send(QXMainBackdropChangeMessage(eventId("Exhibit"), false));
    mPlayer->update();
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{"drop Exhibit,Birds"}));
    EXPECT_EQ(mEmitters.getEmitterGroupConst(eventId("Exhibit")), nullptr);

    // Banks all in already: the emitters start at once, with no load to wait for.
    send(QXBackdropPropertyMapMessage(backdrop(), eventId("Exhibit")));
    send(QXMainBackdropChangeMessage(eventId("Exhibit"), true));
    EXPECT_TRUE(mEmitters.getEmitter(ZKStringToken("Brook"))->isActive());
    // Clears the stage for the silent case: the backdrop leaves, the update drops its sound, and
    // the log is thrown away unread.
    send(QXMainBackdropChangeMessage(eventId("Exhibit"), false));
    mPlayer->update();
    mSound.take();

    // The same description as before, but under the silent name, so neither its emitter nor its
    // sound sets may be added.
    send(QXBackdropPropertyMapMessage(backdrop(), eventId("Quiet")));
    EXPECT_EQ(mEmitters.getEmitterGroupConst(eventId("Quiet")), nullptr);
    EXPECT_EQ(mSound.getSoundSetManager()->getSoundSets(eventId("Quiet")), nullptr);
    // The setting's map has to name its music before the activation message, because the package
    // to start is taken from it at that moment.
    mSetting.data = newMap();
    mSetting.data->setProperty(kMusicPackageNameListToken,
                               list<ZKIdentifier>(kPropertyType_Identifier, {eventId("ExhibitMusic")}),
                               kAllocBucketGeneral);
    send(ZKUIdentifierMessage(ZKAMsg::SettingActivated, eventId("Quiet")));
    // The load screen's music is stopped first and only then is the sound manager disabled for the
    // silent setting.
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{"2D Stop_Music_LoadScreen", "disable"}));
    // The package is counted as active even in a silent setting, and the deactivation below takes
    // that one activation back to 0.
    EXPECT_EQ(activations("ExhibitMusic"), 1);
    send(ZKUIdentifierMessage(ZKAMsg::SettingDeactivated, eventId("Quiet")));
    EXPECT_EQ(activations("ExhibitMusic"), 0);
    // A backdrop outside the silent list turns the sound on again by its description alone, before
    // it becomes the main one.
    send(QXBackdropPropertyMapMessage(backdrop(), eventId("Exhibit")));
    EXPECT_EQ(mSound.take(), (std::vector<std::string>{"enable"}));
}
