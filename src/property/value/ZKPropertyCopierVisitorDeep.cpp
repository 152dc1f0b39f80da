/*
 * Copies visited properties one at a time into a destination collection, rebuilding nested
 * containers instead of sharing them. A property first passes the ignore list, then has its type
 * settled by the key-to-type map, and is copied as a map, vector, pair or plain value. Maps and
 * vectors recurse: a new container becomes the destination of a nested copier, which the source
 * container then visits. Whichever branch makes the copy, it goes through insert.
 */
#include "property/value/ZKPropertyCopierVisitorDeep.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyPair.h"
#include "property/value/ZKPropertyVector.h"

#include <algorithm>

namespace
{
constexpr eAllocBucket kAllocBucketContainerCopies = static_cast<eAllocBucket>(65);
constexpr eAllocBucket kAllocBucketValueCopies = static_cast<eAllocBucket>(4);

ZKPropertyValue* copyValue(ZKPropertyValue const* source)
{
    return source != nullptr
               ? ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketValueCopies, *source)
               : nullptr;
}
} // namespace

void ZKPropertyCopierVisitorDeep::handleProperty(ZKPropertyKey const& key, ZKPropertyType type,
                                                 ZKPropertyValue const& value)
{
    if (std::find(mIgnored.begin(), mIgnored.end(), key) != mIgnored.end())
    {
        return;
    }
    ZKPropertyType const declared = declaredType(key, type);
    if (declared == kPropertyType_propertymap)
    {
        // A value that yields a null map does not return here; it leaves the chain and reaches the
        // plain copy at the end.
        if (auto const map = static_cast<ZKURefCountedPtr<IZKPropertyMap>>(value))
        {
            insert(key, declared, copyMap(*map));
            return;
        }
    }
    else if (declared == kPropertyType_propertyvector)
    {
        if (auto const vector = static_cast<ZKURefCountedPtr<IZKPropertyVector>>(value))
        {
            insert(key, declared, copyVector(*vector));
            return;
        }
    }
    else if (declared == kPropertyType_propertypair)
    {
        if (auto const pair = static_cast<ZKURefCountedPtr<IZKPropertyPair>>(value))
        {
            insert(key, declared, copyPair(*pair));
            return;
        }
    }
    // Passes on the reported type, not the declared one, even when a declared container turned out
    // to be null.
    insert(key, type, copyValue(&value));
}

ZKPropertyType ZKPropertyCopierVisitorDeep::declaredType(ZKPropertyKey const& key,
                                                         ZKPropertyType reported) const
{
    auto const it = mKeyTypes.find(key);
    return it != mKeyTypes.end() ? it->second : reported;
}

ZKPropertyValue* ZKPropertyCopierVisitorDeep::copyMap(IZKPropertyMap const& source) const
{
    ZKURefCountedPtr<IZKPropertyMap> const copy(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketContainerCopies));
    if (!copy)
    {
        return nullptr;
    }
    // The nested copier starts with an empty ignore list, so a key ignored at this level is still
    // copied when it appears inside a nested map.
    ZKPropertyCopierVisitorDeep nested(*copy, mKeyTypes);
    source.acceptPropertyVisitor(nested);
    return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketValueCopies, copy);
}

ZKPropertyValue* ZKPropertyCopierVisitorDeep::copyVector(IZKPropertyVector const& source) const
{
    ZKURefCountedPtr<IZKPropertyVector> const copy(new (kAllocBucketContainerCopies) ZKPropertyVector);
    if (!copy)
    {
        return nullptr;
    }
    ZKPropertyCopierVisitorDeep nested(*copy, mKeyTypes);
    source.acceptPropertyVisitor(nested);
    return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketValueCopies, copy);
}

ZKPropertyValue* ZKPropertyCopierVisitorDeep::copyPair(IZKPropertyPair const& source) const
{
    PropertyTypeValuePair const& key = source.getKeyTypeValuePair();
    PropertyTypeValuePair const& value = source.getValueTypeValuePair();
    // copyValue does not recurse, so a map held by a pair stays shared. A null side stays null in
    // the new pair.
    ZKPropertyValue* const keyCopy = copyValue(key.value);
    ZKPropertyValue* const valueCopy = copyValue(value.value);
    ZKURefCountedPtr<IZKPropertyPair> const copy(
        new (kAllocBucketContainerCopies) ZKPropertyPair(key.type, keyCopy, value.type, valueCopy));
    if (!copy)
    {
        // No pair exists to take over the two copies, so they are released here; deleting a null
        // one does nothing.
        delete keyCopy;
        delete valueCopy;
        return nullptr;
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketValueCopies, copy);
}

void ZKPropertyCopierVisitorDeep::insert(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue* copy)
{
    if (copy != nullptr)
    {
        // The destination takes the pointer by reference and may destroy the value or redirect the
        // pointer, so copy is not used after this call.
        mDestination.insert(key, type, copy);
    }
}
