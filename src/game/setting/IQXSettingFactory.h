#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "property/keys/ZKPropertyKey.h"

#include <memory>

class IQXSetting;
class IZKPropertyMap;
class IZKInstanceDataManager;
class IZKSettingManager;
class ZKASymptomManagerMap;
class ZKUpdateableComposite;

// Builds the setting a change loads, with the services that outlive settings.
class IQXSettingFactory
{
public:
    // What a new setting is given by the manager that loads it.
    struct Creation
    {
        IZKSettingManager& settings;
        IZKInstanceDataManager& instances;
        ZKURefCountedPtr<IZKPropertyMap> sharedData;
        ZKStringToken instanceID;
        ZKPropertyKey behaviorKey;
        // Null when the collision-layer file does not load: the default layers then.
        ZKURefCountedConstPtr<IZKPropertyMap> collisionLayers;
        ZKUpdateableComposite& updateables;
        // The animals' symptom managers, kept across settings; null: the animals react to no touch.
        ZKASymptomManagerMap* symptoms = nullptr;
    };

    virtual ~IQXSettingFactory() = default;
    // Null, with a report, when the setting cannot be made.
    virtual std::unique_ptr<IQXSetting> createSetting(Creation const& creation) = 0;
};
