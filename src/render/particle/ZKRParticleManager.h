#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUpdateable.h"
#include "render/particle/ZKRParticleEmitterFactory.h"
#include "render/particle/ZKRParticleModifierFactory.h"
#include "render/particle/ZKRParticleRendererFactory.h"
#include "render/particle/ZKRParticleSystem.h"

#include <vector>

class IZKRProcessList;
class IZKUTimekeeper;

// Holds the running particle systems: steps them with the frame's game time, draws the drawn
// ones, and lets go of a system once its update reports it finished (holders elsewhere keep a
// valid system). While it exists the emitter, renderer and modifier factories are set up.
class ZKRParticleManager : public IZKUpdateable
{
public:
    using Systems = std::vector<ZKURefCountedPtr<ZKRParticleSystem>,
                                ZKAllocator<ZKURefCountedPtr<ZKRParticleSystem>, ZKRParticleSystem::kAllocBucket>>;

    explicit ZKRParticleManager(IZKUTimekeeper const& timekeeper);
    ~ZKRParticleManager() override;
    ZKRParticleManager(ZKRParticleManager const&) = delete;
    ZKRParticleManager& operator=(ZKRParticleManager const&) = delete;

    // Steps every system with the frame delta; nothing while it is 0 or less (paused).
    void update() override;
    // Null is ignored; a system added twice is stepped twice. The system's streams are made here, as
    // it is taken on, rather than in its first step.
    virtual void add(ZKURefCountedPtr<ZKRParticleSystem> const& system);
    // Removes the first entry of the system; nothing when it is not held.
    virtual void removeIfPresent(ZKURefCountedPtr<ZKRParticleSystem> const& system);
    // Adds the frame's particle geometry of the drawn systems to the list.
    virtual void collectGeometryData(IZKRProcessList& list);
    // The segments the last collection added: each a run of one renderer's particles in view.
    int getSegmentsCollected() const { return mSegmentsCollected; }
    void clear() { mSystems.clear(); }
    Systems const& getSystems() const { return mSystems; }

private:
    IZKUTimekeeper const& mTimekeeper;
    ZKRParticleEmitterFactory::Map mEmitterFactories;
    ZKRParticleRendererFactory::Map mRendererFactories;
    ZKRParticleModifierFactory::Map mModifierFactories;
    Systems mSystems;
    int mSegmentsCollected = 0;
};
