#pragma once
#include "core/string/ZKStringToken.h"
#include "property/value/ZKPropertyMapMessage.h"

// "SetSoundPropertyForEntity": sets one sound property (a switch by its value name, or a number
// when the value name is empty) on an entity's sounds, those of the named attachment or, with the
// empty attachment name, its default ones.
class ZKUSetSoundPropertyForEntityMessage : public ZKPropertyMapMessage
{
public:
    // Shares map (a null map gives a new empty one); names nothing yet.
    explicit ZKUSetSoundPropertyForEntityMessage(ZKURefCountedPtr<IZKPropertyMap> map);
    ZKUSetSoundPropertyForEntityMessage(ZKStringToken const& propertyName, ZKStringToken const& stringValue,
                                        float numericValue);
    // A copy over its own copy of the map.
    ZKUMessage* clone() const override;

    ZKStringToken const& getPropertyName() const { return mPropertyName; }
    ZKStringToken const& getStringValue() const { return mStringValue; }
    float getNumericValue() const { return mNumericValue; }
    ZKStringToken const& getAttachmentName() const { return mAttachmentName; }
    void setNumericValue(float value) { mNumericValue = value; }

private:
    ZKStringToken mPropertyName;
    ZKStringToken mStringValue;
    float mNumericValue = 0.0f;
    ZKStringToken mAttachmentName;
};
