/*
 * Creates the console's file-layer objects, choosing the disc or flash class by physical index. A
 * handle factory made here can be passed on to createFileAbstractionLayer, which takes it over.
 * The find methods take no index.
 */
#include "core/file/FALFactoryWii.h"

#include "core/file/FALFileHandleFactoryWii.h"
#include "core/file/FALFindMethodsWii.h"
#include "core/file/FALHardDriveFileHandleFactoryWii.h"
#include "core/file/ZKFileAbstractionLayer.h"
#include "core/file/ZKFileUtilitiesWii.h"
#include "core/file/ZKFileUtilitiesWiiHardDrive.h"
#include "core/memory/ZKMemoryOperators.h"

IZKFileAbstractionLayer* FALFactoryWii::createFileAbstractionLayer(IFALFileHandleFactory* factory) const
{
    IZKFileAbstractionLayer* layer = new (kAllocBucketFileLayer) ZKFileAbstractionLayer(factory);
    if (layer == nullptr)
    {
        // The caller has already given the factory up, so it is deleted when there is no layer to
        // take it.
        delete factory;
    }
    return layer;
}

IFALFileHandleFactory* FALFactoryWii::createFileHandleFactory(int index) const
{
    switch (index)
    {
    case kDiscIndex:
        // 0 is the one drive the disc factory serves; with another number it refuses its opens.
        return new (kAllocBucketFileLayer) FALFileHandleFactoryWii(0);
    case kFlashIndex:
        // Constructing this factory already tries to initialise the storage library.
        return new (kAllocBucketFileLayer) FALHardDriveFileHandleFactoryWii;
    default:
        return nullptr;
    }
}

IZKFileUtilities* FALFactoryWii::createFileUtilities(int index) const
{
    switch (index)
    {
    case kDiscIndex:
        return new (kAllocBucketFileLayer) ZKFileUtilitiesWii;
    case kFlashIndex:
        return new (kAllocBucketFileLayer) ZKFileUtilitiesWiiHardDrive;
    default:
        return nullptr;
    }
}

IFALFindMethods* FALFactoryWii::createFindMethods() const
{
    return new (kAllocBucketFileLayer) FALFindMethodsWii;
}
