#pragma once
#include "property/keys/ZKPropertyType.h"
#include "property/xml/IZKPropertyLoaderXML.h"

class IZKUGUIDGenerator;
class IZKURandom;
class ZKPropertyLoaderXMLPropertyVector;

// "PropertyMapOperatorList", "PropertyMapOperatorRandom" and "StateCycler", one loader per type:
// one operator per child, in order. Children that cannot be loaded, or that hold no operator, are
// skipped.
class ZKPropertyLoaderXMLPropertyMapOperatorList : public IZKPropertyLoaderXML
{
public:
    ZKPropertyLoaderXMLPropertyMapOperatorList(ZKPropertyLoaderXMLPropertyVector& vectors,
                                               ZKPropertyType listType, IZKURandom const& random,
                                               IZKUGUIDGenerator& guids)
        : mVectors(vectors), mListType(listType), mRandom(random), mGuids(guids)
    {
    }

    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    ZKPropertyLoaderXMLPropertyVector& mVectors;
    ZKPropertyType mListType;
    IZKURandom const& mRandom;
    IZKUGUIDGenerator& mGuids;
};
