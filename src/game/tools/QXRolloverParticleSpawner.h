#pragma once
#include "core/message/ZKUListener.h"
#include "entity/IZKRayPickOutputFinder.h"
#include "entity/particle/ZKSwitchableParticleManager.h"
#include "game/tools/QXRolloverParticleSpawnAccepter.h"
#include "input/IZKAInputHandler.h"

class IIALInputState;
class ZKParameterizableParticleSystem;
class ZKUVector3;
struct ZKCursorMotionInfo;

// Particles where the pointer's ray meets a surface or an entity that names an effect under the key
// (grass bits over the lawn, say). The speed-dependent kind answers only a fast sweep (above
// 10000 px^2/s) and spawns more and faster particles the faster the pointer moves; the other kind
// spawns at its full rate, even at rest. The effects live until the setting is deactivated.
class QXRolloverParticleSpawner : public IZKAInputHandler, public ZKUListener
{
public:
    static constexpr float kMinimumSpeed = 10000.0f;
    static constexpr float kRatePerSpeed = 0.0001f;
    static constexpr float kParticleSpeedPerSpeed = 0.000025f;

    QXRolloverParticleSpawner(IZKUMessageHandler& bus, IZKUResourceManager const& resources,
                              IIALInputState const& state, ZKCursorMotionInfo const& motion,
                              IZKRayPickOutputFinder const& finder, ZKSurfaceTypeAttributeMapper const& surfaces,
                              ZKPropertyKey const& key, bool speedDependent);
    ~QXRolloverParticleSpawner() override;
    QXRolloverParticleSpawner(QXRolloverParticleSpawner const&) = delete;
    QXRolloverParticleSpawner& operator=(QXRolloverParticleSpawner const&) = delete;

    void activate() override {}
    // Stops the current effect.
    void deactivate() override;
    void update() override;
    // On "SettingDeactivated" every effect goes.
    void processMessage(ZKUMessage const& message) override;
    void updateParticleTransform(ZKParameterizableParticleSystem* system, ZKUVector3 const& position) const;

    ZKParameterizableParticleSystem* getCurrentParticles() const { return mParticles.getCurrentParticles(); }

private:
    ZKCursorMotionInfo const& mMotion;
    IZKRayPickOutputFinder const& mFinder;
    IZKRayPickOutputFinder::Operators mOperators;
    QXRolloverParticleSpawnAccepter mAccepter;
    ZKSwitchableParticleManager mParticles;
    bool mSpeedDependent;
};
