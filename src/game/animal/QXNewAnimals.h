#pragma once

class IQXAnimalFamilies;
class IZKPropertyMap;

// The "new" flags of animal instances, counted per family.
class QXNewAnimals
{
public:
    explicit QXNewAnimals(IQXAnimalFamilies& families) : mFamilies(families) {}

    static bool isNew(IZKPropertyMap const& animal);
    // An animal not yet new becomes new and its family counts one more new animal.
    void addNew(IZKPropertyMap& animal);

private:
    IQXAnimalFamilies& mFamilies;
};
