#pragma once
#include "entity/IZKControllerFactory.h"

class IZKUTimekeeper;
class ZKASymptomManager;

// Makes the symptom generator of one animal, paced between the animal's
// "MinimumSymptomSpawnTime" (60 s) and "MaximumSymptomSpawnTime" (300 s).
class ZKASymptomGeneratorControllerFactory : public IZKControllerFactory
{
public:
    ZKASymptomGeneratorControllerFactory(ZKASymptomManager& symptoms, IZKUTimekeeper const& time)
        : mSymptoms(symptoms), mTime(time)
    {
    }

    // Null when the animal is gone.
    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& animal,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    ZKASymptomManager& mSymptoms;
    IZKUTimekeeper const& mTime;
};
