/*
 * Subscribes to "SetVariable" and writes the boolean it carries into the variable table given at
 * construction. processMessage checks type, payload, value and key in turn, and only a message
 * that passes them all reaches the write.
 */
#include "ai/JVRVariableTableController.h"

#include "ai/JVRAllocBuckets.h"
#include "core/math/IZKErrorHandler.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"

JVRVariableTableController::JVRVariableTableController(IZKUMessageHandler& bus, unsigned int id,
                                                       IZKPropertyMap& variableTable, IZKErrorHandler& errors)
    : ZKController(bus, id), mVariableTable(variableTable), mErrors(errors)
{
    bus.subscribeToMessage(ZKAMsg::SetVariable, &getListener());
}

void JVRVariableTableController::processMessage(ZKUMessage const& message)
{
    // The payload test has to come before the static_cast below, which checks nothing itself.
    if (message.getTypeId() != ZKAMsg::SetVariable || !message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    if (!map)
    {
        return;
    }
    // A message without a boolean is dropped silently, while a boolean without a key is reported,
    // since then a value was meant to be set.
    bool const* const value = map->getPropertyPointerConst<bool>(kBoolValueToken);
    if (value == nullptr)
    {
        return;
    }
    ZKPropertyKey const* const key = map->getPropertyPointerConst<ZKPropertyKey>(kKeyToSetToken);
    if (key == nullptr)
    {
        mErrors.report("AI: \"SetVariable\" with \"BoolValue\" but no \"KeyToSet\"; nothing set");
        return;
    }
    if (!mVariableTable.setProperty(*key, *value, JVRAllocBuckets::kControllers))
    {
        mErrors.report("AI: no storage for a \"SetVariable\" value");
    }
}
