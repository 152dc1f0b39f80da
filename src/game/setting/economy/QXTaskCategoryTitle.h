#pragma once

class QXAnimalGameData;
class ZKIdentifier;
class ZKUnicodeString;

// The title text of an achievement category: the zoo's awards for "Global", the family's award
// text for a family.
class QXTaskCategoryTitle
{
public:
    explicit QXTaskCategoryTitle(QXAnimalGameData const& animals) : mAnimals(animals) {}

    void getTitle(ZKIdentifier const& category, ZKUnicodeString& out) const;

private:
    QXAnimalGameData const& mAnimals;
};
