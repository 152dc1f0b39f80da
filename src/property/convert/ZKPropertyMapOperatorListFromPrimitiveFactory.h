#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"
#include "property/keys/ZKPropertyType.h"

class IZKUGUIDGenerator;
class IZKURandom;
class ZKPropertyMapOperatorList;

// "PropertyMapOperatorList", "PropertyMapOperatorRandom" and "StateCycler": a list of that kind
// holding the operators of the converted map's "PropertyVectorValue", in order; elements that are
// not operators are left out.
class ZKPropertyMapOperatorListFromPrimitiveFactory : public IZKPropertyValueFromPrimitiveFactory
{
public:
    ZKPropertyMapOperatorListFromPrimitiveFactory(ZKPropertyType listType, IZKURandom const& random,
                                                  IZKUGUIDGenerator& guids)
        : mListType(listType), mRandom(random), mGuids(guids)
    {
    }

    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;
    // A new empty list of the kind listType names: random, state cycler (with a fresh id) or, for
    // every other type, a sequence.
    static ZKPropertyMapOperatorList* createList(eAllocBucket bucket, ZKPropertyType listType,
                                                 IZKURandom const& random, IZKUGUIDGenerator& guids);

private:
    ZKPropertyType mListType;
    IZKURandom const& mRandom;
    IZKUGUIDGenerator& mGuids;
};
