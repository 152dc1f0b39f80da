/*
 * Turns a property value into a resource name and loads that resource as a property map. A value
 * of neither accepted type leaves the name as constructed, so it meets the same validity check as
 * a bad name.
 */
#include "game/gui/screens/QXNamedMapLoader.h"

#include "core/file/ZKUResourceName.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "property/value/ZKPropertyValue.h"
#include "resource/IZKUResourceManager.h"

ZKURefCountedConstPtr<IZKPropertyMap> QXNamedMapLoader::load(IZKUResourceManager& resources,
                                                              ZKPropertyValue const& name)
{
    ZKUResourceName resource;
    // Tried first, so a value that already reads as a resource name needs no conversion.
    if (name.readsAs<ZKUResourceName>())
    {
        resource = name.get<ZKUResourceName>();
    }
    else if (name.readsAs<ZKUnicodeStringToken>())
    {
        resource = ZKUResourceName(name.get<ZKUnicodeStringToken>());
    }
    if (!resource.isValid())
    {
        return nullptr;
    }
    return resources.loadTypedConst<IZKPropertyMap>(resource, true, IZKPropertyMap::getStaticResourceType());
}
