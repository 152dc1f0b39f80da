/*
 * Allocates the "SetVariable" controller from the controllers' bucket with a new id; the entity
 * handle stays unnamed because the controller needs only the bus and the table.
 */
#include "ai/JVRVariableTableControllerFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRVariableTableController.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"

IZKController* JVRVariableTableControllerFactory::createController(IZKUMessageHandler& bus, ZKEntityHandle&,
                                                                   IZKPropertyMap& variableTable)
{
    return new (JVRAllocBuckets::kControllers)
        JVRVariableTableController(bus, mGUIDs.generateID(), variableTable, mErrors);
}
