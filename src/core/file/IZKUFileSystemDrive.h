#pragma once
#include "core/file/IZKUFileSystem.h"
#include "core/string/ZKUnicodeString.h"

// One source of files mounted in the engine file system: a directory or a package.
class IZKUFileSystemDrive
{
public:
    virtual ~IZKUFileSystemDrive() = default;
    virtual bool fileExists(ZKUnicodeString const& name) = 0;
    // The null file (isValid false) when the drive cannot open the name; the file system closes
    // what this returns.
    virtual IZKUSynchronousFile* openFile(ZKUnicodeString const& name, ZKUFileMode::eAccessMode access,
                                          ZKUFileMode::eOpenMode openMode, eAllocBucket bucket) = 0;
    virtual bool isWritable() = 0;
    // A drive of a kind the filter leaves out answers false; on success name holds the variant.
    virtual bool fileExistsWithPermutations(ZKUnicodeString& name,
                                            IZKUFileSystem::IFilenamePermutations& permutations,
                                            IZKUFileSystem::eDriveFilter filter) = 0;

protected:
    // The first variant of name that exists on this drive, written into name.
    bool findFirstExistingPermutation(ZKUnicodeString& name,
                                      IZKUFileSystem::IFilenamePermutations& permutations)
    {
        ZKUnicodeString candidate;
        for (permutations.begin(); !permutations.done(); permutations.next())
        {
            permutations.apply(name, candidate);
            if (fileExists(candidate))
            {
                name = candidate;
                return true;
            }
        }
        return false;
    }
};
