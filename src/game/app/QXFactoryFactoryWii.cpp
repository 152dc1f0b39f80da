#include "game/app/QXFactoryFactoryWii.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/app/WiiHomeMenu.h"

IZKExternalMenu* QXFactoryFactoryWii::createExternalMenu(IZKUMessageHandler& bus,
                                                         IZKUResourceManager& resources,
                                                         ZKUTimekeeper const& realTime,
                                                         ZKAGameUserSettings const& settings,
                                                         IZKRRenderer&) const
{
    // The menu draws on the device each frame hands it, not through the renderer.
    return new (static_cast<eAllocBucket>(25)) WiiHomeMenu(bus, resources, realTime, settings);
}
