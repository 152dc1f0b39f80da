#pragma once
#include "core/file/IZKUFileSystem.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKUSynchronousFileFactory;

// The engine file system: mounted drives asked from the last mounted to the first. It deletes the
// drives still mounted when it goes.
class ZKAFileSystem : public IZKUFileSystem
{
public:
    explicit ZKAFileSystem(IZKUSynchronousFileFactory& factory) : mFactory(factory) {}
    ~ZKAFileSystem() override;
    ZKAFileSystem(ZKAFileSystem const&) = delete;
    ZKAFileSystem& operator=(ZKAFileSystem const&) = delete;

    // With access mode bit 4 (create) the first drive asked opens the file, whether it has it or
    // not; otherwise the first drive that has it.
    IZKUSynchronousFile* openFile(ZKUnicodeString const& name, ZKUFileMode::eAccessMode access,
                                  ZKUFileMode::eOpenMode openMode, eAllocBucket bucket) override;
    void closeFile(IZKUSynchronousFile* file) override;
    bool fileExists(ZKUnicodeString const& name) override;
    IZKUSynchronousFile* createFile(ZKUnicodeString const& name, ZKUFileMode::eOpenMode openMode,
                                    eAllocBucket bucket) override;
    void mountDrive(IZKUFileSystemDrive* drive) override;
    void mountDriveLowestPriority(IZKUFileSystemDrive* drive) override;
    void dismountDrive(IZKUFileSystemDrive* drive) override;
    bool fileExistsWithPermutations(ZKUnicodeString& name, IFilenamePermutations& permutations,
                                    eDriveFilter filter) override;

private:
    IZKUSynchronousFile* nullFile();

    // The last element is asked first.
    std::vector<IZKUFileSystemDrive*, ZKAllocator<IZKUFileSystemDrive*, kAllocBucketLoading>> mDrives;
    IZKUSynchronousFileFactory& mFactory;
};
