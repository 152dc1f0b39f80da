#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/gui/screens/IQXGUIAchievementDisplay.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

class IZKGUILayout;
class IZKTaskSource;
class IZKUResourceManager;
class QXAnimalGameData;
class ZKIdentifier;
class ZKString;
class ZKStringToken;

// The category page: the general categories of "Economy/AchievementCategories.xml" in file order,
// then one category per animal family, each with its completed and total achievements. The file is
// read once, when the display is made; without it only the families are listed (the task layer
// reports the missing file as it starts).
class QXGUIAchievementCategoriesDisplay final : public IQXGUIAchievementDisplay
{
public:
    QXGUIAchievementCategoriesDisplay(IZKGUILayout* layout, IZKUResourceManager& resources,
                                      IZKTaskSource const& tasks, QXAnimalGameData const& animals);

    void display() override;

private:
    void addCategory(ZKStringToken const& titleLocID, ZKIdentifier const& category, ZKString const& icon);

    IZKGUILayout* mpLayout;
    IZKTaskSource const& mTasks;
    QXAnimalGameData const& mAnimals;
    ZKURefCountedConstPtr<IZKPropertyMap> mCategories;
    ZKURefCountedPtr<IZKPropertyVector> mItem;
};
