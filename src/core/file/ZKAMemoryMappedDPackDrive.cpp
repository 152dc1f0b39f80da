/*
 * Serves files out of one package held by a reader. The constructor starts the load, and
 * mountDrive must then be polled until the package has arrived and the drive has put itself on the
 * file system. After that, opening a member extracts it into a new memory file. Resources can also
 * be loaded in bulk, by calling setupResourceLoading once and then loadNextResources until it
 * returns false; both work on the reader's cursor.
 */
#include "core/file/ZKAMemoryMappedDPackDrive.h"

#include "core/file/FALPath.h"
#include "core/file/IZKUFileFromMem.h"
#include "core/file/IZKUSynchronousFileFactory.h"
#include "core/file/ZKUResourceKey.h"
#include "core/file/ZKUResourceTypeMapper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKUnicodeString.h"
#include "resource/IZKUResourceManager.h"

namespace
{
constexpr eAllocBucket kReaderBucket = static_cast<eAllocBucket>(70);
} // namespace

ZKAMemoryMappedDPackDrive::ZKAMemoryMappedDPackDrive(IZKFileAbstractionLayer* layer,
                                                     IZKUSynchronousFileFactory& factory,
                                                     ZKUnicodeString const& path, bool lowestPriority)
    : mFactory(factory), mpReader(new (kReaderBucket) QVPackageFileReader(layer)),
      mLowestPriority(lowestPriority)
{
    startAsynchronousFileLoad(path);
}

ZKAMemoryMappedDPackDrive::~ZKAMemoryMappedDPackDrive()
{
    delete mpReader;
}

void ZKAMemoryMappedDPackDrive::startAsynchronousFileLoad(ZKUnicodeString const& path)
{
    // A missing reader or a refused load fails at once, so mountDrive can use mpReader unchecked
    // while the state is loading.
    mState = kStateLoading;
    if (mpReader == nullptr || !mpReader->LoadFromFAL(path.c_str()))
    {
        mState = kStateFailed;
    }
}

// Acts only in the loading state, so polling again after success does not mount the drive twice.
// Once mounted, the drive belongs to the file system, which deletes it unless it is dismounted
// first; a failed drive stays with its creator.
ZKAMemoryMappedDPackDrive::eState ZKAMemoryMappedDPackDrive::mountDrive(IZKUFileSystem& fileSystem)
{
    if (mState != kStateLoading)
    {
        return mState;
    }
    int const loaded = mpReader->IsLoaded();
    if (loaded == 1 && mpReader->LoadDirectories())
    {
        if (mLowestPriority)
        {
            fileSystem.mountDriveLowestPriority(this);
        }
        else
        {
            fileSystem.mountDrive(this);
        }
        mState = kStateMounted;
    }
    else if (loaded != 2)
    {
        mState = kStateFailed;
    }
    return mState;
}

bool ZKAMemoryMappedDPackDrive::fileExists(ZKUnicodeString const& name)
{
    FALPath path;
    return mpReader != nullptr && path.set(name.c_str()) && mpReader->FileExists(path.c_str());
}

bool ZKAMemoryMappedDPackDrive::fileExistsWithPermutations(ZKUnicodeString& name,
                                                           IZKUFileSystem::IFilenamePermutations&,
                                                           IZKUFileSystem::eDriveFilter filter)
{
    // Package drives drop out when only directories are wanted, the mirror of the directory
    // drive's package filter.
    return filter != IZKUFileSystem::kDriveFilterDirectories && fileExists(name);
}

IZKUSynchronousFile* ZKAMemoryMappedDPackDrive::openFile(ZKUnicodeString const& name,
                                                         ZKUFileMode::eAccessMode access,
                                                         ZKUFileMode::eOpenMode openMode, eAllocBucket bucket)
{
    FALPath path;
    unsigned int const size =
        mpReader != nullptr && path.set(name.c_str()) ? mpReader->GetDecompressedFileSize(path.c_str()) : 0;
    // Size 0 stands for no reader, an unusable path, and a missing or empty member alike. Past
    // this point mpReader is known to be non-null.
    if (size == 0)
    {
        return mFactory.createZKUSynchronousFile(nullptr);
    }
    // The buffer is sized for the decompressed member, so the reader can extract straight into it.
    IZKUFileFromMem* file = mFactory.createZKUFileFromMem(size, bucket, 1);
    if (file != nullptr &&
        mpReader->GetFileFromFAL(name.c_str(), access, openMode, file->getBuffer(), file->size()))
    {
        return file;
    }
    if (file != nullptr)
    {
        // A partly filled file must go back to the factory that made it, not reach the caller.
        mFactory.destroyZKUFileFromMem(file);
    }
    return mFactory.createZKUSynchronousFile(nullptr);
}

void ZKAMemoryMappedDPackDrive::setupResourceLoading()
{
    if (mpReader != nullptr)
    {
        mpReader->SetupFileLoading();
    }
}

bool ZKAMemoryMappedDPackDrive::loadNextResources(IZKUResourceManager const& manager, IZKUSKUManager const*,
                                                  ResourceMap& resources)
{
    ZKStaticString<256> path;
    if (mpReader == nullptr || !mpReader->GetCurrentFileName(path))
    {
        return false;
    }
    // Lower-casing comes before both the resource name and the key are built, so lookups must use
    // lower-case paths.
    path.toLower();
    ZKUnicodeString widePath;
    widePath.convert(path.c_str());
    ZKUResourceName const name(widePath);
    // The list is a member reused between calls; without clearing, types of the previous member
    // would be loaded for this one.
    mTypeNames.clear();
    mpReader->GetCurrentFileResourceTypes(mTypeNames);
    for (ZKString const& typeName : mTypeNames)
    {
        ZKUResourceType const type = ZKUResourceTypeMapper::getResourceTypeEnum(typeName.c_str());
        // Passing this drive ties the load to it, while null leaves the search to the whole file
        // system. A type that fails to load is skipped and the others still go in.
        ZKURefCountedConstPtr<IZKUResource> resource =
            manager.load(name, true, type, mLowestPriority ? nullptr : this);
        if (resource)
        {
            resources.insert(ZKUResourceKey(widePath, type), resource);
        }
    }
    // The cursor moves on even if nothing loaded, so a bad member cannot stall the caller's loop.
    mpReader->MoveToNextFile();
    return mpReader->HasMoreFiles();
}
