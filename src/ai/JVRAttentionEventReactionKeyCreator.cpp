/*
 * Builds a reaction's key from its description entry, and leaves the output untouched when the
 * name gives no valid key.
 */
#include "ai/JVRAttentionEventReactionKeyCreator.h"

#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

bool JVRAttentionEventReactionKeyCreator::createKey(IZKPropertyMap const& element, ZKIdentifier& out)
{
    ZKIdentifier const key(element.getStringToken(kControllerNameToken, ZKStringToken()));
    if (!key.isValid())
    {
        return false;
    }
    out = key;
    return true;
}
