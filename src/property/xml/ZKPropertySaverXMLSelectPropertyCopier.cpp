/*
 * Writes a select-property copier as child elements of the given node, in the order getEntries
 * gives them. A value of another type, or a null copier, leaves the node untouched.
 */
#include "property/xml/ZKPropertySaverXMLSelectPropertyCopier.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/xml/ZKUXMLElement.h"
#include "logic/ZKSelectPropertyCopier.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

namespace
{
constexpr eAllocBucket kAllocBucketSavingCopier = static_cast<eAllocBucket>(69);
}

void ZKPropertySaverXMLSelectPropertyCopier::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    auto const* copier = value.tryGet<ZKURefCountedPtr<ZKSelectPropertyCopier>>();
    if (copier == nullptr || !*copier)
    {
        return;
    }
    for (ZKSelectPropertyCopier::Entry const& entry : (*copier)->getEntries())
    {
        auto* const child = new (kAllocBucketSavingCopier) ZKUXMLElement(entry.key.getToken());
        if (child == nullptr)
        {
            continue;
        }
        // An absent "sourceKey" stands for equal keys: key "A" read from "B" gives an element "A"
        // with sourceKey "B", while "A" from "A" gives a bare element "A".
        if (!(entry.sourceKey == entry.key))
        {
            child->setAttributeStringToken(ZKPropertyXML::kSourceKeyString, entry.sourceKey.getToken());
        }
        node.addChild(child);
    }
}
