/*
 * Has the shared row loader turn the XML node into a vector of property maps, then lets a new
 * table pick its translations out of them.
 */
#include "ai/JVRBodyPartTranslationTableLoaderXML.h"

#include "ai/JVRBodyPartTranslationTable.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyLoaderXMLPropertyVector.h"

ZKPropertyValue* JVRBodyPartTranslationTableLoaderXML::loadProperty(ZKUXMLNode const& node,
                                                                    eAllocBucket bucket)
{
    ZKURefCountedPtr<JVRBodyPartTranslationTable> const table(new (bucket) JVRBodyPartTranslationTable);
    if (!table)
    {
        return nullptr;
    }
    // A node that yields no rows still produces a table, an empty one, whose lookups all give the
    // default value.
    if (ZKURefCountedPtr<IZKPropertyVector> const rows = mRows.loadPropertyVector(node, bucket))
    {
        table->addTranslations(*rows, mErrors);
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, table);
}
