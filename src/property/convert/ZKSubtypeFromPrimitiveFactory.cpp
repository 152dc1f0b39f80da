/*
 * Picks the factory for a stored operator by the type name inside its map and passes the
 * conversion on to it. The name is looked up in the property type's enumeration, the value found
 * is checked against a fixed list of operator types, and only then is the mapper asked for a
 * factory.
 */
#include "property/convert/ZKSubtypeFromPrimitiveFactory.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "property/convert/ZKPayload.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropertyTraits.h"
#include "property/value/IZKPropertyMap.h"

bool ZKSubtypeFromPrimitiveFactory::isOperatorType(ZKPropertyType type)
{
    // A new operator type must be added to this list as well as to the mapper; otherwise create
    // reports it and returns null before the mapper is asked.
    switch (type)
    {
    case kPropertyType_PropertyMapOperatorList:
    case kPropertyType_MessageSender:
    case kPropertyType_TargetedMessageSender:
    case kPropertyType_PropertyMapOperatorRandom:
    case kPropertyType_StateCycler:
    case kPropertyType_PropertyMapOperatorPredicate:
    case kPropertyType_PropertyMapMessageSender:
    case kPropertyType_TargetedPropertyMapMessageSender:
    case kPropertyType_PropertySetter:
    case kPropertyType_ObjectDispenser:
    case kPropertyType_PropertyMapOperatorApplier:
    case kPropertyType_CountChangedOperator:
        return true;
    default:
        return false;
    }
}

ZKPropertyValue* ZKSubtypeFromPrimitiveFactory::create(eAllocBucket bucket,
                                                       ZKPropertyValue const& value) const
{
    auto const* const map = getPayload<ZKURefCountedPtr<IZKPropertyMap>>(value);
    if (map == nullptr || !*map)
    {
        return nullptr;
    }
    ZKString const* const name = getPayload<ZKString>((**map)[kPropertyTypeToken]);
    ZKUPropertyEnumDesc::EnumValue const* const entry =
        name != nullptr
            ? ZKUPropertyTraits<ZKPropertyType>::getEnumDesc().findEntryFromEnumName(name->c_str())
            : nullptr;
    // The entry is tested first because its value is read next. A missing name, an unknown name
    // and a known type that is no operator all end here with the same report, where a missing name
    // prints as empty quotes.
    if (entry == nullptr || !isOperatorType(static_cast<ZKPropertyType>(entry->value)))
    {
        ZKString message;
        message.printf("An operator of type \"%s\" is no operator type; it is left out.",
                       name != nullptr ? name->c_str() : "");
        mErrors.report(message.c_str());
        return nullptr;
    }
    IZKPropertyValueFromPrimitiveFactory const* const factory =
        mTypeMapper.getValue(static_cast<ZKPropertyType>(entry->value));
    // An operator type without a factory gives null with no report.
    return factory != nullptr ? factory->create(bucket, value) : nullptr;
}
