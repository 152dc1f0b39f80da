/*
 * Converts one option of a build slot to and from its saved property map. The item name is stored
 * as text and the nested slots as a child list, which hands the work on to the child vector and so
 * to the next level of the tree.
 */
#include "entity/ZKABuildDataOption.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "resource/ZKAResourceManager.h"

namespace
{
// The saved reader converted names through a buffer of 255 characters and the terminator.
constexpr unsigned long kMaxItemNameLength = 255;
} // namespace

ZKABuildDataOption::ZKABuildDataOption(ZKURefCountedPtr<IZKPropertyMap> const& form, IZKErrorHandler& errors)
{
    // The result is not looked at: unserializeOptions has already run the same check on this form,
    // and a refused name would leave mItem as default-constructed.
    readItemName(*form, mItem, errors);
    ZKURefCountedPtr<IZKPropertyVector> const children =
        form->getPropertyVector(kChildBuildItemsToken, ZKURefCountedPtr<IZKPropertyVector>());
    if (children)
    {
        mChildren.unserialize(children, errors);
    }
}

bool ZKABuildDataOption::readItemName(IZKPropertyMap const& form, ZKUResourceName& out,
                                      IZKErrorHandler& errors)
{
    ZKString const& text = form.getString(kStringValueToken);
    // The limit is inclusive: 255 characters pass, 256 are refused. On either refusal the output
    // keeps its earlier value.
    if (text.length() > kMaxItemNameLength)
    {
        errors.report("Build data: an item name is longer than 255 characters; its option is skipped");
        return false;
    }
    ZKUnicodeString name;
    name.convert(text.c_str());
    // The check works on a copy, so the name stored is the text as it was read, whatever
    // normalizeName does to its argument.
    ZKUnicodeString checked = name;
    if (!ZKAResourceManager::normalizeName(checked))
    {
        errors.report("Build data: an item name lies outside the content; its option is skipped");
        return false;
    }
    out = ZKUResourceName(name);
    return true;
}

ZKURefCountedPtr<IZKPropertyMap> ZKABuildDataOption::serialize() const
{
    ZKURefCountedPtr<IZKPropertyMap> const form(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    ZKString item;
    item.convert(mItem.getStr().c_str());
    form->setProperty(kStringValueToken, item, kAllocBucketLoading);
    // An option without nested slots gets no child list at all; the reading constructor takes the
    // missing property as null and leaves mChildren empty.
    if (mChildren.hasChildren())
    {
        form->setProperty(kChildBuildItemsToken, mChildren.serialize(), kAllocBucketLoading);
    }
    return form;
}
