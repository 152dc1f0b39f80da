// The kit reads banks on threads of its own through the low-level I/O hook and the engine's file
// system while the game's main thread loads its own files through the same file system. Under the
// tsan preset (README) ThreadSanitizer checks that the two never race: the hook, the file system, the
// file objects and the memory manager they allocate from.
#include "sound/SoundTestSupport.h"

#include "core/file/IZKUFileSystemDrive.h"
#include "core/file/ZKAFileSystem.h"
#include "core/file/ZKUSynchronousFileFactory.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/message/ZKUMessageManager.h"
#include "sound/kit/ZKWWiseLowLevelIOWii.h"
#include "sound/kit/ZKWWiseSoundManagerWii.h"
#include "soundkit/AkSoundEngine.h"
#include "soundkit/AkStreamMgr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Files held in memory, as a package's are; once mounted the drive changes no state of its own, so
// whatever races is the engine's.
class SoundThreadTestDrive : public IZKUFileSystemDrive
{
public:
    explicit SoundThreadTestDrive(IZKUSynchronousFileFactory& factory) : mFactory(factory) {}

    bool fileExists(ZKUnicodeString const& name) override { return files.contains(key(name)); }
    IZKUSynchronousFile* openFile(ZKUnicodeString const& name, ZKUFileMode::eAccessMode,
                                  ZKUFileMode::eOpenMode, eAllocBucket bucket) override
    {
        std::vector<unsigned char> const& bytes = files.at(key(name));
        IZKUFileFromMem* const file =
            mFactory.createZKUFileFromMem(static_cast<unsigned int>(bytes.size()), bucket, 32);
        file->write(bytes.data(), static_cast<unsigned int>(bytes.size()));
        file->seek(0, IZKUSynchronousFile::kSeekStart);
        return file;
    }
    bool isWritable() override { return false; }
    bool fileExistsWithPermutations(ZKUnicodeString&, IZKUFileSystem::IFilenamePermutations&,
                                    IZKUFileSystem::eDriveFilter) override
    {
        return false;
    }

    std::map<std::u16string, std::vector<unsigned char>> files;

private:
    static std::u16string key(ZKUnicodeString const& name)
    {
        return std::u16string(name.c_str(), name.length());
    }
    IZKUSynchronousFileFactory& mFactory;
};

class SoundThreadTestTime : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    float getFrameDeltaInSeconds() const override { return 1.0f / 30.0f; }
    void update() override {}
};

TEST(ZKWWiseLowLevelIOThreadTest, BanksLoadOnTheKitsThreadsWhileTheMainThreadLoadsItsFiles)
{
    ZKUSynchronousFileFactory factory;
    ZKAFileSystem fileSystem(factory);
    auto* const drive = new SoundThreadTestDrive(factory);
    drive->files[u"disc/init.bnk"] = soundTestDiscBank("Init.bnk");
    drive->files[u"disc/ui.bnk"] = soundTestDiscBank("UI.bnk");
    drive->files[u"Config/Game.xml"] = std::vector<unsigned char>(20000, 'x');
    fileSystem.mountDrive(drive);

    // The kit's streaming over the console's hook, which reads through the engine's file system.
    ZKUMessageManager bus;
    SoundTestFileSystem unused;
    SoundTestResourceManager resources(unused);
    ZKUGUIDGenerator guids(0);
    SoundThreadTestTime time;
    ZKWWiseSoundManagerWii manager(bus, guids, resources, time);
    ZKWWiseLowLevelIOWii io(resources, fileSystem, manager);
    AkStreamMgrSettings streamSettings;
    ASSERT_NE(AK::StreamMgr::Create(streamSettings), nullptr);
    AK::StreamMgr::SetFileLocationResolver(&io);
    AkDeviceSettings device;
    ASSERT_EQ(io.SetDevice(device), AK_Success);
    SoundKitStandInSetOutput(SoundKitMixer::Output::None);
    AkInitSettings init;
    AkPlatformInitSettings platform;
    ASSERT_EQ(AK::SoundEngine::Init(&init, &platform), AK_Success);

    // A thread of the kit loads and unloads the banks by name, each read on the kit's I/O thread.
    constexpr int kRounds = 20;
    std::atomic<int> banksLoaded{0};
    std::thread kit(
        [&]
        {
            for (int round = 0; round < kRounds; ++round)
            {
                for (wchar_t const* name : {L"disc/init.bnk", L"disc/ui.bnk"})
                {
                    AkBankID id = 0;
                    if (AK::SoundEngine::LoadBank(name, AK_DEFAULT_POOL_ID, id) == AK_Success)
                    {
                        banksLoaded.fetch_add(1);
                        AK::SoundEngine::UnloadBank(id);
                    }
                }
            }
        });
    // Meanwhile the main thread loads its own file again and again, as the resource manager does.
    int filesRead = 0;
    for (int round = 0; round < 10 * kRounds; ++round)
    {
        IZKUSynchronousFile* const file =
            fileSystem.openFile(ZKUnicodeString(u"Config/Game.xml"), ZKUFileMode::kAccessRead,
                                ZKUFileMode::kOpenBinary, kAllocBucketGeneral);
        std::vector<unsigned char> bytes(file->size());
        filesRead +=
            file->read(bytes.data(), static_cast<unsigned int>(bytes.size())) == bytes.size() ? 1 : 0;
        fileSystem.closeFile(file);
    }
    kit.join();
    EXPECT_EQ(banksLoaded.load(), 2 * kRounds);
    EXPECT_EQ(filesRead, 10 * kRounds);

    AK::SoundEngine::Term();
    io.Term();
    AK::IAkStreamMgr::Get()->Destroy();
}
} // namespace
