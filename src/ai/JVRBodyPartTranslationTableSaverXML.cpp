#include "ai/JVRBodyPartTranslationTableSaverXML.h"

#include "ai/JVRBodyPartTranslationTable.h"
#include "ai/JVRPropKeys.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyMapSaverXML.h"

#include <memory>

namespace
{
constexpr eAllocBucket kAllocBucketRows = static_cast<eAllocBucket>(46);
} // namespace

void JVRBodyPartTranslationTableSaverXML::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    auto const* const table = value.tryGet<ZKURefCountedPtr<JVRBodyPartTranslationTable>>();
    if (table == nullptr || !*table)
    {
        return;
    }
    for (auto const& [range, translation] : (*table)->getTranslations())
    {
        ZKURefCountedPtr<IZKPropertyMap> const row(
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketRows));
        if (!row)
        {
            return;
        }
        row->setProperty(kMinIndexToken, range.first, kAllocBucketRows);
        row->setProperty(kMaxIndexToken, range.second, kAllocBucketRows);
        row->setProperty(kBodyPartToken, translation.bodyPart, kAllocBucketRows);
        row->setProperty(kBodyRegionToken, translation.region, kAllocBucketRows);
        std::unique_ptr<ZKPropertyValue> const held(
            ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketRows, row));
        ZKUXMLNode* const child =
            held ? mSaver.saveSingleProperty(ZKPropertyKey(), kPropertyType_propertymap, *held, nullptr)
                 : nullptr;
        if (child != nullptr)
        {
            node.addChild(child);
        }
    }
}
