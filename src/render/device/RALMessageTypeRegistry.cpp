/*
 * Registers the layer's message type name with the manager; the table pairs it with the field that
 * receives its id, counted from kFirstTypeId.
 */
#include "render/device/RALMessageTypeRegistry.h"

#include "core/message/ZKUMessageRegistryTable.h"
#include "render/device/RALMsg.h"

namespace
{
constexpr ZKUMessageRegistryTable::TypeName kTypeNames[] = {
    {"DeviceLostOrReset", &RALMsg::DeviceLostOrReset},
};
} // namespace

void RALMessageTypeRegistry::registerMessageTypes(ZKUMessageTypeManager* typeManager)
{
    ZKUMessageRegistryTable::registerTypeNames(*typeManager, kFirstTypeId, kTypeNames);
}
