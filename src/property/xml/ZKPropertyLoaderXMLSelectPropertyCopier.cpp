/*
 * Builds a copier from the child elements, adding one pair of keys for each, and returns it as a
 * property value. The result is null only if the copier cannot be allocated before the loop or the
 * value factory gives null.
 */
#include "property/xml/ZKPropertyLoaderXMLSelectPropertyCopier.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/xml/ZKUXMLNode.h"
#include "logic/ZKSelectPropertyCopier.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLSelectPropertyCopier::loadProperty(ZKUXMLNode const& node,
                                                                       eAllocBucket bucket)
{
    ZKURefCountedPtr<ZKSelectPropertyCopier> const copier(new (bucket) ZKSelectPropertyCopier);
    if (!copier)
    {
        return nullptr;
    }
    for (ZKUXMLNode const* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        // Other nodes, such as text between the elements, name no key.
        if (child->getType() != ZKUXMLNode::ELEMENT)
        {
            continue;
        }
        ZKStringToken const& source =
            child->getAttrStringToken(ZKPropertyXML::kSourceKeyString, ZKStringToken::sEmptyString);
        // The key to fill comes first, the key read from second. A child A with sourceKey B fills
        // A from B; without sourceKey it fills A from A.
        copier->addKeyToFill(ZKPropertyKey(child->getName()),
                             ZKPropertyKey(source.empty() ? child->getName() : source));
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, copier);
}
