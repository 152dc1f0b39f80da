/*
 * Finds the amount a message refers to and returns a pointer into the variable table or the
 * message's own map, with null for no amount.
 */
#include "ai/JVRMessageValue.h"

#include "core/message/ZKUMessage.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

IZKPropertyMap const* JVRMessageValue::mapOf(ZKUMessage const& message)
{
    if (!message.isPropertyMapMessage())
    {
        return nullptr;
    }
    return static_cast<ZKPropertyMapMessage const&>(message).getVal().get();
}

float const* JVRMessageValue::read(IZKPropertyMap const& map, IZKPropertyMap const& variableTable)
{
    // A "VarValue" entry decides the matter: if the table lacks the variable it names, the result
    // is null, even when the map carries a "VarValueFloat" too.
    if (map.getPropertyPointerConst<ZKPropertyKey>(kVarValueToken) != nullptr)
    {
        return readNamed(map, kVarValueToken, variableTable);
    }
    return map.getPropertyPointerConst<float>(kVarValueFloatToken);
}

float const* JVRMessageValue::readNamed(IZKPropertyMap const& map, ZKPropertyKey const& keyName,
                                        IZKPropertyMap const& variableTable)
{
    ZKPropertyKey const* const named = map.getPropertyPointerConst<ZKPropertyKey>(keyName);
    return named != nullptr ? variableTable.getPropertyPointerConst<float>(*named) : nullptr;
}
