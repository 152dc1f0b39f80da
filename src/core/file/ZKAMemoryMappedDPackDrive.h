#pragma once
#include "core/file/IZKUFileSystemDrive.h"
#include "core/file/QVPackageFileReader.h"
#include "core/file/ZKUResourceKeyMap.h"
#include "core/math/ZKURefCountedPtr.h"

class IZKFileAbstractionLayer;
class IZKUResource;
class IZKUResourceManager;
class IZKUSKUManager;
class IZKUSynchronousFileFactory;

// A drive serving the members of one package, which it reads whole from the disc in the
// background. It is mounted only once the package has arrived and its directories check out; a
// package that cannot be read or is damaged leaves the drive failed, and it is never mounted.
class ZKAMemoryMappedDPackDrive : public IZKUFileSystemDrive
{
public:
    enum eState
    {
        kStateFailed = 0,
        kStateMounted = 1,
        kStateLoading = 2,
    };

    using ResourceMap = ZKUResourceKeyMap<ZKURefCountedConstPtr<IZKUResource>, kAllocBucketGeneral>;

    // Starts reading the package through the layer. With lowestPriority the drive is mounted to be
    // asked last, and the members it loads are looked for through the whole file system.
    ZKAMemoryMappedDPackDrive(IZKFileAbstractionLayer* layer, IZKUSynchronousFileFactory& factory,
                              ZKUnicodeString const& path, bool lowestPriority);
    ~ZKAMemoryMappedDPackDrive() override;
    ZKAMemoryMappedDPackDrive(ZKAMemoryMappedDPackDrive const&) = delete;
    ZKAMemoryMappedDPackDrive& operator=(ZKAMemoryMappedDPackDrive const&) = delete;

    // Polled until it answers mounted or failed: once the package has arrived its directories are
    // read and the drive mounts itself on the file system.
    eState mountDrive(IZKUFileSystem& fileSystem);

    bool fileExists(ZKUnicodeString const& name) override;
    // A fresh memory file holding the extracted member; the null file for a member that is missing,
    // empty or damaged, or for any access but reading.
    IZKUSynchronousFile* openFile(ZKUnicodeString const& name, ZKUFileMode::eAccessMode access,
                                  ZKUFileMode::eOpenMode openMode, eAllocBucket bucket) override;
    bool isWritable() override { return false; }
    // Names are taken as they are: packages hold no variants.
    bool fileExistsWithPermutations(ZKUnicodeString& name,
                                    IZKUFileSystem::IFilenamePermutations& permutations,
                                    IZKUFileSystem::eDriveFilter filter) override;

    // Starts the member-by-member loading at the first member.
    void setupResourceLoading();
    // Loads the member at the cursor once per type it is tagged with, adding each resource under its
    // lower-cased path and type unless resources already holds that key; true while members remain.
    // The SKU manager is not used.
    bool loadNextResources(IZKUResourceManager const& manager, IZKUSKUManager const* skuManager,
                           ResourceMap& resources);

    QVPackageFileReader const* getReader() const { return mpReader; }

private:
    void startAsynchronousFileLoad(ZKUnicodeString const& path);

    IZKUSynchronousFileFactory& mFactory;
    eState mState = kStateLoading;
    QVPackageFileReader* mpReader = nullptr;
    QVPackageFileReader::TypeNames mTypeNames;
    bool mLowestPriority;
};
