/*
 * Builds an operator from an inner operator, a predicate and the description map that both come
 * from. The map is created empty, filled from the node's children, and then read twice, so the
 * filling must come before the operator lookup and the predicate creation.
 */
#include "property/xml/ZKPropertyLoaderXMLPropertyMapOperatorPredicate.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/IZKPropertyMapPredicateFactory.h"
#include "logic/ZKPropertyMapOperatorPredicate.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyMapLoaderXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLPropertyMapOperatorPredicate::loadProperty(ZKUXMLNode const& node,
                                                                               eAllocBucket bucket)
{
    ZKURefCountedPtr<IZKPropertyMap> const description(mFactory.createPropertyMap(bucket));
    if (!description)
    {
        return nullptr;
    }
    mMaps.loadPropertyMap(*description, node, bucket);
    // Points into the description, which is still held when the pointer is used below.
    auto const* op = description->getCheckedPointer<ZKURefCountedPtr<IZKPropertyMapOperator>>(kOperatorToken);
    // A missing inner operator is passed on as null and does not stop the load, unlike a map that
    // could not be created.
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, ZKURefCountedPtr<IZKPropertyMapOperator>(new (bucket) ZKPropertyMapOperatorPredicate(
                    op != nullptr ? *op : nullptr, mPredicates.createPropertyMapPredicate(*description),
                    description)));
}
