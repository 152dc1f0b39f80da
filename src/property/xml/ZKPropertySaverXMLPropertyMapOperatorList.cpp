/*
 * Writes an operator list as child elements of the node. Each operator is wrapped in a temporary
 * value and passed to the map saver with its own type, and the element that comes back is attached
 * in list order.
 */
#include "property/xml/ZKPropertySaverXMLPropertyMapOperatorList.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyMapOperatorList.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyMapSaverXML.h"

#include <memory>

namespace
{
constexpr eAllocBucket kAllocBucketSavingOps = static_cast<eAllocBucket>(13);
}

void ZKPropertySaverXMLPropertyMapOperatorList::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    auto const* op = value.tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>();
    auto const* list = op != nullptr ? dynamic_cast<ZKPropertyMapOperatorList const*>(op->get()) : nullptr;
    if (list == nullptr)
    {
        return;
    }
    for (ZKURefCountedPtr<IZKPropertyMapOperator> const& element : list->getOperators())
    {
        // Empty entries are passed over, so three entries with one null among them give at most
        // two elements.
        if (!element)
        {
            continue;
        }
        std::unique_ptr<ZKPropertyValue> const held(
            ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketSavingOps, element));
        // A default key is passed because the operators in the list have no keys of their own.
        ZKUXMLNode* const child =
            held ? mSaver.saveSingleProperty(ZKPropertyKey(), element->getOperatorType(), *held, nullptr)
                 : nullptr;
        if (child != nullptr)
        {
            node.addChild(child);
        }
    }
}
