/*
 * Loads sound banks by name through the kit's stream manager, with files that live in memory. The
 * test's I/O object plays two parts: as resolver it finds a name and ties the file to a device,
 * and as hook it serves that device's reads. The fixture starts the sound engine, creates the
 * manager and the device, and only then fills in a bank, which the tests load whole, cut short,
 * with failing reads, or after the device is gone. A count of open files shows whether each open
 * was matched by a close.
 */
#include "soundkit/AkStreamMgr.h"
#include "soundkit/AkSoundEngine.h"
#include "soundkit/SoundKitBank.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <thread>

namespace
{
// Files in memory behind the kit's resolver and I/O hook; remembers on which thread it was read.
class AkStreamMgrTestIO : public AK::StreamMgr::IAkFileLocationResolver,
                          public AK::StreamMgr::IAkLowLevelIOHook
{
public:
    // Open hands out the address of an entry's bytes. A std::map leaves its entries in place when
    // others are added, but an entry must not be erased while its file is open.
    std::map<std::string, std::vector<u8>> files;
    AkDeviceID device = AK_INVALID_DEVICE_ID;
    std::thread::id readThread;
    int open = 0;
    bool failReads = false;

    AKRESULT Open(char const* name, AkOpenMode, AkFileSystemFlags*, bool& synchronous,
                  AkFileDesc& file) override
    {
        auto found = files.find(name);
        if (found == files.end())
            return AK_Fail;
        // Tells the kit that the file is ready on return and needs no later opening.
        synchronous = true;
        file.iFileSize = s64(found->second.size());
        file.pCustomParam = &found->second;
        file.deviceID = device;
        ++open;
        return AK_Success;
    }
    AKRESULT Open(AkFileID, AkOpenMode, AkFileSystemFlags*, bool&, AkFileDesc&) override { return AK_Fail; }
    AKRESULT Read(AkFileDesc& file, AkIoHeuristics const&, void* buffer, AkIOTransferInfo& transfer) override
    {
        readThread = std::this_thread::get_id();
        auto const& bytes = *static_cast<std::vector<u8>*>(file.pCustomParam);
        // A read is served whole or not at all: in a file of 1000 bytes, 500 bytes from position
        // 600 are refused.
        if (failReads || transfer.uFilePosition + transfer.uRequestedSize > bytes.size())
            return AK_Fail;
        std::memcpy(buffer, bytes.data() + transfer.uFilePosition, transfer.uRequestedSize);
        return AK_Success;
    }
    AKRESULT Write(AkFileDesc&, AkIoHeuristics const&, void*, AkIOTransferInfo&) override { return AK_Fail; }
    AKRESULT Close(AkFileDesc&) override
    {
        --open;
        return AK_Success;
    }
    u32 GetBlockSize(AkFileDesc&) override { return 2048; }
};

class AkStreamMgrTest : public testing::Test
{
protected:
    AkStreamMgrTest()
    {
        SoundKitStandInSetOutput(SoundKitMixer::Output::None);
        AkInitSettings settings;
        AkPlatformInitSettings platform;
        EXPECT_EQ(AK::SoundEngine::Init(&settings, &platform), AK_Success);
        AkStreamMgrSettings streamSettings;
        AK::StreamMgr::GetDefaultSettings(streamSettings);
        EXPECT_NE(AK::StreamMgr::Create(streamSettings), nullptr);
        AK::StreamMgr::SetFileLocationResolver(&mIO);
        AkDeviceSettings device;
        AK::StreamMgr::GetDefaultDeviceSettings(device);
        // Open copies this id into each file it describes, so it has to be set before the first
        // bank is loaded.
        mIO.device = AK::StreamMgr::CreateDevice(device, &mIO);
        EXPECT_NE(mIO.device, AK_INVALID_DEVICE_ID);

        SoundKitBank bank;
        bank.id = 12;
        SoundKitClip clip{1, 0.0f, {}, {}};
        // Long enough to take several reads.
        EXPECT_EQ(
            SoundKitAudioFile::encodeWAV(SoundKitPCM{48000, 1, std::vector<s16>(100000, 1000)}, clip.file),
            "");
        bank.clips.push_back(clip);
        bank.events.push_back({5, {{SoundKitActionKind::Play, 1, 0, 0}}});
        mIO.files["UI.bnk"] = bank.write();
    }
    ~AkStreamMgrTest() override
    {
        // The manager goes before the engine, the reverse of the setup. mIO is a member and
        // outlives both calls, so the hook stays valid until the end.
        AK::IAkStreamMgr::Get()->Destroy();
        AK::SoundEngine::Term();
        SoundKitStandInSetOutput(SoundKitMixer::Output::Device);
    }

    AkStreamMgrTestIO mIO;
};
} // namespace

TEST_F(AkStreamMgrTest, BanksAreReadByNameThroughTheHookOnTheKitsThread)
{
    AkBankID id = 0;
    ASSERT_EQ(AK::SoundEngine::LoadBank(L"UI.bnk", AK_DEFAULT_POOL_ID, id), AK_Success);
    EXPECT_EQ(id, 12u);
    EXPECT_NE(mIO.readThread, std::this_thread::get_id());
    EXPECT_EQ(mIO.open, 0);
    ASSERT_EQ(AK::SoundEngine::RegisterGameObj(2), AK_Success);
    EXPECT_NE(AK::SoundEngine::PostEvent(5u, 2), AK_INVALID_PLAYING_ID);
    EXPECT_EQ(AK::StreamMgr::GetFileLocationResolver(), &mIO);
}

TEST_F(AkStreamMgrTest, UnreadableBanksAreRefusedAndEveryOpenedFileIsClosed)
{
    AkBankID id = 0;
    EXPECT_EQ(AK::SoundEngine::LoadBank(L"Missing.bnk", AK_DEFAULT_POOL_ID, id), AK_Fail);
    mIO.files["Cut.bnk"] = mIO.files["UI.bnk"];
    // The file still opens, but it ends long before the clip's data does.
    mIO.files["Cut.bnk"].resize(1000);
    EXPECT_EQ(AK::SoundEngine::LoadBank(L"Cut.bnk", AK_DEFAULT_POOL_ID, id), AK_Fail);
    mIO.failReads = true;
    EXPECT_EQ(AK::SoundEngine::LoadBank(L"UI.bnk", AK_DEFAULT_POOL_ID, id), AK_Fail);
    // Reads work again, so the next refusal can be put down to the destroyed device.
    mIO.failReads = false;
    EXPECT_EQ(AK::StreamMgr::DestroyDevice(mIO.device), AK_Success);
    EXPECT_EQ(AK::SoundEngine::LoadBank(L"UI.bnk", AK_DEFAULT_POOL_ID, id), AK_Fail);
    EXPECT_EQ(mIO.open, 0);
    // The id has lost its meaning with the first call, and a second one must report that.
    EXPECT_EQ(AK::StreamMgr::DestroyDevice(mIO.device), AK_Fail);
}
