/*
 * Walks the node's children in document order, loads each through the loader the manager picks for
 * it, and adds the entity operators found to a new list. The loaded values are temporary: the
 * operator pointer inside goes to the list, and the value is freed at the end of each pass.
 */
#include "property/xml/ZKPropertyLoaderXMLEntityOperatorList.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/xml/ZKUXMLNode.h"
#include "entity/ZKEntityOperatorList.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"

#include <memory>

ZKPropertyValue* ZKPropertyLoaderXMLEntityOperatorList::loadProperty(ZKUXMLNode const& node,
                                                                     eAllocBucket bucket)
{
    ZKURefCountedPtr<ZKEntityOperatorList> const list(new (bucket) ZKEntityOperatorList);
    if (!list)
    {
        return nullptr;
    }
    for (ZKUXMLNode const* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        // A child without a loader ends up as an empty pointer, the same as a failed load.
        IZKPropertyLoaderXML* const loader = mLoaders.getLoader(*child, nullptr, nullptr);
        std::unique_ptr<ZKPropertyValue> const loaded(loader != nullptr ? loader->loadProperty(*child, bucket)
                                                                        : nullptr);
        if (!loaded)
        {
            continue;
        }
        // A nested list is an entity operator too; values of any other kind are not.
        if (auto const* op = loaded->tryGet<ZKURefCountedPtr<IZKEntityOperator>>())
        {
            list->addOperator(*op);
        }
        else if (auto const* nested = loaded->tryGet<ZKURefCountedPtr<ZKEntityOperatorList>>())
        {
            // Added as one operator, not flattened into this list.
            list->addOperator(*nested);
        }
    }
    // The value holds the list type, not the base operator type, which is why nested lists need
    // their own tryGet above.
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, list);
}
