#pragma once
#include "core/math/ZKURandom.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "entity/render/ZKCameraToWorldDirectionCalculator.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKInputCommandInterpreter.h"

#include <memory>

class IIALInputState;
class IZKCollisionGroup;
class IZKEntity;
class IZKPropertyMap;
class IZKSettingManager;
class IZKUMessageHandler;
class IZKUTimekeeper;
class ZKRandomSpawningObjectPool;
class ZKRandomTimeInterval;
class ZKToolPlaneCursorLocationHandler;

// The bubble gun: while the action button is held and the pointer is on the screen, it blows a
// bubble from the tool-plane cursor at once and then every "MinimumBlockingTime" to
// "MaximumBlockingTime" seconds (0.2 to 0.5), one of "Descriptions" at random, at most "MaxDrops"
// alive. Each bubble is pushed into the screen by "Speed" (8), reported (BubbleBlown) and heard
// ("SoundName"). Every bubble collides in the bubble group.
class QXBubbleGunHandler : public IZKAInputHandler
{
public:
    QXBubbleGunHandler(IIALInputState const& input, IZKUTimekeeper const& time, IZKUMessageHandler& bus,
                       IZKSettingManager const& settings, IZKRCameraMgr const& cameras,
                       ZKToolPlaneCursorLocationHandler const& cursor, IZKCollisionGroup& group,
                       ZKURefCountedPtr<IZKPropertyMap> const& config);
    ~QXBubbleGunHandler() override;
    QXBubbleGunHandler(QXBubbleGunHandler const&) = delete;
    QXBubbleGunHandler& operator=(QXBubbleGunHandler const&) = delete;

    // The first bubble of the activation comes at once.
    void activate() override;
    void deactivate() override {}
    void update() override;
    // Rebuilds the interval and the pool from the configuration.
    void reinitialize() override;

private:
    void deinitialize();
    void spawnBubble();
    void modifyEntityDescriptions(IZKPropertyMap& config);
    void appyImpulse(IZKEntity& bubble);
    void sendAwardTrackingMessage();
    void playUISound();

    IIALInputState const& mInput;
    IZKUTimekeeper const& mTime;
    ZKToolPlaneCursorLocationHandler const& mCursor;
    IZKUMessageHandler& mBus;
    ZKInputCommandInterpreter mCommands;
    ZKURandom mRandom;
    std::unique_ptr<ZKRandomTimeInterval> mInterval;
    ZKCameraToWorldDirectionCalculator mDirections;
    IZKCollisionGroup& mGroup;
    ZKStringToken mSoundName;
    ZKURefCountedPtr<IZKPropertyMap> mConfig;
    IZKSettingManager const& mSettings;
    std::unique_ptr<ZKRandomSpawningObjectPool> mPool;
    float mSpeed = 8.0f;
};
