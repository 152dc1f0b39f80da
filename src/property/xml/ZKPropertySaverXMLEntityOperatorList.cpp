/*
 * Writes an entity operator list as a run of child elements. Each operator is wrapped in a
 * temporary value and passed to the map saver with its own type, and the element that comes back
 * is attached to the node.
 */
#include "property/xml/ZKPropertySaverXMLEntityOperatorList.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/xml/ZKUXMLNode.h"
#include "entity/ZKEntityOperatorList.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyMapSaverXML.h"

#include <memory>

namespace
{
constexpr eAllocBucket kAllocBucketSavingEntityOps = static_cast<eAllocBucket>(13);
// Every operator's element gets this same name; the list order is kept by the order of the
// children.
ZKPropertyKey const kOperatorElementKey{ZKStringToken("G")};
} // namespace

void ZKPropertySaverXMLEntityOperatorList::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    auto const* list = value.tryGet<ZKURefCountedPtr<ZKEntityOperatorList>>();
    if (list == nullptr || !*list)
    {
        return;
    }
    for (ZKURefCountedPtr<IZKEntityOperator> const& op : (*list)->getOperators())
    {
        // Skipped operators leave no gap: a list of operator, null, operator gives two elements.
        if (!op)
        {
            continue;
        }
        std::unique_ptr<ZKPropertyValue> const held(
            ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketSavingEntityOps, op));
        ZKUXMLNode* const child =
            held ? mSaver.saveSingleProperty(kOperatorElementKey, op->getOperatorType(), *held, nullptr)
                 : nullptr;
        if (child != nullptr)
        {
            node.addChild(child);
        }
    }
}
