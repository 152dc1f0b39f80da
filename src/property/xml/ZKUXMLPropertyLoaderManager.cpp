/*
 * Finds the loader for an XML property element and owns the loaders registered with it. getLoader
 * passes raw data nodes to the binary registry and handles other nodes itself: it checks the
 * attributes, turns the type name into an enum value and looks that up through findLoader.
 * Failures on this second path are reported to the error handler and come back as null, so a
 * caller has to test the result.
 */
#include "property/xml/ZKUXMLPropertyLoaderManager.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/IZKPropertyMap.h"
#include "property/xml/IZKPropertyLoaderXML.h"
#include "property/xml/ZKPropertyXML.h"
#include "property/xml/ZKUBinaryPropertyLoaderManager.h"

// The error handler and the binary registry are only referred to and are not deleted here, so both
// must outlive the manager.
ZKUXMLPropertyLoaderManager::ZKUXMLPropertyLoaderManager(ZKPropertyKeyToTypeMap const&,
                                                         IZKErrorHandler& errorHandler,
                                                         ZKUBinaryPropertyLoaderManager const* binaryLoaders)
    : mErrorHandler(errorHandler), mpBinaryLoaders(binaryLoaders)
{
}

ZKUXMLPropertyLoaderManager::~ZKUXMLPropertyLoaderManager()
{
    // Each entry is deleted on its own, so one loader object must not be registered under two
    // types.
    for (auto const& entry : mLoaders)
    {
        delete entry.value;
    }
}

void ZKUXMLPropertyLoaderManager::registerLoader(ZKPropertyType type, IZKPropertyLoaderXML* loader)
{
    auto const present = mLoaders.find(type);
    if (present != mLoaders.end())
    {
        // Registering the same pointer again must not delete it, or the map would be left holding
        // a freed loader.
        if (present->value != loader)
        {
            delete present->value;
        }
        present->value = loader;
        return;
    }
    mLoaders.insert(type, loader, true);
}

IZKPropertyLoaderXML* ZKUXMLPropertyLoaderManager::getLoader(ZKUXMLNode const& node, ZKPropertyType* type,
                                                             ZKPropertyKey* key) const
{
    if (node.getType() == ZKUXMLNode::BINARY_DATA)
    {
        if (mpBinaryLoaders == nullptr)
        {
            mErrorHandler.report("No property loader found for raw property data.");
            return nullptr;
        }
        return mpBinaryLoaders->getXMLLoader(node, type, key);
    }
    ZKStringToken const& typeName =
        node.getAttrStringToken(ZKPropertyXML::kTypeString, ZKStringToken::sEmptyString);
    if (typeName.empty())
    {
        mErrorHandler.report("Property missing 'type' attribute");
        return nullptr;
    }
    ZKStringToken const& keyName =
        node.getAttrStringToken(ZKPropertyXML::kNameString, ZKStringToken::sEmptyString);
    // A length of 511 still passes, 512 is refused. When both strings are too long the message
    // quotes the name, cut to its first 64 characters.
    if (typeName.getStr().length() > kMaxNameLength || keyName.getStr().length() > kMaxNameLength)
    {
        ZKString message;
        message.printf("Property name or type longer than %lu characters: '%.64s...'", kMaxNameLength,
                       keyName.getStr().length() > kMaxNameLength ? keyName.getStr().c_str()
                                                                  : typeName.getStr().c_str());
        mErrorHandler.report(message.c_str());
        return nullptr;
    }
    // The type and key are written before the lookup, so they are set even when no loader is
    // found; the error returns above leave them untouched.
    ZKPropertyType const found = ConvertStringToPropertyTypeEnum(typeName, mErrorHandler);
    if (type != nullptr)
    {
        *type = found;
    }
    if (key != nullptr)
    {
        *key = ZKPropertyKey(keyName);
    }
    IZKPropertyLoaderXML* const loader = findLoader(found);
    if (loader == nullptr)
    {
        ZKString message;
        message.printf("No property loader found for property type '%s'.",
                       ConvertPropertyTypeEnumToString(found).getStr().c_str());
        mErrorHandler.report(message.c_str());
    }
    return loader;
}

IZKPropertyLoaderXML* ZKUXMLPropertyLoaderManager::findLoader(ZKPropertyType type) const
{
    auto const entry = mLoaders.find(type);
    return entry != mLoaders.end() ? entry->value : nullptr;
}

void ZKUXMLPropertyLoaderManager::checkForDuplicateKey(IZKPropertyMap& map, ZKPropertyKey key,
                                                       ZKPropertyKey keyForMessage) const
{
    checkForDuplicateKey(map[key], keyForMessage);
}

void ZKUXMLPropertyLoaderManager::checkForDuplicateKey(ZKPropertyValue const& current,
                                                       ZKPropertyKey const& keyForMessage) const
{
    // A duplicate is only reported: the caller gets no result, and the value held so far is not
    // changed here.
    if (current.isNotEqual(ZKPropertyValue::getNullProperty()))
    {
        ZKString message;
        message.printf("Duplicate key '%s' found loading from XML!",
                       keyForMessage.getToken().getStr().c_str());
        mErrorHandler.report(message.c_str());
    }
}
