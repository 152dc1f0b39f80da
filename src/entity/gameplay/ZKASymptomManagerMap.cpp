/*
 * Keeps one symptom manager per animal, keyed by the animal's address, and hands out plain
 * pointers that hold until the entry is replaced or destroyed.
 */
#include "entity/gameplay/ZKASymptomManagerMap.h"

#include "entity/IZKEntity.h"
#include "entity/gameplay/ZKASymptomManager.h"
#include "property/keys/ZKPropKeys.h"

ZKASymptomManagerMap::ZKASymptomManagerMap() = default;

ZKASymptomManagerMap::~ZKASymptomManagerMap() = default;

ZKASymptomManager* ZKASymptomManagerMap::createSymptomManager(IZKUMessageHandler& handler, IZKEntity* animal,
                                                              IZKPropertyVector const* symptomList)
{
    if (animal == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<ZKASymptomManager>& entry = mManagers[animal];
    // The new manager is built before the assignment deletes the old one. It keeps a reference to
    // the animal, so the entry must be destroyed before the animal is.
    entry = std::make_unique<ZKASymptomManager>(handler, symptomList, *animal,
                                                animal->getUnsignedInt(kMaxSymptomsToken, 10));
    return entry.get();
}

ZKASymptomManager* ZKASymptomManagerMap::getSymptomManagerForEntity(IZKEntity* animal) const
{
    auto const found = mManagers.find(animal);
    return found != mManagers.end() ? found->second.get() : nullptr;
}

void ZKASymptomManagerMap::destroySymptomManager(IZKEntity* animal)
{
    mManagers.erase(animal);
}
