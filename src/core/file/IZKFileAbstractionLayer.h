#pragma once
#include "core/file/FALDeviceRegistry.h"
#include "core/file/eFileError.h"

class IFALFileHandleAsynchronous;
class IFALFileHandleSynchronous;

// The lowest file interface of the engine: opens file handles on one storage device, found per
// virtual device through the registry.
class IZKFileAbstractionLayer : public FALDeviceRegistry<IZKFileAbstractionLayer>
{
public:
    virtual ~IZKFileAbstractionLayer() = default;
    virtual eFileError openSynchronousFile(char16_t const* path, int flags,
                                           IFALFileHandleSynchronous*& out) = 0;
    virtual eFileError openAsynchronousFile(char16_t const* path, int flags,
                                            IFALFileHandleAsynchronous*& out) = 0;
    virtual eFileError createDirectory(char16_t const* path) = 0;
    virtual void beginTestDriveAccessibility(char16_t const* path) = 0;
    virtual void endTestDriveAccessibility() = 0;
};
