#pragma once
#include <map>
#include <memory>

class IZKEntity;
class IZKPropertyVector;
class IZKUMessageHandler;
class ZKASymptomManager;

// The symptom manager of each animal; it owns them.
class ZKASymptomManagerMap
{
public:
    ZKASymptomManagerMap();
    ~ZKASymptomManagerMap();

    // Replaces the animal's manager when it has one; the maximum is its "MaxSymptoms" (10).
    ZKASymptomManager* createSymptomManager(IZKUMessageHandler& handler, IZKEntity* animal,
                                            IZKPropertyVector const* symptomList);
    ZKASymptomManager* getSymptomManagerForEntity(IZKEntity* animal) const;
    void destroySymptomManager(IZKEntity* animal);

private:
    std::map<IZKEntity*, std::unique_ptr<ZKASymptomManager>> mManagers;
};
