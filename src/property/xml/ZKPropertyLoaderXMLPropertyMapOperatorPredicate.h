#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

class IZKPropertyMapPredicateFactory;
class ZKPropertyMapFactory;
class ZKPropertyMapLoaderXML;

// "PropertyMapOperatorPredicate": the children are the predicate's description, with the operator
// to run under "Operator"; the description stays with the operator.
class ZKPropertyLoaderXMLPropertyMapOperatorPredicate : public IZKPropertyLoaderXML
{
public:
    ZKPropertyLoaderXMLPropertyMapOperatorPredicate(ZKPropertyMapLoaderXML& maps,
                                                    ZKPropertyMapFactory const& factory,
                                                    IZKPropertyMapPredicateFactory const& predicates)
        : mMaps(maps), mFactory(factory), mPredicates(predicates)
    {
    }

    // An "Operator" of another kind counts as absent.
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    ZKPropertyMapLoaderXML& mMaps;
    ZKPropertyMapFactory const& mFactory;
    IZKPropertyMapPredicateFactory const& mPredicates;
};
