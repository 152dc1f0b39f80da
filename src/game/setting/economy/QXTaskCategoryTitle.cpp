/*
 * Chooses a title by category: a fixed loc id for "Global", and the animal data's award text for
 * any other identifier.
 */
#include "game/setting/economy/QXTaskCategoryTitle.h"

#include "game/animal/QXAnimalGameData.h"
#include "ui/ZKUILocIDBuilder.h"

void QXTaskCategoryTitle::getTitle(ZKIdentifier const& category, ZKUnicodeString& out) const
{
    static ZKIdentifier const sGlobal{ZKStringToken("Global")};
    if (category == sGlobal)
    {
        ZKUILocIDBuilder::buildUIStringForLocID(ZKStringToken("AC_ZOO_AWARDS_TITLE"), out);
        return;
    }
    mAnimals.getFamilyAwardText(category, out);
}
