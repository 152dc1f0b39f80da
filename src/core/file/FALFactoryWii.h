#pragma once
#include "core/file/IFALFactory.h"

// The console's two storage devices: index 0 the optical disc, index 1 the flash storage. Objects
// come from the file layer's bucket, null when it is exhausted.
class FALFactoryWii : public IFALFactory
{
public:
    static constexpr int kDiscIndex = 0;
    static constexpr int kFlashIndex = 1;

    IZKFileAbstractionLayer* createFileAbstractionLayer(IFALFileHandleFactory* factory) const override;
    IFALFileHandleFactory* createFileHandleFactory(int index) const override;
    IZKFileUtilities* createFileUtilities(int index) const override;
    // Disc searches, whatever the device.
    IFALFindMethods* createFindMethods() const override;
};
