#include "game/app/QXFactoryFactoryWii.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/app/WiiHomeMenu.h"
#include "sound/kit/ZKWWiseForceFeedbackManager.h"
#include "sound/kit/ZKWWiseSoundManager.h"

IZKUForceFeedbackManagerFactory*
QXFactoryFactoryWii::createForceFeedbackManagerFactory(IZKSoundManager& sound, bool useNull) const
{
    auto* const kit = dynamic_cast<ZKWWiseSoundManager*>(&sound);
    if (useNull || kit == nullptr)
    {
        return mEngineFactory.createForceFeedbackManagerFactory(sound, useNull);
    }
    return new (kAllocBucketLoading) ZKWWiseForceFeedbackManagerFactory(*kit);
}

IZKExternalMenu* QXFactoryFactoryWii::createExternalMenu(IZKUMessageHandler& bus,
                                                         IZKUResourceManager& resources,
                                                         ZKUTimekeeper const& realTime,
                                                         ZKAGameUserSettings const& settings,
                                                         IZKRRenderer&) const
{
    // The menu draws on the device each frame hands it, not through the renderer.
    return new (static_cast<eAllocBucket>(25)) WiiHomeMenu(bus, resources, realTime, settings);
}
