/*
 * Copies an interest message with its id and slot, and lets a property map replace the slot.
 */
#include "ai/JVRInterestMessage.h"

#include "ai/JVRPropKeys.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/value/IZKPropertyMap.h"

ZKUMessage* JVRInterestMessage::clone() const
{
    return new (kAllocBucketMessages) JVRInterestMessage(*this);
}

void JVRInterestMessage::loadFromPropertyMap(IZKPropertyMap const& map)
{
    ZKUMessage::loadFromPropertyMap(map);
    // Without this entry mType keeps the value the copy brought along.
    if (ePerceptionInfoTypes const* const type =
            map.getPropertyPointerConst<ePerceptionInfoTypes>(kInterestTypeToken))
    {
        mType = *type;
    }
}
