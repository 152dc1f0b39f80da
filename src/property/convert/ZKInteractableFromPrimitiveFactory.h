#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

// "Interactable": from a converted vector of maps, one response per map, in order; elements that
// are not maps are left out.
class ZKInteractableFromPrimitiveFactory : public IZKPropertyValueFromPrimitiveFactory
{
public:
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;
    // vector holds the property vector; null when it does not.
    static ZKPropertyValue* createInteractableFromPropertyVector(eAllocBucket bucket,
                                                                 ZKPropertyValue const& vector);
};
