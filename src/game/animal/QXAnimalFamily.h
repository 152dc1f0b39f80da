#pragma once
#include "game/animal/IQXAnimalFamily.h"

class IQXFamilyDataSource;
class IZKNewManager;
class ZKAUnlockManager;
class ZKIdentifier;
class ZKPropertyKey;

// A family's state that also tells the economy: the new-item manager when the family's first new
// animal arrives or its last one stops being new, the unlock manager on every unlock.
class QXAnimalFamily final : public IQXAnimalFamily
{
public:
    // Owns inner.
    QXAnimalFamily(IQXAnimalFamily* inner, ZKAUnlockManager& unlocks, IZKNewManager& newItems,
                   IQXFamilyDataSource& familyData);
    ~QXAnimalFamily() override;
    QXAnimalFamily(QXAnimalFamily const&) = delete;
    QXAnimalFamily& operator=(QXAnimalFamily const&) = delete;

    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;
    ZKStringToken getFamilyName() const override;
    bool isUnlocked() const override;
    int getNewAnimalCount() const override;
    void addNewAnimal() override;
    void removeNewAnimal() override;
    void unlock() override;
    void copy(IQXAnimalFamily const& other) override;

    // The identifier the family's data holds under key; the invalid one without it.
    ZKIdentifier const& findIDFromFamilyData(ZKPropertyKey const& key) const;

private:
    IQXAnimalFamily* mpInner;
    ZKAUnlockManager& mUnlocks;
    IZKNewManager& mNewItems;
    IQXFamilyDataSource& mFamilyData;
};
