/*
 * Finds the loader for raw property data embedded in XML. Registration stores each binary loader
 * together with an adapter that wraps it, under the same type in two parallel maps. A lookup reads
 * the name from the payload header, turns it into a type and returns the adapter for that type,
 * which the manager keeps owning. Loaders must therefore be registered before nodes of their type
 * are looked up.
 */
#include "property/xml/ZKUBinaryPropertyLoaderManager.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLBinaryData.h"
#include "property/xml/IZKPropertyLoaderBinary.h"
#include "property/xml/ZKBinaryPropertyHeader.h"
#include "property/xml/ZKPropertyLoaderBinaryFromXML.h"

ZKUBinaryPropertyLoaderManager::ZKUBinaryPropertyLoaderManager(ZKPropertyKeyToTypeMap const& keyTypes,
                                                               IZKErrorHandler& errorHandler)
    : mErrorHandler(errorHandler), mKeyTypes(keyTypes)
{
}

ZKUBinaryPropertyLoaderManager::~ZKUBinaryPropertyLoaderManager()
{
    // The adapters were built around the loaders, so they go first and never outlast what they
    // wrap.
    for (auto const& entry : mXMLAdapters)
    {
        delete entry.value;
    }
    for (auto const& entry : mLoaders)
    {
        delete entry.value;
    }
}

void ZKUBinaryPropertyLoaderManager::registerLoader(ZKPropertyType type, IZKPropertyLoaderBinary* loader)
{
    auto* const adapter = new (kAllocBucketGeneral) ZKPropertyLoaderBinaryFromXML(loader, mErrorHandler);
    auto const present = mLoaders.find(type);
    // The two maps gain their entries together and so hold the same types. The replacement path
    // below relies on this when it uses the adapter it finds without checking for the end.
    if (present == mLoaders.end())
    {
        mLoaders.insert(type, loader, true);
        mXMLAdapters.insert(type, adapter, true);
        return;
    }
    // Registering the same loader again must not delete it, because the pointer stays in the map;
    // only its adapter is replaced.
    if (present->value != loader)
    {
        delete present->value;
    }
    present->value = loader;
    auto const presentAdapter = mXMLAdapters.find(type);
    delete presentAdapter->value;
    presentAdapter->value = adapter;
}

IZKPropertyLoaderXML* ZKUBinaryPropertyLoaderManager::getXMLLoader(ZKUXMLNode const& node,
                                                                   ZKPropertyType* type,
                                                                   ZKPropertyKey* key) const
{
    // The node's type has to be checked before the static_cast below, which does no check of its
    // own.
    if (node.getType() != ZKUXMLNode::BINARY_DATA)
    {
        mErrorHandler.report("Raw property data expected.");
        return nullptr;
    }
    ZKPropertyType found = kPropertyType_int;
    if (!readNameAndType(static_cast<ZKUXMLBinaryData const&>(node), &found, key))
    {
        mErrorHandler.report("Raw property data without a name ended by a zero byte.");
        return nullptr;
    }
    if (type != nullptr)
    {
        *type = found;
    }
    // The type and key have already been written at this point, so a caller gets them even when no
    // loader exists and the result is null.
    auto const adapter = mXMLAdapters.find(found);
    if (adapter == mXMLAdapters.end() || adapter->value == nullptr)
    {
        ZKString message;
        message.printf("No property loader found for property type '%s'.",
                       ConvertPropertyTypeEnumToString(found).getStr().c_str());
        mErrorHandler.report(message.c_str());
        return nullptr;
    }
    return adapter->value;
}

bool ZKUBinaryPropertyLoaderManager::readNameAndType(ZKUXMLBinaryData const& data, ZKPropertyType* type,
                                                     ZKPropertyKey* key) const
{
    ZKBinaryPropertyHeader header;
    if (!header.load(data.getData(), data.getSize()))
    {
        return false;
    }
    auto const declared = mKeyTypes.find(header.getName());
    // A declared key wins over a type name: a key named "int" but declared as another type gets
    // its declared type. Only undeclared names are converted as type names.
    ZKPropertyType const found =
        declared != mKeyTypes.end()
            ? declared->second
            : ConvertStringToPropertyTypeEnum(header.getName().getToken(), mErrorHandler);
    if (type != nullptr)
    {
        *type = found;
    }
    if (key != nullptr)
    {
        *key = header.getName();
    }
    return true;
}

IZKPropertyLoaderBinary* ZKUBinaryPropertyLoaderManager::findLoader(ZKPropertyType type) const
{
    auto const entry = mLoaders.find(type);
    return entry != mLoaders.end() ? entry->value : nullptr;
}
