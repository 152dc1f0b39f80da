/*
 * Implements one node of a build tree: a named slot with a list of options, of which one may be
 * current. Adding, removing and looking up nested slots go through getCurrentOption into that
 * option's child vector, whose nodes lead back to this code one level down. Slots under the other
 * options therefore stay stored but out of reach until their item is chosen again. Saving and
 * loading recurse the same way, but also cover options that are not current.
 */
#include "entity/ZKABuildData.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/ZKABuildDataOption.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKPropertyType.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"

ZKABuildData::ZKABuildData(ZKStringToken name, unsigned int guid, ZKUResourceName const& item,
                           unsigned int parentGUID, bool itemsRemembered, bool previewRoot)
    : mName(name), mGUID(guid), mParentGUID(parentGUID), mItemsRemembered(itemsRemembered),
      mPreviewRoot(previewRoot)
{
    if (item.isValid())
    {
        setItemResourceName(item);
    }
}

ZKABuildData::ZKABuildData(ZKABuildData const& other)
{
    copyBuildData(other);
}

ZKABuildData::ZKABuildData(ZKURefCountedPtr<IZKPropertyMap> const& form, IZKErrorHandler& errors)
    : mName(form->getStringToken(kParentEntityNameToken))
{
    // The form must not be null. A missing option list arrives as a null pointer, which
    // unserializeOptions accepts, and a missing index arrives as kNoOption, which matches no form.
    ZKURefCountedPtr<IZKPropertyVector> const options =
        form->getPropertyVector(kBuildOptionsToken, ZKURefCountedPtr<IZKPropertyVector>());
    mCurrentOption = unserializeOptions(options, form->getInt(kIntValueToken, kNoOption), errors);
}

ZKABuildData::~ZKABuildData()
{
    clearOptions();
}

void ZKABuildData::copyBuildData(ZKABuildData const& other)
{
    mName = other.mName;
    mGUID = other.mGUID;
    mParentGUID = other.mParentGUID;
    mItemsRemembered = other.mItemsRemembered;
    mPreviewRoot = other.mPreviewRoot;
    // Only setItemResourceName touches the options here, so those this slot already has survive
    // the copy with their nested slots. If the other slot has no current item, this one keeps its
    // own choice.
    if (other.getCurrentOption() != nullptr)
    {
        setItemResourceName(other.getItemResourceName());
    }
}

void ZKABuildData::setItemResourceName(ZKUResourceName const& item)
{
    // With options A and B, setting A moves the index to 0 and leaves B stored at 1; setting C
    // after that appends it at index 2.
    for (unsigned long i = 0; i < mOptions.size(); ++i)
    {
        if (mOptions[i]->getItem() == item)
        {
            mCurrentOption = static_cast<int>(i);
            return;
        }
    }
    mOptions.push_back(new (kAllocBucketGeneral) ZKABuildDataOption(item));
    mCurrentOption = static_cast<int>(mOptions.size() - 1);
}

ZKUResourceName const& ZKABuildData::getItemResourceName() const
{
    ZKABuildDataOption const* const current = getCurrentOption();
    return current != nullptr ? current->getItem() : ZKUResourceName::sInvalidResourceName;
}

ZKABuildDataOption* ZKABuildData::getCurrentOption() const
{
    bool const chosen = mCurrentOption >= 0 && static_cast<unsigned long>(mCurrentOption) < mOptions.size();
    return chosen ? mOptions[static_cast<unsigned long>(mCurrentOption)] : nullptr;
}

ZKABuildData* ZKABuildData::addChild(ZKABuildData const& data)
{
    ZKABuildDataOption* const current = getCurrentOption();
    return current != nullptr ? current->addChild(data) : nullptr;
}

bool ZKABuildData::removeChild(unsigned int guid)
{
    if (guid == mGUID)
    {
        remove();
        return true;
    }
    // Only the current option is searched, so a slot stored under another option is not emptied
    // and the answer is false.
    ZKABuildDataOption* const current = getCurrentOption();
    return current != nullptr && current->removeChild(guid);
}

void ZKABuildData::remove()
{
    // The index is reset even when the options are kept: their nested slots then drop out of every
    // lookup, while their data waits for setItemResourceName to find the same item.
    mCurrentOption = kNoOption;
    mPreviewRoot = false;
    if (!mItemsRemembered)
    {
        clearOptions();
    }
}

ZKABuildData const* ZKABuildData::getChild(ZKStringToken const& name) const
{
    ZKABuildDataOption const* const current = getCurrentOption();
    return current != nullptr ? current->getChild(name) : nullptr;
}

ZKABuildData* ZKABuildData::getParentOf(unsigned int guid)
{
    ZKABuildDataOption* const current = getCurrentOption();
    return current != nullptr ? current->getParentOf(guid) : nullptr;
}

void ZKABuildData::clearOptions()
{
    for (ZKABuildDataOption* option : mOptions)
    {
        // Deleting an option destroys its child vector, which deletes its nodes and so their
        // options: the whole subtree goes, and pointers into it become invalid.
        delete option;
    }
    mOptions.clear();
    mCurrentOption = kNoOption;
}

ZKURefCountedPtr<IZKPropertyMap> ZKABuildData::serialize() const
{
    ZKURefCountedPtr<IZKPropertyMap> const form(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    form->setProperty(kParentEntityNameToken, mName, kAllocBucketLoading);
    // serializeOptions fills this in, so it has to run before the index is stored. The index
    // refers to the saved order, not to mOptions.
    int current = kNoOption;
    form->setProperty(kBuildOptionsToken, serializeOptions(current), kAllocBucketLoading);
    form->setProperty(kIntValueToken, current, kAllocBucketLoading);
    return form;
}

ZKURefCountedPtr<IZKPropertyVector> ZKABuildData::serializeOptions(int& currentIndex) const
{
    ZKURefCountedPtr<IZKPropertyVector> const forms(new (kAllocBucketGeneral)
                                                        ZKPropertyVector(mOptions.size()));
    auto const append = [&](ZKABuildDataOption const& option)
    {
        forms->addProperty(kPropertyType_propertymap, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                          kAllocBucketGeneral, option.serialize()));
    };
    // With options A, B, C, D, C current and only B having children, the result is C, B with index
    // 0; A and D are dropped, since choosing them again would restore nothing but the item. With
    // no current option the index is kNoOption, yet options with children are still written.
    ZKABuildDataOption const* const current = getCurrentOption();
    currentIndex = current != nullptr ? 0 : kNoOption;
    if (current != nullptr)
    {
        append(*current);
    }
    for (ZKABuildDataOption const* option : mOptions)
    {
        if (option != current && option->getChildren().hasChildren())
        {
            append(*option);
        }
    }
    return forms;
}

int ZKABuildData::unserializeOptions(ZKURefCountedPtr<IZKPropertyVector> const& forms, int formIndex,
                                     IZKErrorHandler& errors)
{
    int current = kNoOption;
    if (!forms)
    {
        return current;
    }
    int index = 0;
    for (PropertyTypeValuePair const& element : *forms)
    {
        ZKURefCountedPtr<IZKPropertyMap> const form(*element.value);
        ZKUResourceName item;
        // A skipped option would shift the later ones onto the wrong index.
        if (form && ZKABuildDataOption::readItemName(*form, item, errors))
        {
            // The position is taken from mOptions, not from the forms. If form 0 is refused and
            // formIndex is 2, form 1 lands at 0 and form 2 at 1, so an empty slot gets 1 as its
            // current option.
            if (index == formIndex)
            {
                current = static_cast<int>(mOptions.size());
            }
            mOptions.push_back(new (kAllocBucketGeneral) ZKABuildDataOption(form, errors));
        }
        ++index;
    }
    return current;
}
