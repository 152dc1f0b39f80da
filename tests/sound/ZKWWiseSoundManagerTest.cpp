// The kit sound manager over the sound kit stand-in, on the sample disc's banks: start-up and its
// failures, posting, notify messages, temporary game objects, global events and volume, banks held
// once, the kit's file hooks and the HOME-menu sound player.
#include "sound/SoundTestSupport.h"

#include "console/OS.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUVector3.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMsg.h"
#include "sound/SoundTestFrameTime.h"
#include "sound/ZKSoundMgrNull.h"
#include "sound/ZKSoundSetManager.h"
#include "sound/ZKSoundTimer.h"
#include "sound/kit/IZKRemoteMotors.h"
#include "sound/kit/ZKSoundPlayer.h"
#include "sound/kit/ZKWWiseIDMapper.h"
#include "sound/kit/ZKWWiseLowLevelIOWii.h"
#include "sound/kit/ZKWWiseSoundManagerWii.h"
#include "soundkit/AkMemoryMgr.h"
#include "soundkit/AkSoundEngine.h"
#include "soundkit/AkStreamMgr.h"
#include "soundkit/SoundKitAudioFile.h"
#include "soundkit/SoundKitEngine.h"
#include "soundkit/SoundKitFaults.h"
#include "soundkit/SoundKitRecorder.h"
#include "support/MemoryManagerUse.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr unsigned int kSoundTestDone = 7001;

// Counts the messages of one type the bus delivers.
class SoundTestHearer : public ZKUListener
{
public:
    explicit SoundTestHearer(IZKUMessageHandler& bus) : ZKUListener(bus) { bus.subscribeToMessage(kSoundTestDone, this); }
    void processMessage(ZKUMessage const&) override { ++heard; }
    int heard = 0;
};

// A message that says when it is deleted.
class SoundTestMessage : public ZKUMessage
{
public:
    explicit SoundTestMessage(int& deleted) : ZKUMessage(kSoundTestDone), mDeleted(deleted) {}
    ~SoundTestMessage() override { ++mDeleted; }

private:
    int& mDeleted;
};

class SoundTestMotors : public IZKRemoteMotors
{
public:
    void stopMotor(int channel) override { stopped.push_back(channel); }
    std::vector<int> stopped;
};

class ZKWWiseSoundManagerTest : public testing::Test
{
protected:
    ZKWWiseSoundManagerTest()
    {
        ZKUMsg::SoundBanksPrecached = 7002;
        ZKUMsg::HomeButtonMenuActivation = 7003;
        IZKUMessageHandler::setMessageManager(&mBus);
        OSStandInSetClockStep(34);
        SoundKitStandInSetOutput(SoundKitMixer::Output::None);
        SoundKitRecorder::clear();
        soundTestConfigure(mResources, mFiles);
        mManager.setErrorHandler(&mErrors);
    }
    ~ZKWWiseSoundManagerTest() override
    {
        mManager.shutdown();
        OSStandInSetClockStep(0);
        IZKUMessageHandler::setMessageManager(nullptr);
        ZKUMsg::SoundBanksPrecached = 0;
        ZKUMsg::HomeButtonMenuActivation = 0;
    }

    bool start() { return mManager.startup(mResources, mFiles, nullptr); }
    // Frames of 1/30 s, on a clock that moves 34 ms a frame: the kit renders one frame of sound each.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            OSStandInPump();
            mManager.update();
            mBus.update();
        }
    }
    static SoundKitEngine& kit() { return *SoundKitStandInEngine(); }
    static float globalRTPC(char const* name) { return kit().rtpc(AK::SoundEngine::GetIDFromString(name), 0xFFFFFFFE, -1.0f); }

    ZKUMessageManager mBus;
    SoundTestFileSystem mFiles;
    SoundTestResourceManager mResources{mFiles};
    ZKUGUIDGenerator mGUIDs{0};
    SoundTestFrameTime mTime;
    RecordingErrorHandler mErrors;
    ZKWWiseSoundManagerWii mManager{mBus, mGUIDs, mResources, mTime};
    ZKUVector3 const mHere{1.0f, 2.0f, 3.0f};
};

TEST_F(ZKWWiseSoundManagerTest, StartsTheKitOnTheCrucialBanksAndPostsByName)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(mManager.getBankManager().getLoadedSoundBankNames(), (IZKSoundManager::BankNames{"Init", "UI"}));
    EXPECT_EQ(kit().eventCount(), 43u);
    ASSERT_NE(mManager.getSoundSetManager(), nullptr);
    // The effects: the kit's silence source, then the console's five, the second silence refused.
    std::vector<std::string> const& calls = SoundKitRecorder::calls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](std::string const& c) { return c.starts_with("plugin "); }), 5);
    EXPECT_FLOAT_EQ(globalRTPC("Global_VolumeLevel"), 100.0f);

    mManager.play2DSound(ZKStringToken("Play_UI_Click"), false);
    EXPECT_EQ(kit().voiceCount(), 1u);
    mManager.disableSoundManager(true);
    mManager.play2DSound(ZKStringToken("Play_UI_Click"), false);
    EXPECT_EQ(kit().voiceCount(), 1u) << "nothing is posted while disabled";
    mManager.disableSoundManager(false);
    frames(2);
    EXPECT_EQ(kit().voiceCount(), 0u);

    // The volume is clamped, and the kit's game parameter runs from 0 to 100.
    for (auto [level, stored] : {std::pair{1.5f, 1.0f}, std::pair{-0.25f, 0.0f}, std::pair{0.5f, 0.5f}})
    {
        mManager.setGlobalVolumeLevel(level);
        EXPECT_FLOAT_EQ(mManager.getGlobalVolumeLevel(), stored);
        EXPECT_FLOAT_EQ(globalRTPC("Global_VolumeLevel"), 100.0f * stored);
    }
    // A repeated global event key keeps its last name; an empty name is skipped.
    EXPECT_EQ(ZKWWiseSoundManager::narrow(mManager.getGlobalSoundEvents().at("MuteAllSounds")), "Pause_All");
    EXPECT_FALSE(mManager.getGlobalSoundEvents().contains("StopAllSounds"));
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(ZKWWiseSoundManagerTest, PostingTakesNoEngineMemory)
{
    ASSERT_TRUE(start());
    ZKStringToken const click("Play_UI_Click");
    mManager.play2DSound(click, false);
    mManager.play3DSound(click, mHere, mHere);
    frames(2);
    auto const before = memoryManagerUse();
    for (int i = 0; i < 10; ++i)
    {
        mManager.play2DSound(click, false);
        mManager.play3DSound(click, mHere, mHere);
    }
    EXPECT_EQ(memoryManagerUse(), before) << "names go to the kit through the stack buffer";
    EXPECT_EQ(kit().voiceCount(), 20u);
}

TEST_F(ZKWWiseSoundManagerTest, EveryNotifyMessageIsDeliveredOnceWhetherTheSoundPlaysOrNot)
{
    ASSERT_TRUE(start());
    SoundTestHearer hearer(mBus);
    int deleted = 0;
    // Played: heard when the sound has ended.
    mManager.play2DSoundAndNotify(ZKStringToken("Play_UI_Click"), new SoundTestMessage(deleted));
    mManager.play3DSoundAndNotify(ZKStringToken("Play_UI_Click"), mHere, mHere, new SoundTestMessage(deleted));
    mBus.update();
    EXPECT_EQ(hearer.heard, 0);
    frames(2);
    EXPECT_EQ(hearer.heard, 2);
    // Disabled, refused by the kit or with no game object free: heard at once.
    mManager.disableSoundManager(true);
    mManager.play2DSoundAndNotify(ZKStringToken("Play_UI_Click"), new SoundTestMessage(deleted));
    mManager.play3DSoundAndNotify(ZKStringToken("Play_UI_Click"), mHere, mHere, new SoundTestMessage(deleted));
    mManager.disableSoundManager(false);
    mManager.play2DSoundAndNotify(ZKStringToken("No_Such_Event"), new SoundTestMessage(deleted));
    mManager.play3DSoundAndNotify(ZKStringToken("No_Such_Event"), mHere, mHere, new SoundTestMessage(deleted));
    mBus.update();
    EXPECT_EQ(hearer.heard, 6);
    EXPECT_EQ(deleted, 6) << "every message is the bus's to delete once delivered";
    EXPECT_EQ(ZKWWiseIDMapper::getWWiseIDMapper()->getFreeTemporaryIDCount(), 50u);
}

// A played event that no loaded bank holds is said once per name, however it is posted and however
// often; a started manager posting events the banks hold says nothing.
TEST_F(ZKWWiseSoundManagerTest, AnEventNoLoadedBankHoldsIsReportedOncePerName)
{
    ASSERT_TRUE(start());
    ZKStringToken const missing("Play_Nowhere");
    mManager.play2DSound(ZKStringToken("Play_UI_Click"), false);
    mManager.play2DSound(missing, false);
    mManager.play3DSound(missing, mHere, mHere);
    mManager.play3DSound(missing, 77u);
    mManager.play3DSound(ZKStringToken("Play_Elsewhere"), 77u);
    mManager.play2DSound(missing, false);
    EXPECT_EQ(mErrors.reports,
              (std::vector<std::string>{"Sound: no loaded bank holds the event Play_Nowhere; it plays nothing",
                                        "Sound: no loaded bank holds the event Play_Elsewhere; it plays nothing"}));
    EXPECT_EQ(kit().voiceCount(), 1u);
}

TEST_F(ZKWWiseSoundManagerTest, FiftyPositionalSoundsPlayAtOnceAndTheirIdsComeBack)
{
    ASSERT_TRUE(start());
    ZKWWiseIDMapper& ids = *ZKWWiseIDMapper::getWWiseIDMapper();
    for (int i = 0; i < 51; ++i)
    {
        mManager.play3DSound(ZKStringToken("HomeMenuActivated"), mHere, mHere);
    }
    EXPECT_EQ(kit().voiceCount(), 50u) << "the 51st finds no game object free";
    EXPECT_EQ(ids.getFreeTemporaryIDCount(), 0u);
    frames(20);
    EXPECT_EQ(ids.getFreeTemporaryIDCount(), 50u);
    // Last in, first out: the id given back last is the next one handed out.
    unsigned long const first = ids.getWWiseIDForNonEntitySound();
    ids.returnEntryToTable(first);
    EXPECT_EQ(ids.getWWiseIDForNonEntitySound(), first);
    ids.returnEntryToTable(first);
    // Entities keep one id each, from 1000 on.
    EXPECT_EQ(ids.getWWiseIDForGUID(77), 1000u);
    EXPECT_EQ(ids.getWWiseIDForGUID(78), 1001u);
    EXPECT_EQ(ids.getWWiseIDForGUID(77), 1000u);
}

TEST_F(ZKWWiseSoundManagerTest, AStartUpThatFailsHalfWayLeavesCallsThatDoNothingAndASafeShutDown)
{
    // The kit's sound engine is running already, so the engine step fails after memory and streaming
    // started: they are taken down again.
    AkInitSettings init;
    AkPlatformInitSettings platform;
    ASSERT_EQ(AK::SoundEngine::Init(&init, &platform), AK_Success);
    EXPECT_FALSE(start());
    EXPECT_TRUE(AK::SoundEngine::IsInitialized()) << "not the manager's to stop";
    AK::SoundEngine::Term();
    EXPECT_FALSE(AK::MemoryMgr::IsInitialized());
    EXPECT_EQ(AK::IAkStreamMgr::Get(), nullptr);
    // The kit's memory is taken already, so the memory step fails.
    AkMemSettings memory{50};
    ASSERT_EQ(AK::MemoryMgr::Init(&memory), AK_Success);
    EXPECT_FALSE(start());
    AK::MemoryMgr::Term();
    EXPECT_EQ(mErrors.reports, (std::vector<std::string>{"Sound: the kit's sound engine could not be started",
                                                         "Sound: the kit's memory pools could not be set up"}));
    SoundTestHearer hearer(mBus);
    int deleted = 0;
    mManager.play2DSound(ZKStringToken("Play_UI_Click"), true);
    mManager.play3DSoundAndNotify(ZKStringToken("Play_UI_Click"), mHere, mHere, new SoundTestMessage(deleted));
    mManager.muteAllSounds(true);
    frames(1);
    EXPECT_EQ(SoundKitStandInEngine(), nullptr);
    EXPECT_EQ(hearer.heard, 1) << "a waiter still hears";
    mManager.shutdown();

    // A bank list that is missing is reported by name; the manager starts without banks.
    mResources.maps.erase(u"banks.xml");
    mResources.maps[u"Config/Sound/SoundManagerConfig.xml"]->removeProperty(kCrucialSoundBanksToken);
    mErrors.reports.clear();
    EXPECT_TRUE(start());
    EXPECT_EQ(mErrors.reports, std::vector<std::string>{"Sound bank list has no banks: banks.xml"});
}

// The kit refusing its stream manager or the 2-D game object stops start-up, which takes the kit
// down again and says why; refused banks are each reported by name and start-up goes on without them.
TEST_F(ZKWWiseSoundManagerTest, EachRefusedStartUpStepIsReportedAndLeavesAManagerThatDoesNothing)
{
    struct Case
    {
        SoundKitFault fault;
        bool starts;
        std::vector<std::string> reports;
    };
    for (Case const& c :
         {Case{SoundKitFault::CreateStreamManager, false,
               {"Sound: the kit's stream manager could not be created"}},
          Case{SoundKitFault::LoadBank, true,
               {"Sound bank sound/Init could not be loaded", "Sound bank sound/UI could not be loaded"}},
          Case{SoundKitFault::RegisterGameObject, false,
               {"Sound: the 2-D game object could not be registered; the sound manager stays silent"}}})
    {
        SCOPED_TRACE(static_cast<int>(c.fault));
        mErrors.reports.clear();
        SoundKitFaults::set(c.fault, true);
        EXPECT_EQ(start(), c.starts);
        SoundKitFaults::clear();
        EXPECT_EQ(mErrors.reports, c.reports);
        EXPECT_TRUE(mManager.getBankManager().getLoadedSoundBankNames().empty());
        EXPECT_EQ(AK::MemoryMgr::IsInitialized(), c.starts);
        EXPECT_EQ(AK::IAkStreamMgr::Get() != nullptr, c.starts);
        EXPECT_EQ(SoundKitStandInEngine() != nullptr, c.starts);
        SoundTestHearer hearer(mBus);
        int deleted = 0;
        mManager.play2DSound(ZKStringToken("Play_UI_Click"), true);
        mManager.play3DSoundAndNotify(ZKStringToken("Play_UI_Click"), mHere, mHere,
                                      new SoundTestMessage(deleted));
        frames(1);
        EXPECT_EQ(hearer.heard, 1) << "a waiter still hears";
        if (c.starts)
        {
            EXPECT_EQ(kit().voiceCount(), 0u) << "no bank, nothing plays";
        }
        mManager.shutdown();
        mManager.shutdown();
    }
    EXPECT_TRUE(start()) << "the kit starts again once it stops refusing";
}

TEST_F(ZKWWiseSoundManagerTest, BanksAreHeldOnceAndTheInitBankStaysLoaded)
{
    mResources.maps[u"Config/Sound/SoundManagerConfig.xml"]->removeProperty(kCrucialSoundBanksToken);
    ASSERT_TRUE(start());
    EXPECT_TRUE(mManager.precachingDone());
    SoundTestHearer precached(mBus);
    mBus.subscribeToMessage(ZKUMsg::SoundBanksPrecached, &precached);
    ZKSoundSetManager& sets = *mManager.getSoundSetManager();
    ZKIdentifier const exhibit(ZKStringToken("Exhibit"));
    for (char const* set : {"UI", "UI", "Init"})
        sets.addSoundSetToGroup(exhibit, ZKStringToken(set));
    EXPECT_EQ(*sets.getSoundSets(exhibit), (IZKSoundManager::BankNames{"UI", "Init"}));
    EXPECT_EQ(sets.getSoundSets(ZKIdentifier(ZKStringToken("None"))), nullptr);
    sets.cacheSoundsInSoundSetGroup(exhibit);
    sets.cacheSoundsInSoundSetGroup(exhibit);
    frames(3);
    EXPECT_FALSE(mManager.precachingDone());
    EXPECT_EQ(precached.heard, 0);
    frames(1);
    EXPECT_TRUE(mManager.precachingDone());
    EXPECT_EQ(precached.heard, 1);
    EXPECT_EQ(mResources.bankLoads, 2) << "a bank asked for twice loads once";
    EXPECT_EQ(kit().eventCount(), 43u);
    // Dropping the group unloads the UI bank; the init bank stays in the kit.
    sets.removeSoundSetGroup(exhibit);
    EXPECT_EQ(sets.getSoundSets(exhibit), nullptr);
    EXPECT_TRUE(mManager.getBankManager().getLoadedSoundBankNames().empty());
    EXPECT_EQ(kit().eventCount(), 5u);
    // An unknown logical name is reported; the known ones still load.
    EXPECT_FALSE(mManager.getBankManager().loadSoundBanks({"Nope", "UI"}));
    EXPECT_EQ(mManager.getBankManager().getLoadedSoundBankNames(), (IZKSoundManager::BankNames{"UI"}));
    EXPECT_EQ(mErrors.reports, std::vector<std::string>{"Sound bank Nope is not in the bank list"});
    mBus.unsubscribeToMessage(ZKUMsg::SoundBanksPrecached, &precached);
}

// The kit holds a loaded bank in memory it takes through the game's hooks from the engine's heaps, and
// gives it back when the bank goes.
TEST_F(ZKWWiseSoundManagerTest, TheKitHoldsItsBanksInTheEnginesMemory)
{
    mResources.maps[u"Config/Sound/SoundManagerConfig.xml"]->removeProperty(kCrucialSoundBanksToken);
    ASSERT_TRUE(start());
    auto const freeBytes = [] { return static_cast<long long>(memoryManagerUse().first); };
    long long const bank = static_cast<long long>(soundTestDiscBank("UI.bnk").size());
    long long const before = freeBytes();
    ASSERT_TRUE(mManager.getBankManager().loadSoundBanks({"UI"}));
    EXPECT_GE(before - freeBytes(), bank);
    mManager.clearCacheOfSounds({"UI"});
    EXPECT_LT(before - freeBytes(), bank);
}

TEST_F(ZKWWiseSoundManagerTest, TheHomeMenuSilencesTheGameButPlaysItsOwnChimesAndStopsTheMotors)
{
    ASSERT_TRUE(start());
    SoundTestMotors motors;
    ZKSoundPlayer player(mManager, mBus, motors);
    mManager.play3DSound(ZKStringToken("Play_UI_Chime"), mHere, mHere);
    SoundKitRecorder::clear();
    mBus.dispatchMessage(ZKUBoolMessage(ZKUMsg::HomeButtonMenuActivation, true));
    EXPECT_EQ(kit().voiceCount(), 2u) << "the game's chime, paused, and the menu's";
    EXPECT_EQ(motors.stopped, (std::vector<int>{0, 1, 2, 3}));
    std::vector<std::string> const& calls = SoundKitRecorder::calls();
    for (int player = 0; player < 4; ++player)
    {
        EXPECT_NE(std::find(calls.begin(), calls.end(),
                            "motion SetPlayerVolume player " + std::to_string(player) + " volume -96.3"),
                  calls.end())
            << calls.size();
    }
    frames(20);
    EXPECT_EQ(kit().voiceCount(), 1u) << "the menu's chime ended; the paused game chime waits";
    mBus.dispatchMessage(ZKUBoolMessage(ZKUMsg::HomeButtonMenuActivation, false));
    frames(30);
    EXPECT_EQ(kit().voiceCount(), 0u) << "both resumed and ended";
    EXPECT_EQ(motors.stopped.size(), 8u);
}

// The manager renders at most once per 1/30 s of frame time, so with 33 ms frames it renders every
// other frame; the kit's output still keeps the clock's time whatever the step: N frames give N steps
// of sound, and a sound posted at frame K starts K steps in (each within one frame of samples).
TEST_F(ZKWWiseSoundManagerTest, TheOutputKeepsTheClocksTimeWhateverTheFrameStep)
{
    constexpr int kFrames = 90, kPost = 40;
    constexpr double kBlock = SoundKitMixer::kFramesPerRender;
    std::filesystem::path const wav =
        std::filesystem::temp_directory_path() / ("zoo-sound-clock-" + std::to_string(getpid()) + ".wav");
    for (unsigned int const step : {33u, 17u, 50u})
    {
        SCOPED_TRACE(step);
        OSStandInSetClockStep(step);
        mTime.delta = static_cast<float>(step) / 1000.0f;
        SoundKitStandInSetOutput(SoundKitMixer::Output::Loopback);
        ASSERT_TRUE(start());
        for (int frame = 0; frame < kFrames; ++frame)
        {
            if (frame == kPost)
                mManager.play2DSound(ZKStringToken("Play_UI_Chime"), false);
            mManager.update();
            OSStandInPump();
        }
        ASSERT_TRUE(SoundKitStandInWriteWAV(wav.c_str()));
        mManager.shutdown();
        std::ifstream in(wav, std::ios::binary);
        std::vector<u8> const bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SoundKitPCM pcm;
        ASSERT_EQ(SoundKitAudioFile::decode(bytes.data(), bytes.size(), pcm), "");
        double const samplesPerStep = step * SoundKitMixer::kRate / 1000.0;
        EXPECT_NEAR(static_cast<double>(pcm.frames()), kFrames * samplesPerStep, kBlock);
        auto const loud =
            std::find_if(pcm.samples.begin(), pcm.samples.end(), [](s16 s) { return std::abs(s) > 1000; });
        ASSERT_NE(loud, pcm.samples.end());
        double const onset = static_cast<double>(loud - pcm.samples.begin()) / pcm.channels;
        EXPECT_NEAR(onset, kPost * samplesPerStep, kBlock);
    }
    std::filesystem::remove(wav);
}

// An entity's environment is the console's prefix and its name, whose reverb the Init bank defines: the
// entity's click rings on after it ends, until the environment is turned off.
TEST_F(ZKWWiseSoundManagerTest, AnEntitysEnvironmentAddsTheBanksReverbUntilTurnedOff)
{
    SoundKitStandInSetOutput(SoundKitMixer::Output::Loopback);
    ASSERT_TRUE(start());
    unsigned int const entity = 77;
    // RMS of the two frames after the click's own: only a reverb sounds there.
    auto clickTail = [&]
    {
        mManager.play3DSound(ZKStringToken("Play_UI_Click"), entity);
        frames(4);
        std::vector<s16> const& samples = kit().mixer().rendered().samples;
        size_t const count = 2 * 2 * SoundKitMixer::kFramesPerRender;
        double sum = 0.0;
        for (size_t i = samples.size() - count; i < samples.size(); ++i)
            sum += double(samples[i]) * samples[i];
        return std::sqrt(sum / count);
    };
    EXPECT_LT(clickTail(), 5.0);
    mManager.setEnvironmentEffect(entity, ZKStringToken("Cave"), 1.0f);
    EXPECT_GT(clickTail(), 100.0);
    mManager.turnOffEnvironmentEffects(entity);
    frames(150);
    EXPECT_LT(clickTail(), 5.0);
}

TEST_F(ZKWWiseSoundManagerTest, TheFileHooksMapIdsByCodecAndShortReadsRewind)
{
    ASSERT_TRUE(start());
    ZKWWiseLowLevelIOWii io(mResources, mFiles, mManager);
    AkFileSystemFlags flags;
    AkFileDesc file;
    bool synchronous = false;
    for (auto [codec, name] : {std::pair{4u, u"sound/1234.ogg"}, std::pair{3u, u"sound/1234.xma"},
                               std::pair{0u, u"sound/1234.wav"}})
    {
        flags.uCodecID = codec;
        mResources.asked.clear();
        io.Open(1234u, AK_OpenModeRead, &flags, synchronous, file);
        ASSERT_EQ(mResources.asked.size(), 1u);
        EXPECT_EQ(mResources.asked[0], name);
    }
    mFiles.files[u"short"] = {1, 2, 3, 4};
    ASSERT_EQ(io.Open("short", AK_OpenModeRead, &flags, synchronous, file), AK_Success);
    EXPECT_TRUE(synchronous);
    EXPECT_EQ(file.iFileSize, 4);
    unsigned char buffer[8] = {};
    AkIOTransferInfo transfer{2, 8, 8};
    EXPECT_EQ(io.Read(file, AkIoHeuristics{}, buffer, transfer), AK_Success);
    EXPECT_EQ(transfer.uBufferSize, 2u);
    EXPECT_EQ(buffer[0], 3);
    EXPECT_EQ(static_cast<IZKUSynchronousFile*>(file.pCustomParam)->tell(), 0u);
    EXPECT_EQ(io.Close(file), AK_Success);
    EXPECT_EQ(io.Close(file), AK_Fail);
    EXPECT_EQ(io.Read(file, AkIoHeuristics{}, buffer, transfer), AK_Fail);
    EXPECT_EQ(io.Write(file, AkIoHeuristics{}, buffer, transfer), AK_Fail);
    EXPECT_EQ(io.Open("missing", AK_OpenModeRead, &flags, synchronous, file), AK_Fail);
    // Names are built in the I/O's own buffer: one that does not fit is refused, not spilled.
    for (auto [length, result] : {std::pair{ZKWWiseLowLevelIO::kNameCapacity - 1, AK_Success},
                                  std::pair{ZKWWiseLowLevelIO::kNameCapacity, AK_Fail}})
    {
        std::string const name(length, 'a');
        mFiles.files[std::u16string(name.begin(), name.end())] = {1};
        EXPECT_EQ(io.Open(name.c_str(), AK_OpenModeRead, &flags, synchronous, file), result) << length;
        if (result == AK_Success)
            io.Close(file);
    }
    AkDeviceDesc description;
    EXPECT_EQ(io.GetDeviceDesc(description), AK_Fail);
}

TEST(ZKSoundMgrNullTest, DeletesEveryNotifyMessageAndKeepsTheVolume)
{
    ZKUGUIDGenerator guids(0);
    ZKSoundMgrNull manager(guids);
    SoundTestFileSystem files;
    SoundTestResourceManager resources(files);
    ASSERT_TRUE(manager.startup(resources, files, nullptr));
    EXPECT_NE(manager.getSoundSetManager(), nullptr);
    int deleted = 0;
    ZKUVector3 const here;
    manager.play2DSoundAndNotify(ZKStringToken("A"), new SoundTestMessage(deleted));
    manager.play3DSoundAndNotify(1ul, here, here, new SoundTestMessage(deleted));
    manager.play3DSoundAndNotify(ZKStringToken("A"), here, here, new SoundTestMessage(deleted));
    manager.play3DSoundAndNotify(ZKStringToken("A"), here, here, nullptr);
    EXPECT_EQ(deleted, 3);
    EXPECT_TRUE(manager.precachingDone());
    manager.setGlobalVolumeLevel(2.0f);
    EXPECT_FLOAT_EQ(manager.getGlobalVolumeLevel(), 1.0f);
    manager.setListenerPosition(ZKUVector3(1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(manager.getListenerPosition().x, 0.0f);
    manager.muteMusic(true);
    EXPECT_FALSE(manager.isMusicMuted());
}

TEST(ZKSoundTimerTest, TheReportLineIsCutAtItsBuffer)
{
    ZKSoundTimer timer;
    timer.start(ZKString(std::string(2000, 'x').c_str()), true);
    std::string const line = timer.stop();
    EXPECT_EQ(line.size(), ZKSoundTimer::kLineCapacity - 1);
    timer.start("Load time for sound bank: ui.bnk", true);
    EXPECT_TRUE(timer.stop().starts_with("Load time for sound bank: ui.bnk [MS = "));
}
} // namespace
