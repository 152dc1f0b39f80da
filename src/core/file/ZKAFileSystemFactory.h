#pragma once
#include "core/file/ZKUSynchronousFileFactory.h"

class IZKFilenameAccepter;
class IZKUFileSystem;
class IZKUMessageHandler;

// Builds the engine file system with one directory drive on the disc's "data/" folder, and serves
// as the synchronous-file factory of the file system and its drives.
class ZKAFileSystemFactory : public ZKUSynchronousFileFactory
{
public:
    explicit ZKAFileSystemFactory(IZKUMessageHandler& messageHandler);
    ~ZKAFileSystemFactory() override;
    ZKAFileSystemFactory(ZKAFileSystemFactory const&) = delete;
    ZKAFileSystemFactory& operator=(ZKAFileSystemFactory const&) = delete;

    // Null when there is no memory for the file system or its drive.
    IZKUFileSystem* create();
    // Deletes the file system with the drives it still holds.
    void destroy(IZKUFileSystem* fileSystem);

private:
    IZKFilenameAccepter* mpAccepter;
    IZKUMessageHandler& mMessageHandler;
};
