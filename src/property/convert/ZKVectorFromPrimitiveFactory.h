#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/convert/ZKEnumeratedValueFromPrimitiveFactory.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/PropertyTypeValuePair.h"

#include <memory>
#include <vector>

// From a vector of names: the list of the enumeration E's values they name, in order. Lists are
// made only for loaded maps (allocation bucket 13); a request for any other bucket, or a value
// holding no vector, gives null. An element that is no name is skipped; an unknown name gives E's
// first entry and is reported.
template <class E> class ZKVectorFromPrimitiveFactory final : public IZKPropertyValueFromPrimitiveFactory
{
public:
    using List = std::vector<E, ZKAllocator<E, static_cast<eAllocBucket>(28)>>;

    explicit ZKVectorFromPrimitiveFactory(IZKErrorHandler& errors) : mElements(errors) {}

    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override
    {
        auto const* const vector = getPayload<ZKURefCountedPtr<IZKPropertyVector>>(value);
        if (bucket != kAllocBucketGeneral || vector == nullptr || !*vector)
        {
            return nullptr;
        }
        List list;
        for (PropertyTypeValuePair const& element : **vector)
        {
            std::unique_ptr<ZKPropertyValue> const converted(
                element.value != nullptr ? mElements.create(kAllocBucketFrame, *element.value) : nullptr);
            if (converted)
            {
                list.push_back(converted->get<E>());
            }
        }
        return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, list);
    }

private:
    ZKEnumeratedValueFromPrimitiveFactory<E> mElements;
};
