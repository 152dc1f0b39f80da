/*
 * Builds one pair value from two named children of an element. loadProperty finds each side by its
 * name attribute, lets the loader manager pick a loader for that child, and wraps both results
 * with their types in a reference-counted pair. A side that fails does not stop the load, so a
 * pair is still returned when one or both values are null.
 */
#include "property/xml/ZKPropertyLoaderXMLPropertyPair.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyPair.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"

ZKPropertyLoaderXMLPropertyPair::ZKPropertyLoaderXMLPropertyPair(ZKUXMLPropertyLoaderManager& loaders)
    : mLoaders(loaders), mKeyName(ZKPropertyXML::kKeyString), mValueName(ZKPropertyXML::kValueString)
{
}

ZKPropertyValue* ZKPropertyLoaderXMLPropertyPair::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    ZKPropertyType keyType = kPropertyType_Unknown;
    ZKPropertyType valueType = kPropertyType_Unknown;
    ZKPropertyValue* const key =
        loadPropertyFromNode(getXMLNodePropertyName(&node, mKeyName), &keyType, bucket);
    ZKPropertyValue* const value =
        loadPropertyFromNode(getXMLNodePropertyName(&node, mValueName), &valueType, bucket);
    ZKURefCountedPtr<IZKPropertyPair> const pair(new (bucket) ZKPropertyPair(keyType, key, valueType, value));
    // Without memory no pair has taken the two values, so they still belong to this method and
    // must be deleted here. Deleting a null side does nothing.
    if (!pair)
    {
        delete key;
        delete value;
        return nullptr;
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, pair);
}

ZKPropertyValue* ZKPropertyLoaderXMLPropertyPair::loadPropertyFromNode(ZKUXMLNode const* node,
                                                                       ZKPropertyType* type,
                                                                       eAllocBucket bucket) const
{
    *type = kPropertyType_Unknown;
    // The type was reset first, so a missing child leaves kPropertyType_Unknown rather than
    // whatever the caller's variable held.
    if (node == nullptr)
    {
        return nullptr;
    }
    IZKPropertyLoaderXML* const loader = mLoaders.getLoader(*node, type, nullptr);
    return loader != nullptr ? loader->loadProperty(*node, bucket) : nullptr;
}

ZKUXMLNode const* ZKPropertyLoaderXMLPropertyPair::getXMLNodePropertyName(ZKUXMLNode const* parent,
                                                                          ZKStringToken const& name)
{
    for (ZKUXMLNode const* child = parent->getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        // The attribute has to exist: a child without it would read as the default token and so
        // match a search for that same token.
        if (child->getNamedAttribute(ZKPropertyXML::kNameString) != nullptr &&
            child->getAttrStringToken(ZKPropertyXML::kNameString, ZKStringToken::sEmptyString) == name)
        {
            return child;
        }
    }
    return nullptr;
}
