/*
 * Walks a vector of maps once, in the constructor, and turns the usable elements into references
 * held in mResources. Each element must yield both a name and a type before the manager is asked
 * to load it. Since update does nothing, data that changes after construction has no effect on
 * what is held.
 */
#include "resource/ZKResourcePrecacher.h"

#include "core/file/ZKUResourceName.h"
#include "core/file/ZKUResourceType.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValue.h"
#include "resource/IZKUResourceManager.h"

#include <utility>

ZKResourcePrecacher::ZKResourcePrecacher(IZKUMessageHandler& handler, unsigned int id,
                                         IZKPropertyMap const& data, IZKUResourceManager const& resources)
    : ZKController(handler, id)
{
    ZKURefCountedPtr<IZKPropertyVector> const list = data.getPropertyVector(kResourcesToken, {});
    if (!list)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *std::as_const(list))
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const entry =
            static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*element.value);
        // Both pointers lead into the entry's own values, so entry has to stay in scope until the
        // load below has used them.
        ZKUnicodeString const* const name =
            entry ? entry->getPropertyPointerConst<ZKUnicodeString>(kResourceNameToken) : nullptr;
        ZKUResourceType const* const type =
            entry ? entry->getPropertyPointerConst<ZKUResourceType>(kResourceTypeToken) : nullptr;
        if (name == nullptr || type == nullptr)
        {
            continue;
        }
        // Testing the pointer here keeps null out of mResources, so users of getResources need no
        // check.
        if (ZKURefCountedConstPtr<IZKUResource> resource =
                resources.load(ZKUResourceName(*name), true, *type, nullptr))
        {
            mResources.push_back(std::move(resource));
        }
    }
}
