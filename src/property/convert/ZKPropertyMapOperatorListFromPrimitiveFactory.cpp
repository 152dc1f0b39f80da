/*
 * Builds an operator list whose kind is fixed by the type given to the factory. The method finds
 * the vector inside the converted map, has createList make the empty list, then fills it in vector
 * order. Without the vector nothing is allocated and null is returned.
 */
#include "property/convert/ZKPropertyMapOperatorListFromPrimitiveFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKStateCyclerPropertyMapOperator.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapOperatorListRandom.h"
#include "property/value/ZKPropertyMapOperatorListSequence.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKPropertyMapOperatorListFromPrimitiveFactory::create(eAllocBucket bucket,
                                                                       ZKPropertyValue const& value) const
{
    auto const* map = value.tryGet<ZKURefCountedPtr<IZKPropertyMap>>();
    auto const* vector =
        map != nullptr && *map
            ? (*map)->getCheckedPointer<ZKURefCountedPtr<IZKPropertyVector>>(kPropertyVectorValueToken)
            : nullptr;
    if (vector == nullptr || !*vector)
    {
        return nullptr;
    }
    ZKPropertyMapOperatorList* const list = createList(bucket, mListType, mRandom, mGuids);
    // Holds the list before the filling starts, and as an operator, which is the type of the value
    // returned.
    ZKURefCountedPtr<IZKPropertyMapOperator> const held(list);
    if (list == nullptr)
    {
        return nullptr;
    }
    // The vector size is an upper bound: with three elements of which one is no operator, three
    // are reserved and two added, without a report.
    list->reserve((*vector)->size());
    for (PropertyTypeValuePair const& element : **vector)
    {
        auto const* op = element.value->tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>();
        if (op != nullptr && *op)
        {
            list->addOperator(*op);
        }
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, held);
}

ZKPropertyMapOperatorList* ZKPropertyMapOperatorListFromPrimitiveFactory::createList(eAllocBucket bucket,
                                                                                     ZKPropertyType listType,
                                                                                     IZKURandom const& random,
                                                                                     IZKUGUIDGenerator& guids)
{
    // Only the random list uses the random source, and only the state cycler takes an id from the
    // generator, a new one for each list created.
    switch (listType)
    {
    case kPropertyType_PropertyMapOperatorRandom:
        return new (bucket) ZKPropertyMapOperatorListRandom(random);
    case kPropertyType_StateCycler:
        return new (bucket) ZKStateCyclerPropertyMapOperator(guids.generateID());
    // The plain operator list type arrives here, as does a type this switch does not know, so a
    // wrong type gives a sequence and not null.
    default:
        return new (bucket) ZKPropertyMapOperatorListSequence;
    }
}
