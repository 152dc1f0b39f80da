/*
 * Turns the children of an element into a vector of typed values. loadProperty wraps the vector
 * made by the second method, which in turn has the third one fill it child by child through the
 * loader manager. Children of type XMLRef also carry their file name along, which goes to the map
 * they hold, to the optional collector and to the vector entry.
 */
#include "property/xml/ZKPropertyLoaderXMLPropertyVector.h"

#include "core/file/ZKUResourceNameCollector.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKUnicodeString.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "property/xml/ZKPropertyXML.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"

ZKPropertyValue* ZKPropertyLoaderXMLPropertyVector::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    ZKURefCountedPtr<IZKPropertyVector> const vector = loadPropertyVector(node, bucket);
    return vector ? ZKPropertyValueFactory::private_create_calledFromMacro(bucket, vector) : nullptr;
}

ZKURefCountedPtr<IZKPropertyVector>
ZKPropertyLoaderXMLPropertyVector::loadPropertyVector(ZKUXMLNode const& node, eAllocBucket bucket)
{
    ZKURefCountedPtr<IZKPropertyVector> const vector(new (bucket) ZKPropertyVector);
    if (vector)
    {
        loadPropertyVector(*vector, node, bucket);
    }
    return vector;
}

void ZKPropertyLoaderXMLPropertyVector::loadPropertyVector(IZKPropertyVector& vector, ZKUXMLNode const& node,
                                                           eAllocBucket bucket)
{
    // Every child is counted, also those skipped below, so the number passed with each add is an
    // upper limit. With 5 children of which 2 cannot be loaded, three adds are made and each is
    // given 5.
    unsigned long count = 0;
    for (ZKUXMLNode const* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        ++count;
    }
    for (ZKUXMLNode const* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        ZKPropertyType type = kPropertyType_Unknown;
        IZKPropertyLoaderXML* const loader = mLoaders.getLoader(*child, &type, nullptr);
        ZKPropertyValue* const value = loader != nullptr ? loader->loadProperty(*child, bucket) : nullptr;
        if (value == nullptr)
        {
            continue;
        }
        // Stays empty for all types but XMLRef, and the empty name is still passed on with the
        // entry.
        ZKUnicodeString fileName;
        if (type == kPropertyType_XMLRef)
        {
            child->getAttrUnicodeString(fileName, ZKPropertyXML::kValString, ZKUnicodeString::kEmpty);
        }
        if (!fileName.empty())
        {
            // The value may hold something other than a map, or a null map, so both are checked
            // before the name is set on the map. The collector below gets the name in either case.
            if (auto const* map = value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>(); map != nullptr && *map)
            {
                (*map)->setProperty(kXMLRefFileNameToken, fileName, bucket);
            }
            if (mpCollector != nullptr)
            {
                mpCollector->addResourceName(fileName);
            }
        }
        vector.addPropertyWithXMLFilename(count, type, value, fileName);
    }
}
