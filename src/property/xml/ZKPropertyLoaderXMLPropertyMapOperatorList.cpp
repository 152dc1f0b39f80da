/*
 * Creates the kind of list given by mListType, loads the children into a temporary vector of
 * values, and adds the operators among them to the list.
 */
#include "property/xml/ZKPropertyLoaderXMLPropertyMapOperatorList.h"

#include "core/math/ZKURefCountedPtr.h"
#include "property/convert/ZKPropertyMapOperatorListFromPrimitiveFactory.h"
#include "property/value/ZKPropertyMapOperatorList.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "property/xml/ZKPropertyLoaderXMLPropertyVector.h"

ZKPropertyValue* ZKPropertyLoaderXMLPropertyMapOperatorList::loadProperty(ZKUXMLNode const& node,
                                                                          eAllocBucket bucket)
{
    ZKPropertyMapOperatorList* const list =
        ZKPropertyMapOperatorListFromPrimitiveFactory::createList(bucket, mListType, mRandom, mGuids);
    ZKURefCountedPtr<IZKPropertyMapOperator> const held(list);
    if (list == nullptr)
    {
        return nullptr;
    }
    ZKPropertyVector children;
    mVectors.loadPropertyVector(children, node, bucket);
    // Sized for every child, which may be more than is added: 5 children with 2 skipped reserve 5
    // and add 3.
    list->reserve(children.size());
    for (PropertyTypeValuePair const& element : children)
    {
        auto const* op = element.value->tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>();
        // Two cases are skipped: a value of another type, and an operator value whose pointer is
        // empty.
        if (op != nullptr && *op)
        {
            list->addOperator(*op);
        }
    }
    // Wrapped as the base operator pointer, so such a list passes the tryGet above when it is the
    // child of another list.
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, held);
}
