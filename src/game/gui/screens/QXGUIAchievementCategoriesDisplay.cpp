/*
 * Sends one "addCategoryItem" per category, drawing on two sources that end in the same
 * addCategory() call. The general categories come from a property map loaded in the constructor,
 * while the families are asked for on each display(). Completion counts are also worked out on
 * each call, so a page shown again has current numbers.
 */
#include "game/gui/screens/QXGUIAchievementCategoriesDisplay.h"

#include "core/file/ZKUResourceName.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/animal/IQXAnimalFamily.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "game/setting/economy/QXTaskCategoryCompletion.h"
#include "property/keys/ZKPropKeys.h"
#include "resource/IZKUResourceManager.h"
#include "ui/IZKGUILayout.h"
#include "ui/ZKUILocIDBuilder.h"

// The slot order given here is the contract with addCategory(): title, icon, category, completed,
// total and a flag. Each get<T>() there must match the type at the same index.
QXGUIAchievementCategoriesDisplay::QXGUIAchievementCategoriesDisplay(IZKGUILayout* layout,
                                                                     IZKUResourceManager& resources,
                                                                     IZKTaskSource const& tasks,
                                                                     QXAnimalGameData const& animals)
    : mpLayout(layout), mTasks(tasks), mAnimals(animals),
      mCategories(
          resources.loadTypedConst<IZKPropertyMap>(ZKUResourceName(u"Economy/AchievementCategories.xml"),
                                                   true, IZKPropertyMap::getStaticResourceType())),
      mItem(QXScreenArguments::make({kPropertyType_unicodestring, kPropertyType_string,
                                     kPropertyType_Identifier, kPropertyType_int, kPropertyType_int,
                                     kPropertyType_bool}))
{
}

void QXGUIAchievementCategoriesDisplay::display()
{
    // A missing map or a missing list leaves this null, and the loop condition then ends the loop
    // before its first pass.
    ZKURefCountedPtr<IZKPropertyVector> const general =
        mCategories ? mCategories->getPropertyVector(kCategoryListToken, nullptr) : nullptr;
    for (unsigned long i = 0; general && i < general->size(); ++i)
    {
        // tryGet() tests the element's type before get() reads it, so an element that is not a map
        // becomes null and is skipped instead of stopping the list.
        ZKURefCountedPtr<IZKPropertyMap> const entry =
            general->at(i)->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() != nullptr
                ? general->at(i)->get<ZKURefCountedPtr<IZKPropertyMap>>()
                : nullptr;
        if (!entry)
        {
            continue;
        }
        IZKPropertyMap const& category = *entry;
        addCategory(
            category.getStringToken(kTitleLocIDToken, ZKStringToken::sEmptyString),
            category.getPropertyConst<ZKIdentifier>(kCategoryTagToken, ZKIdentifier::sInvalidIdentifier),
            category.getPropertyConst<ZKString>(kIconNameToken, ZKString()));
    }
    // The family name is both the key to the family's data and, as an identifier, the category its
    // tasks are counted under. A family without data still gets a row, with an empty title and
    // icon but real counts.
    for (IQXAnimalFamily const* family : mAnimals.getFamilyList())
    {
        ZKStringToken const name = family->getFamilyName();
        ZKURefCountedConstPtr<IZKPropertyMap> const data = mAnimals.getFamilyData(name);
        addCategory(
            data ? data->getStringToken(kAnimalFamilyDisplayNameLocIDToken, ZKStringToken::sEmptyString)
                 : ZKStringToken::sEmptyString,
            ZKIdentifier(name),
            data ? data->getPropertyConst<ZKString>(kIconNameToken, ZKString()) : ZKString());
    }
}

void QXGUIAchievementCategoriesDisplay::addCategory(ZKStringToken const& titleLocID,
                                                    ZKIdentifier const& category, ZKString const& icon)
{
    if (mpLayout == nullptr || !mItem)
    {
        return;
    }
    // The vector is shared by all rows, so the title is emptied first to keep the previous row's
    // text from showing through.
    ZKUnicodeString& title = mItem->at(0)->get<ZKUnicodeString>();
    title.set(u"");
    ZKUILocIDBuilder::buildUIStringForLocID(titleLocID, title);
    mItem->at(1)->get<ZKString>() = icon;
    mItem->at(2)->get<ZKIdentifier>() = category;
    unsigned int total = 0;
    unsigned int complete = 0;
    // The counts come back unsigned and are cast because the slots were made as int. With 5 of 12
    // tasks complete, slot 3 holds 5 and slot 4 holds 12.
    QXTaskCategoryCompletion(mTasks).getCompletion(category, total, complete);
    mItem->at(3)->get<int>() = static_cast<int>(complete);
    mItem->at(4)->get<int>() = static_cast<int>(total);
    mItem->at(5)->get<bool>() = false;
    mpLayout->sendCommand("addCategoryItem", &mItem);
}
