#include "game/app/QXFactoryFactoryWii.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/app/WiiHomeMenu.h"

IZKExternalMenu* QXFactoryFactoryWii::createExternalMenu(IZKUMessageHandler& bus,
                                                         IZKUResourceManager& resources,
                                                         ZKUTimekeeper const& realTime,
                                                         ZKAGameUserSettings const& settings,
                                                         IZKRRenderer& renderer) const
{
    return new (static_cast<eAllocBucket>(25)) WiiHomeMenu(bus, resources, realTime, settings, renderer);
}
