/*
 * Reads the list of key declarations from a resource and adds it to the shared key-to-type map.
 * Registration loads the file, walks the list in order and hands each element to registerPair,
 * which checks its shape before touching the map. Bad entries and conflicting types go to the
 * error handler and do not stop the walk.
 */
#include "property/convert/ZKPropertyKeyRegistry.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "property/convert/ZKPayload.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyPair.h"
#include "property/value/IZKPropertyVector.h"
#include "resource/IZKUResourceManager.h"

ZKPropertyKeyRegistry::ZKPropertyKeyRegistry(IZKAResourceSystem& resourceSystem,
                                             ZKPropertyKeyToTypeMap& keyTypes, IZKUResourceManager& resources,
                                             IZKErrorHandler& errors)
    : mKeyTypes(keyTypes), mResourceSystem(resourceSystem), mResources(resources), mErrors(errors)
{
}

ZKPropertyKeyRegistry::~ZKPropertyKeyRegistry() = default;

bool ZKPropertyKeyRegistry::loadPropertyKeys()
{
    mFile = mResources.loadTypedConst<IZKPropertyMap>(ZKUResourceName(u"Properties/PropertyKeys.xml"), true,
                                                      IZKPropertyMap::getStaticResourceType());
    if (!mFile)
    {
        return false;
    }
    // A file without the list still counts as loaded, so the caller has to test mKeyList
    // separately.
    auto const* const list = getPayload<ZKURefCountedPtr<IZKPropertyVector>>((*mFile)[kPropertyKeysToken]);
    mKeyList = list != nullptr ? *list : nullptr;
    return true;
}

void ZKPropertyKeyRegistry::registerPropertyTypes()
{
    if (!loadPropertyKeys() || !mKeyList)
    {
        return;
    }
    for (unsigned long i = 0; i < mKeyList->size(); ++i)
    {
        PropertyTypeValuePair const* const element = mKeyList->getTypeValuePair(i);
        registerPair(i, *element->value, element->type);
    }
}

void ZKPropertyKeyRegistry::registerPair(unsigned long index, ZKPropertyValue const& element,
                                         ZKPropertyType elementType)
{
    auto const* const pair = getPayload<ZKURefCountedPtr<IZKPropertyPair>>(element);
    // Both pointers depend on the same test, so key and type are either both null or both set. The
    // check below relies on this when it reads type after testing only key.
    PropertyTypeValuePair const* const key =
        pair != nullptr && *pair ? &(*pair)->getKeyTypeValuePair() : nullptr;
    PropertyTypeValuePair const* const type =
        pair != nullptr && *pair ? &(*pair)->getValueTypeValuePair() : nullptr;
    if (elementType != kPropertyType_propertypair || key == nullptr ||
        key->type != kPropertyType_PropertyKey || type->type != kPropertyType_ePropertyType)
    {
        ZKString message;
        message.printf(
            "Property keys: entry %lu is not a pair of a \"PropertyKey\" and an \"ePropertyType\"; "
            "it is skipped.",
            index);
        mErrors.report(message.c_str());
        return;
    }
    ZKPropertyKey const& name = key->value->get<ZKPropertyKey>();
    ZKPropertyType const declared = type->value->get<ZKPropertyType>();
    // The first declaration wins, because emplace leaves an existing entry as it is.
    auto const [entry, added] = mKeyTypes.emplace(name, declared);
    mDeclaredKeys += added ? 1 : 0;
    // Repeating a key with the same type is silent. If a key is already an integer and the file
    // calls it a float, added is false, the count stays, the types differ and the conflict is
    // reported.
    if (!added && entry->second != declared)
    {
        ZKString message;
        message.printf("Property keys: \"%s\" is declared as \"%s\" and keeps that type, not \"%s\".",
                       name.getToken().getStr().c_str(),
                       ConvertPropertyTypeEnumToString(entry->second).getStr().c_str(),
                       ConvertPropertyTypeEnumToString(declared).getStr().c_str());
        mErrors.report(message.c_str());
    }
}
