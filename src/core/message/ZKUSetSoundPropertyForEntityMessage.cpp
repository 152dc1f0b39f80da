/*
 * Carries a sound property change in typed fields that stand beside the base class's property map.
 * Nothing here copies values between the fields and the map, so a clone has to take over both
 * parts.
 */
#include "core/message/ZKUSetSoundPropertyForEntityMessage.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMsg.h"

#include <utility>

ZKUSetSoundPropertyForEntityMessage::ZKUSetSoundPropertyForEntityMessage(ZKURefCountedPtr<IZKPropertyMap> map)
    : ZKPropertyMapMessage(ZKUMsg::SetSoundPropertyForEntity, std::move(map))
{
}

ZKUSetSoundPropertyForEntityMessage::ZKUSetSoundPropertyForEntityMessage(ZKStringToken const& propertyName,
                                                                         ZKStringToken const& stringValue,
                                                                         float numericValue)
    : ZKPropertyMapMessage(ZKUMsg::SetSoundPropertyForEntity, nullptr), mPropertyName(propertyName),
      mStringValue(stringValue), mNumericValue(numericValue)
{
}

ZKUMessage* ZKUSetSoundPropertyForEntityMessage::clone() const
{
    // The map constructor leaves the four fields at their defaults, so each is copied by hand. A
    // field added to the class needs a line here too.
    auto* const copy = new (kAllocBucketMessages) ZKUSetSoundPropertyForEntityMessage(clonePropMap());
    copy->mPropertyName = mPropertyName;
    copy->mStringValue = mStringValue;
    copy->mNumericValue = mNumericValue;
    copy->mAttachmentName = mAttachmentName;
    return copy;
}
