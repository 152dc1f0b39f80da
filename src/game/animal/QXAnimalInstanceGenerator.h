#pragma once
#include "game/animal/IQXAnimalInstanceGenerator.h"
#include "property/value/ZKPropertyCopierVisitorFactory.h"

class IZKPropertyMap;
class QXAnimalGameData;
class ZKPropertyMapFactory;

// Makes animal instance data from the game data's family maps. Nothing is drawn at random: a new
// animal starts as its family's instance data, whose keys win over the appearance data's.
class QXAnimalInstanceGenerator final : public IQXAnimalInstanceGenerator
{
public:
    QXAnimalInstanceGenerator(ZKPropertyMapFactory const& maps, ZKPropertyKeyToTypeMap const& keyTypes,
                              QXAnimalGameData const& gameData)
        : mMaps(maps), mCopiers(keyTypes), mGameData(gameData)
    {
    }

    // Null only when no memory could be had.
    ZKURefCountedPtr<IZKPropertyMap> createInstanceDataForNewAnimal(ZKStringToken const& family) override;
    ZKURefCountedPtr<IZKPropertyMap> addAppearanceData(ZKStringToken const& family,
                                                       IZKPropertyMap& instanceData) override;

private:
    // Copies source into destination, keeping every key destination has.
    void copyUnder(IZKPropertyMap& destination, IZKPropertyMap const* source) const;

    ZKPropertyMapFactory const& mMaps;
    ZKPropertyCopierVisitorFactory mCopiers;
    QXAnimalGameData const& mGameData;
};
