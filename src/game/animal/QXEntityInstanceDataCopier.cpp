/*
 * Copies only those properties that the source itself names in a list property. copy makes a new
 * map for instance data, and copyFromTemplate fills an existing one; they differ in the list key
 * they pass to copySelected, which gathers the names and sends a selecting copier through the
 * source.
 */
#include "game/animal/QXEntityInstanceDataCopier.h"

#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyCopierVisitor.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "resource/IZKUResourceManager.h"

// mCopiers is built from the member mKeyTypes, so mKeyTypes must be declared before it in the
// class: members are initialised in declaration order.
QXEntityInstanceDataCopier::QXEntityInstanceDataCopier(IZKUResourceManager const& resources,
                                                       ZKPropertyKeyToTypeMap const& keyTypes)
    : mKeyTypes(keyTypes), mCopiers(mKeyTypes), mResources(resources)
{
}

ZKURefCountedPtr<IZKPropertyMap> QXEntityInstanceDataCopier::copy(IZKPropertyMap const& source)
{
    ZKURefCountedPtr<IZKPropertyMap> const copy(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    if (!copy)
    {
        return nullptr;
    }
    // The description name is written separately because it comes from the resource manager's
    // answer for the source, not from the list of selected keys.
    copy->setProperty(kDescriptionNameToken, mResources.getDescriptionName(source).getStr(),
                      kAllocBucketGeneral);
    copySelected(source, kSaveToInstanceDataToken, *copy);
    return copy;
}

void QXEntityInstanceDataCopier::copyFromTemplate(IZKPropertyMap const& source,
                                                  IZKPropertyMap& destination) const
{
    copySelected(source, kCopyFromTemplateDataToken, destination);
}

void QXEntityInstanceDataCopier::copySelected(IZKPropertyMap const& source, ZKPropertyKey const& listKey,
                                              IZKPropertyMap& destination) const
{
    IZKPropertyMap::PropertyValueList lists;
    source.getProperties(listKey, lists);
    // The lookup can yield several lists; their names are pooled here, so one visit of the source
    // serves them all.
    ZKPropertyKeyList keys;
    for (ZKPropertyValue const* value : lists)
    {
        auto const* const list =
            value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyVector>>() : nullptr;
        for (unsigned long i = 0; list != nullptr && *list && i < (*list)->size(); ++i)
        {
            ZKPropertyValue const* const element = (**list)[i];
            if (auto const* const name = element != nullptr ? element->tryGet<ZKStringToken>() : nullptr)
            {
                keys.push_back(ZKPropertyKey(*name));
            }
        }
    }
    // With no usable name the destination stays untouched and no copier is created.
    if (keys.empty())
    {
        return;
    }
    if (IZKPropertyCopierVisitor* const copier = mCopiers.createPropertyCopierDeepSelect(destination, keys))
    {
        source.acceptPropertyVisitor(*copier);
        // The copier goes back to the factory that made it, and only after the visit has finished
        // using it.
        mCopiers.destroyPropertyCopier(*copier);
    }
}
