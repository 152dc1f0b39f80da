/*
 * Fills three per-device registries from objects made by a platform factory, and empties them
 * again on destruction. The device mapper is created first because it gives both the number of
 * devices and the slots' mapping. It is kept as a member, since the destructor needs it to address
 * the same slots.
 */
#include "resource/ZKServiceProvider.h"

#include "core/file/IFALFactory.h"
#include "core/file/IFALFindMethods.h"
#include "core/file/IZKFileAbstractionLayer.h"
#include "core/file/IZKFileUtilities.h"
#include "resource/IZKFactoryFactory.h"

ZKServiceProvider::ZKServiceProvider(IZKFactoryFactory& factoryFactory)
    : mFactoryFactory(factoryFactory), mpDeviceMapper(factoryFactory.createDeviceMapper())
{
    IFALFactory* platform = mFactoryFactory.createFALFactory();
    if (mpDeviceMapper != nullptr && platform != nullptr)
    {
        for (int index = 0; index < mpDeviceMapper->getNumDevices(); ++index)
        {
            auto const slot = static_cast<unsigned int>(index);
            IZKFileAbstractionLayer::setInstance(
                slot, *mpDeviceMapper,
                platform->createFileAbstractionLayer(platform->createFileHandleFactory(index)));
            IZKFileUtilities::setInstance(slot, *mpDeviceMapper, platform->createFileUtilities(index));
            IFALFindMethods::setInstance(slot, *mpDeviceMapper, platform->createFindMethods());
        }
    }
    // The platform factory is needed just while the slots are filled; deleting it is harmless when
    // it is null.
    delete platform;
}

ZKServiceProvider::~ZKServiceProvider()
{
    // Without a mapper there are no slots to address, but the containers below are still cleared.
    if (mpDeviceMapper != nullptr)
    {
        for (int index = 0; index < mpDeviceMapper->getNumDevices(); ++index)
        {
            auto const slot = static_cast<unsigned int>(index);
            IZKFileAbstractionLayer::setInstance(slot, *mpDeviceMapper, nullptr);
            IZKFileUtilities::setInstance(slot, *mpDeviceMapper, nullptr);
            IFALFindMethods::setInstance(slot, *mpDeviceMapper, nullptr);
        }
    }
    IZKFileAbstractionLayer::clearInstanceContainer();
    IZKFileUtilities::clearInstanceContainer();
    IFALFindMethods::clearInstanceContainer();
    // The mapper goes last because the setInstance calls above still use it.
    delete mpDeviceMapper;
}
