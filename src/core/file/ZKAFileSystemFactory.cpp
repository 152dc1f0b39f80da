/*
 * Assembles a file system whose one starting drive reads the "data/" folder of the data device.
 * The file system and its drive keep references to this factory, and the drive also to its
 * accepter, so the factory must outlive each file system it creates.
 */
#include "core/file/ZKAFileSystemFactory.h"

#include "core/file/IZKFileAbstractionLayer.h"
#include "core/file/IZKFileUtilities.h"
#include "core/file/IZKFilenameAccepterNull.h"
#include "core/file/ZKADirectoryDrive.h"
#include "core/file/ZKAFileSystem.h"
#include "core/memory/ZKMemoryOperators.h"

ZKAFileSystemFactory::ZKAFileSystemFactory(IZKUMessageHandler& messageHandler)
    : mpAccepter(new (kAllocBucketGeneral) IZKFilenameAccepterNull()), mMessageHandler(messageHandler)
{
}

ZKAFileSystemFactory::~ZKAFileSystemFactory()
{
    delete mpAccepter;
}

IZKUFileSystem* ZKAFileSystemFactory::create()
{
    auto* fileSystem = new (kAllocBucketGeneral) ZKAFileSystem(*this);
    // The accepter is checked here because the drive below takes it by reference.
    if (fileSystem == nullptr || mpAccepter == nullptr)
    {
        delete fileSystem;
        return nullptr;
    }
    auto* drive = new (kAllocBucketGeneral) ZKADirectoryDrive(
        IZKFileAbstractionLayer::getInstance(kVirtualDeviceData),
        IZKFileUtilities::getInstance(kVirtualDeviceData), *this, u"data/", *mpAccepter, mMessageHandler);
    if (drive == nullptr)
    {
        delete fileSystem;
        return nullptr;
    }
    // From here the file system owns the drive.
    fileSystem->mountDrive(drive);
    return fileSystem;
}

void ZKAFileSystemFactory::destroy(IZKUFileSystem* fileSystem)
{
    delete fileSystem;
}
