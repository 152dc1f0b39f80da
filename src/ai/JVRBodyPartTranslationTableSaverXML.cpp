/*
 * Asks the table for its rows and passes each through the property-map saver, hanging the
 * resulting nodes below the given one.
 */
#include "ai/JVRBodyPartTranslationTableSaverXML.h"

#include "ai/JVRBodyPartTranslationTable.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/PropertyTypeValuePair.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyMapSaverXML.h"

namespace
{
constexpr eAllocBucket kAllocBucketRows = static_cast<eAllocBucket>(46);
} // namespace

void JVRBodyPartTranslationTableSaverXML::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    auto const* const table = value.tryGet<ZKURefCountedPtr<JVRBodyPartTranslationTable>>();
    ZKURefCountedPtr<IZKPropertyVector> const rows =
        table != nullptr && *table ? (*table)->makeRows(kAllocBucketRows) : nullptr;
    // Reached for a value of another type, an empty table pointer or a failed allocation; the node
    // then gets no children.
    if (!rows)
    {
        return;
    }
    for (PropertyTypeValuePair const& row : *rows)
    {
        ZKUXMLNode* const child = mSaver.saveSingleProperty(ZKPropertyKey(), kPropertyType_propertymap, *row.value, nullptr);
        // A row for which the saver returns no node is left out, and the remaining rows are still
        // written.
        if (child != nullptr)
        {
            node.addChild(child);
        }
    }
}
