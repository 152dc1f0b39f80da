#pragma once

class IQXAnimalFamily;
class IQXFamilyDataSource;
class IZKNewManager;
class ZKAUnlockManager;

// Makes the game data's family records: each one a QXAnimalFamily around a plain record.
class QXAnimalFamilyFactory
{
public:
    QXAnimalFamilyFactory(ZKAUnlockManager& unlocks, IZKNewManager& newItems, IQXFamilyDataSource& familyData)
        : mUnlocks(unlocks), mNewItems(newItems), mFamilyData(familyData)
    {
    }

    // Null when no memory could be had.
    IQXAnimalFamily* create() const;

private:
    ZKAUnlockManager& mUnlocks;
    IZKNewManager& mNewItems;
    IQXFamilyDataSource& mFamilyData;
};
