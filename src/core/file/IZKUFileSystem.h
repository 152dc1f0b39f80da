#pragma once
#include "core/file/ZKUFileMode.h"
#include "core/memory/eAllocBucket.h"

class IZKUFileSystemDrive;
class IZKUSynchronousFile;
class ZKUnicodeString;

// How the engine opens files by name, through its mounted drives asked in priority order.
class IZKUFileSystem
{
public:
    // Which drives answer a search with permutations.
    enum eDriveFilter
    {
        kDriveFilterAll = 0,
        kDriveFilterDirectories = 1,
        kDriveFilterPackages = 2,
    };

    // The variants of a name to try in turn (the resource manager's SKU variants).
    class IFilenamePermutations
    {
    public:
        virtual ~IFilenamePermutations() = default;
        virtual void begin() = 0;
        virtual void next() = 0;
        // The current variant of name.
        virtual void apply(ZKUnicodeString const& name, ZKUnicodeString& candidate) = 0;
        virtual bool done() = 0;
    };

    virtual ~IZKUFileSystem() = default;
    // The null file (isValid false) when no drive can open the name. Every file it returns goes
    // back through closeFile.
    virtual IZKUSynchronousFile* openFile(ZKUnicodeString const& name, ZKUFileMode::eAccessMode access,
                                          ZKUFileMode::eOpenMode openMode, eAllocBucket bucket) = 0;
    virtual void closeFile(IZKUSynchronousFile* file) = 0;
    virtual bool fileExists(ZKUnicodeString const& name) = 0;
    // Created on the first writable drive; the null file when there is none.
    virtual IZKUSynchronousFile* createFile(ZKUnicodeString const& name, ZKUFileMode::eOpenMode openMode,
                                            eAllocBucket bucket) = 0;
    // The drive becomes the first asked.
    virtual void mountDrive(IZKUFileSystemDrive* drive) = 0;
    // The drive becomes the last asked.
    virtual void mountDriveLowestPriority(IZKUFileSystemDrive* drive) = 0;
    // Removes the drive without deleting it.
    virtual void dismountDrive(IZKUFileSystemDrive* drive) = 0;
    // On success name holds the variant found.
    virtual bool fileExistsWithPermutations(ZKUnicodeString& name, IFilenamePermutations& permutations,
                                            eDriveFilter filter) = 0;
};
