#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKUnicodeString.h"
#include "game/animal/QXBasicAnimalFamily.h"
#include "property/value/IZKPropertyMapSerializable.h"

#include <vector>

class IZKErrorHandler;
class QXAnimalGameData;

// The zoo's own saved record: its name, saved in one map with the animal families' state, and a
// snapshot of the families for the save-game index.
class QXZooData final : public IZKPropertyMapSerializable
{
public:
    using FamilySnapshot = std::vector<QXBasicAnimalFamily, ZKAllocator<QXBasicAnimalFamily, kAllocBucketGeneral>>;
    // Saves from this version on carry the zoo's name; the families of older ones are reset.
    static constexpr unsigned int kFirstVersionWithName = 5;

    QXZooData(QXAnimalGameData& animals, IZKErrorHandler& errors);

    // An older save, or a name that is no text, brings the default name back (the latter with a
    // report); the families load from the same map.
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    // "ZooName", then the families' own keys.
    void saveToPropertyMap(IZKPropertyMap& map) override;

    // One entry per family of the animal data, in its order, as the families stand now.
    FamilySnapshot const& getAnimalFamilyList();
    ZKUnicodeString const& getZooName() const { return mZooName; }
    // The player's name for the zoo, saved with the next save.
    void setZooName(ZKUnicodeString const& name) { mZooName = name; }
    // "{id:UI_DEFAULTZOO}".
    static ZKUnicodeString defaultZooName();

private:
    QXAnimalGameData& mAnimals;
    IZKErrorHandler& mErrors;
    FamilySnapshot mFamilies;
    ZKUnicodeString mZooName;
};
