/*
 * Declares a thin layer that hides which device is in use: callers hold the interface, and the
 * factory given at construction does the work.
 */
#pragma once
#include "core/file/IZKFileAbstractionLayer.h"

// A forward declaration is enough here because the destructor, which needs the full type, is
// defined in the source file.
class IFALFileHandleFactory;

// The file layer of one device: every operation goes unchanged to the device's handle factory.
class ZKFileAbstractionLayer : public IZKFileAbstractionLayer
{
public:
    // Takes the factory.
    explicit ZKFileAbstractionLayer(IFALFileHandleFactory* factory) : mpFactory(factory) {}
    // A copy would delete the same factory a second time.
    ZKFileAbstractionLayer(ZKFileAbstractionLayer const&) = delete;
    ZKFileAbstractionLayer& operator=(ZKFileAbstractionLayer const&) = delete;
    ~ZKFileAbstractionLayer() override;

    eFileError openSynchronousFile(char16_t const* path, int flags, IFALFileHandleSynchronous*& out) override;
    eFileError openAsynchronousFile(char16_t const* path, int flags,
                                    IFALFileHandleAsynchronous*& out) override;
    eFileError createDirectory(char16_t const* path) override;
    void beginTestDriveAccessibility(char16_t const* path) override;
    void endTestDriveAccessibility() override;

private:
    // Owned, and must not be null, as the calls go through it unchecked.
    IFALFileHandleFactory* mpFactory;
};
