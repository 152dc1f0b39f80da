#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "entity/particle/ZKSwitchableParticleManager.h"
#include "entity/selection/ZKEntitySelection.h"

class IZKPropertyMap;
class IZKRModel;
class ZKRSkeleton;
class ZKUTransform;
class ZKUVector3;

// Moves a particle system over the vertices of the entity's model, one vertex a frame, at random
// ("OWQSparkleUseRandomPattern", default true) or in order. The system ("OWQSparklePSysName"),
// its spawn rate ("OWQSparklePSysSpawnRate") and speed ("OWQSparklePSysSpeed") come from the
// request. "SettingDeactivated" drops the systems; the next render loads them again.
class ZKSparkleSelection : public ZKEntitySelection, public ZKUListener
{
public:
    static ZKUResourceName const kDefaultSparkleParticleSystemName;
    static constexpr float kDefaultSparkleParticleSpawnRate = 5.0f;
    static constexpr float kDefaultSparkleParticleSpeed = 2.0f;
    static constexpr bool kDefaultUseRandomSparklePattern = true;

    // entityTransform is read at every render; the skeleton may be null.
    ZKSparkleSelection(ZKURefCountedPtr<IZKRModel> model, unsigned int id,
                       ZKUTransform const& entityTransform, ZKRSkeleton const* skeleton,
                       IZKUMessageHandler& bus, IZKUResourceManager const& resources,
                       IZKPropertyMap const& map);
    ~ZKSparkleSelection() override;

    void render(int frameId, IRALDevice& device, ZKRCamera& camera) override;
    void processMessage(ZKUMessage const& message) override;
    virtual void activate() {}
    // The current system stops spawning.
    virtual void deactivate() { mParticles.clearCurrentParticles(); }
    void pause() override { mPaused = true; }
    void unPause() override { mPaused = false; }

    // n must not be 0.
    static unsigned int selectRandomSparkleId(unsigned int n);
    static unsigned int selectNextSparkleId(unsigned int n, unsigned int i) { return i + 1 < n ? i + 1 : 0; }
    void spawnParticle(ZKUVector3 const& position, ZKUVector3 const& direction);

    ZKSwitchableParticleManager const& getParticles() const { return mParticles; }
    unsigned int getMeshIndex() const { return mMeshIndex; }
    unsigned int getVertexIndex() const { return mVertexIndex; }

private:
    // Steps to the next vertex; false when the model offers none this frame.
    bool chooseVertex();
    unsigned int nextId(unsigned int n, unsigned int i) const;

    ZKURefCountedPtr<IZKRModel> mModel;
    ZKRSkeleton const* mpSkeleton;
    ZKUTransform const& mEntityTransform;
    ZKSwitchableParticleManager mParticles;
    ZKUResourceName mSystemName;
    unsigned int mMeshIndex = 0;
    unsigned int mVertexIndex = 0;
    float mSpawnRate;
    float mSpeed;
    bool mRandomPattern;
    bool mPaused = false;
};
