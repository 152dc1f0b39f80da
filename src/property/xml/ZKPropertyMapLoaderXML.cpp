#include "property/xml/ZKPropertyMapLoaderXML.h"

#include "core/file/ZKUResourceNameCollector.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/cache/IZKArchetypeExpander.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/xml/ZKPropertyXML.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"

ZKPropertyMapLoaderXML::ZKPropertyMapLoaderXML(ZKPropertyMapFactory const& factory,
                                               ZKUXMLPropertyLoaderManager const& loaders,
                                               IZKArchetypeExpander* expander,
                                               ZKUResourceNameCollector* collector)
    : mLoaders(loaders), mFactory(factory), mpExpander(expander), mpCollector(collector)
{
}

ZKPropertyMapLoaderXML::~ZKPropertyMapLoaderXML()
{
    // Property-map messages must not read through a loader that is gone.
    if (ZKPropertyMapMessage::sPropertyMapLoaderXML == this)
    {
        ZKPropertyMapMessage::sPropertyMapLoaderXML = nullptr;
    }
    delete mpExpander;
}

IZKPropertyMap* ZKPropertyMapLoaderXML::loadPropertyMap(ZKUXMLNode const& node, eAllocBucket bucket)
{
    return fillAndExpand(mFactory.createPropertyMap(bucket), ZKUResourceName::sInvalidResourceName, node,
                         bucket);
}

IZKPropertyMap* ZKPropertyMapLoaderXML::loadPropertyMap(ZKUResourceName const& name, ZKUXMLNode const& node,
                                                        eAllocBucket bucket)
{
    return fillAndExpand(mFactory.createPropertyMap(name, bucket), name, node, bucket);
}

IZKPropertyMap* ZKPropertyMapLoaderXML::fillAndExpand(IZKPropertyMap* map, ZKUResourceName const& name,
                                                      ZKUXMLNode const& node, eAllocBucket bucket)
{
    if (map == nullptr)
    {
        return nullptr;
    }
    loadPropertyMap(*map, node, bucket);
    return mpExpander->expandArchetypes(map, name);
}

void ZKPropertyMapLoaderXML::loadPropertyMap(IZKPropertyMap& map, ZKUXMLNode const& node, eAllocBucket bucket)
{
    map.reserve(countDescendents(node));
    for (ZKUXMLNode const* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        ZKPropertyKey key;
        ZKPropertyValue* value = nullptr;
        ZKUnicodeString fileName;
        if (!loadSingleProperty(*child, key, value, fileName, bucket))
        {
            continue;
        }
        mLoaders.checkForDuplicateKey(map, key, key);
        map.addProperty(key, value);
        if (!fileName.empty())
        {
            ZKPropertyValue* const recorded =
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, fileName);
            if (recorded != nullptr)
            {
                map.addProperty(kXMLRefFileNameToken, recorded);
            }
            if (mpCollector != nullptr)
            {
                mpCollector->addResourceName(fileName);
            }
        }
    }
}

ZKPropertyValue* ZKPropertyMapLoaderXML::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    IZKPropertyMap* const map = loadPropertyMap(node, bucket);
    if (map == nullptr)
    {
        return nullptr;
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket,
                                                                  ZKURefCountedPtr<IZKPropertyMap>(map));
}

unsigned long ZKPropertyMapLoaderXML::countDescendents(ZKUXMLNode const& node) const
{
    unsigned long count = 1;
    for (ZKUXMLNode const* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        count += countDescendents(*child);
    }
    return count;
}

bool ZKPropertyMapLoaderXML::loadSingleProperty(ZKUXMLNode const& node, ZKPropertyKey& key,
                                                ZKPropertyValue*& value, ZKUnicodeString& fileName,
                                                eAllocBucket bucket)
{
    ZKPropertyType type = kPropertyType_Unknown;
    IZKPropertyLoaderXML* const loader = mLoaders.getLoader(node, &type, &key);
    if (loader == nullptr)
    {
        return false;
    }
    value = loader->loadProperty(node, bucket);
    if (value == nullptr)
    {
        return false;
    }
    if (type == kPropertyType_XMLRef)
    {
        node.getAttrUnicodeString(fileName, ZKPropertyXML::kValString, ZKUnicodeString::kEmpty);
    }
    return true;
}
