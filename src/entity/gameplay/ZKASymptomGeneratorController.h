#pragma once
#include "core/math/ZKEntityHandle.h"
#include "entity/ZKController.h"
#include "resource/ZKRandomTimeInterval.h"

class ZKASymptomManager;

// Gives an animal a symptom each time a random interval passes, and obeys the symptom messages:
// "TestGiveSymptom", "GiveMaxMinorSymptoms", "ClearAllSymptoms",
// "GenerateMajorSymptomWhenFullyHealthy", "DisableSymptomManager", "EnableSymptomManager" for
// every animal, and "CureAMinorSymptom" targeted at its own. Its id is the animal's GUID.
class ZKASymptomGeneratorController : public ZKController
{
public:
    ZKASymptomGeneratorController(IZKUMessageHandler& handler, ZKASymptomManager& symptoms,
                                  ZKRandomTimeInterval const& interval, ZKEntityHandle const& animal);
    ~ZKASymptomGeneratorController() override;

    void update() override;
    void processMessage(ZKUMessage const& message) override;

private:
    IZKUMessageHandler& mHandler;
    ZKASymptomManager& mSymptoms;
    ZKRandomTimeInterval mInterval;
    ZKEntityHandle mAnimal;
};
