/*
 * Forwards each file operation to the handle factory and returns its result as it is, adding no
 * checks or state of its own.
 */
#include "core/file/ZKFileAbstractionLayer.h"

#include "core/file/IFALFileHandleFactory.h"

// The factory must have been allocated with new and not be shared, since it ends here. The delete
// needs the full type included above.
ZKFileAbstractionLayer::~ZKFileAbstractionLayer()
{
    delete mpFactory;
}

eFileError ZKFileAbstractionLayer::openSynchronousFile(char16_t const* path, int flags,
                                                       IFALFileHandleSynchronous*& out)
{
    return mpFactory->createSynchronousFileHandle(path, flags, out);
}

eFileError ZKFileAbstractionLayer::openAsynchronousFile(char16_t const* path, int flags,
                                                        IFALFileHandleAsynchronous*& out)
{
    return mpFactory->createAsynchronousFileHandle(path, flags, out);
}

eFileError ZKFileAbstractionLayer::createDirectory(char16_t const* path)
{
    return mpFactory->createDirectory(path);
}

void ZKFileAbstractionLayer::beginTestDriveAccessibility(char16_t const* path)
{
    mpFactory->beginTestDriveAccessibility(path);
}

void ZKFileAbstractionLayer::endTestDriveAccessibility()
{
    mpFactory->endTestDriveAccessibility();
}
