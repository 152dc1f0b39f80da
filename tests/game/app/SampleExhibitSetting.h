#pragma once
#include "game/app/SlotZeroChoice.h"
// The sample exhibit loaded as the running program loads it: the opening story asks for it and the
// program's setting manager runs its states, one a frame, until the change is complete. Nothing
// pumps, so a stepped clock stands still while it loads.
#include "core/string/ZKStringToken.h"
#include "core/math/ZKEntityHandle.h"
#include "entity/IZKEntity.h"
#include "entity/render/ZKCameraBase.h"
#include "entity/IZKEntityMgr.h"
#include "game/app/QXFrameSkipper.h"
#include "game/app/QXServiceLayer.h"
#include "game/camera/IZKBackdropCameraManager.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/QXSettingManager.h"
#include "logic/statemachine/IZKStoryManager.h"

// False when the change did not complete within limit frames.
inline bool loadSampleExhibitSetting(QXServiceLayer& services, int limit = 400)
{
    QXSettingManager& manager = services.getSettingManager();
    startStoriesAndChooseSlotZero(services, "FastIntroGameStories");
    for (int frame = 0; frame < limit && manager.getState() != 0; ++frame)
    {
        manager.update();
    }
    return manager.getState() == 0 && manager.hasSetting();
}

// The exhibit's entity of that name; null when there is none.
inline IZKEntity* sampleExhibitEntity(QXServiceLayer const& services, char const* name)
{
    IZKSetting* const setting = services.getSettingManager().getSetting();
    if (setting == nullptr)
    {
        return nullptr;
    }
    ZKEntityHandle handle = setting->getEntityManager()->getEntity(ZKStringToken(name));
    return handle.operator->();
}

// The camera the exhibit's backdrop made current; null without a setting.
inline ZKCameraBase const* sampleExhibitCamera(QXServiceLayer const& services)
{
    IZKSetting* const setting = services.getSettingManager().getSetting();
    return setting != nullptr && setting->getCameraManager() != nullptr
               ? setting->getCameraManager()->getActiveCamera()
               : nullptr;
}

// The frames the frame renderer leaves undrawn after the setting's activation, as the program's
// frame skipper asks, and the first one drawn after them, which does not yet gather the setting's
// scenery as shadow casters; each with the game loop's "entmgr" step before it (the setting's
// update). Passed to draw, so that the next one is drawn whole.
template <class Draw> void skipSampleExhibitActivationFrames(QXServiceLayer& services, Draw const& draw)
{
    for (unsigned int i = 0; i < QXFrameSkipper::kFramesSkippedAfterActivation + 1; ++i)
    {
        services.getSettingManager().update();
        draw();
    }
}
