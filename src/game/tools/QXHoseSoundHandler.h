#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "game/tools/IQXBrushEffectHandler.h"
#include "physics/IZKWorldRayCast.h"
#include "property/keys/eZKSoundSurfaceType.h"

#include <vector>

class IZKPropertyMap;
class IZKSoundManager;
class IZKUMessageHandler;
struct QXBrushState;

// The hose's spray sound: its start sound when the action is pressed, its stop sound when it is
// released, its end sound when the hose leaves the world, and while it sprays the global switch
// named by "SwitchSound" set to the surface under the pointer ("Default" unless the surface is
// one of "SoundMaterialList"), sent only when the surface changes. The surface is the nearest
// hit of the player's cursor picks.
class QXHoseSoundHandler : public IQXBrushEffectHandler
{
public:
    QXHoseSoundHandler(IZKUMessageHandler& bus, IZKSoundManager& sounds, QXBrushState const& brush,
                       IZKWorldRayCast::Hits const& picks, ZKURefCountedPtr<IZKPropertyMap> config);

    void handleBrushAddedToWorld() override {}
    void handleBrushRemovedFromWorld() override;
    void handleTargetChanged() override {}
    void update() override;
    void switchSound();

private:
    IZKSoundManager& mSounds;
    IZKUMessageHandler& mBus;
    IZKWorldRayCast::Hits const& mPicks;
    QXBrushState const& mBrush;
    bool mPlaying = false;
    ZKStringToken mSurface;
    ZKStringToken mStartSound;
    ZKStringToken mStopSound;
    ZKStringToken mEndSound;
    std::vector<eZKSoundSurfaceType, ZKAllocator<eZKSoundSurfaceType, static_cast<eAllocBucket>(13)>>
        mSurfaces;
    ZKURefCountedPtr<IZKPropertyMap> mSwitchMap;
};
