/*
 * Keeps a list of drives and sends each request to them by priority, the back of the list being
 * asked first. Opening and permutation searches walk it in reverse and stop at the first drive
 * that answers, so a file on a later mounted drive hides one of the same name below it. The list
 * owns its drives while they are mounted, and the factory makes and destroys the files.
 */
#include "core/file/ZKAFileSystem.h"

#include "core/file/IZKUFileSystemDrive.h"
#include "core/file/IZKUSynchronousFileFactory.h"

#include <algorithm>

ZKAFileSystem::~ZKAFileSystem()
{
    for (IZKUFileSystemDrive* drive : mDrives)
    {
        delete drive;
    }
}

IZKUSynchronousFile* ZKAFileSystem::nullFile()
{
    return mFactory.createZKUSynchronousFile(nullptr);
}

IZKUSynchronousFile* ZKAFileSystem::openFile(ZKUnicodeString const& name, ZKUFileMode::eAccessMode access,
                                             ZKUFileMode::eOpenMode openMode, eAllocBucket bucket)
{
    bool const creating = (access & ZKUFileMode::kAccessCreate) != 0;
    for (auto it = mDrives.rbegin(); it != mDrives.rend(); ++it)
    {
        IZKUFileSystemDrive* drive = *it;
        // When creating, the existence test is skipped and the loop ends at its first drive.
        if (creating || drive->fileExists(name))
        {
            return drive->openFile(name, access, openMode, bucket);
        }
    }
    return nullFile();
}

void ZKAFileSystem::closeFile(IZKUSynchronousFile* file)
{
    mFactory.destroyZKUSynchronousFile(file);
}

bool ZKAFileSystem::fileExists(ZKUnicodeString const& name)
{
    // Order does not matter here, as only a yes or no is returned.
    return std::ranges::any_of(mDrives, [&](IZKUFileSystemDrive* drive) { return drive->fileExists(name); });
}

IZKUSynchronousFile* ZKAFileSystem::createFile(ZKUnicodeString const& name, ZKUFileMode::eOpenMode openMode,
                                               eAllocBucket bucket)
{
    // Unlike openFile with the create bit, this passes over drives that are not writable.
    for (auto it = mDrives.rbegin(); it != mDrives.rend(); ++it)
    {
        IZKUFileSystemDrive* drive = *it;
        if (drive->isWritable())
        {
            return drive->openFile(name, ZKUFileMode::kAccessCreate, openMode, bucket);
        }
    }
    return nullFile();
}

// Takes ownership until dismountDrive. A drive must be non-null and mounted only once, because the
// destructor deletes each entry.
void ZKAFileSystem::mountDrive(IZKUFileSystemDrive* drive)
{
    mDrives.push_back(drive);
}

void ZKAFileSystem::mountDriveLowestPriority(IZKUFileSystemDrive* drive)
{
    mDrives.insert(mDrives.begin(), drive);
}

// Removes the drive without deleting it, so the caller owns it again. A drive that is not mounted
// is ignored.
void ZKAFileSystem::dismountDrive(IZKUFileSystemDrive* drive)
{
    auto const found = std::ranges::find(mDrives, drive);
    if (found != mDrives.end())
    {
        mDrives.erase(found);
    }
}

bool ZKAFileSystem::fileExistsWithPermutations(ZKUnicodeString& name, IFilenamePermutations& permutations,
                                               eDriveFilter filter)
{
    for (auto it = mDrives.rbegin(); it != mDrives.rend(); ++it)
    {
        IZKUFileSystemDrive* drive = *it;
        if (drive->fileExistsWithPermutations(name, permutations, filter))
        {
            return true;
        }
    }
    return false;
}
