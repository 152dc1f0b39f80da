#pragma once
#include "core/file/IZKUFileSystemDrive.h"
#include "core/string/ZKUnicodeString.h"

class IFALFileHandleSynchronous;
class IZKFileAbstractionLayer;
class IZKFileUtilities;
class IZKFilenameAccepter;
class IZKUMessageHandler;
class IZKUSynchronousFileFactory;

// A drive over a directory of one platform device. Names resolve under the root only: a name that
// starts with a separator, has a ".." part or a ":", or makes a path longer than the path buffer,
// is neither found nor opened.
class ZKADirectoryDrive : public IZKUFileSystemDrive
{
public:
    // Characters of a full path, terminator included.
    static constexpr unsigned long kPathCapacity = 256;

    // The root gets "/" separators and a final "/". Nothing is owned.
    ZKADirectoryDrive(IZKFileAbstractionLayer* layer, IZKFileUtilities* utilities,
                      IZKUSynchronousFileFactory& factory, ZKUnicodeString const& root,
                      IZKFilenameAccepter& accepter, IZKUMessageHandler& messageHandler);

    bool fileExists(ZKUnicodeString const& name) override;
    // A name the accepter refuses dispatches UncachedFileLoadedFromDisk and opens all the same.
    // Creating (access bit 4) a file whose folders are missing creates them first. The bucket is not
    // used: the factory decides where files live.
    IZKUSynchronousFile* openFile(ZKUnicodeString const& name, ZKUFileMode::eAccessMode access,
                                  ZKUFileMode::eOpenMode openMode, eAllocBucket bucket) override;
    bool isWritable() override { return true; }
    bool fileExistsWithPermutations(ZKUnicodeString& name,
                                    IZKUFileSystem::IFilenamePermutations& permutations,
                                    IZKUFileSystem::eDriveFilter filter) override;

    // The platform open flags of an access and an open mode.
    static int translateFlags(ZKUFileMode::eAccessMode access, ZKUFileMode::eOpenMode openMode);
    ZKUnicodeString const& getRoot() const { return mRoot; }

private:
    // The root followed by the name; false for a name that would leave the root or not fit.
    bool makeFullPath(ZKUnicodeString const& name, char16_t (&path)[kPathCapacity]) const;
    void validateFilename(char16_t const* path);
    bool createDirectoryRecursively(ZKUnicodeString const& path);
    void createDirectoryAndFile(char16_t const* path, int flags, IFALFileHandleSynchronous*& handle);

    IZKFileAbstractionLayer* mpLayer;
    IZKFileUtilities* mpUtilities;
    IZKUSynchronousFileFactory& mFactory;
    ZKUnicodeString mRoot;
    IZKFilenameAccepter& mAccepter;
    IZKUMessageHandler& mMessageHandler;
};
