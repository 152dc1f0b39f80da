/*
 * Keeps the list of running particle systems and the factory maps used to build their parts. The
 * constructor points the static factories at this object's maps and fills them, and the destructor
 * undoes that after letting go of the systems. Each frame, update steps the systems and drops the
 * finished ones, and collectGeometryData passes the geometry of the drawn ones to the scene's list
 * through a counting wrapper.
 */
#include "render/particle/ZKRParticleManager.h"

#include "core/math/IZKUTimekeeper.h"
#include "render/IZKRProcessList.h"

namespace
{
// Passes a frame's geometry on to the scene's list, counting the pieces.
class ZKRCountingProcessList final : public IZKRProcessList
{
public:
    explicit ZKRCountingProcessList(IZKRProcessList& list) : mList(list) {}

    void Process() override { mList.Process(); }
    void Add(ZKRProcessListEntry const& entry) override
    {
        ++mAdded;
        mList.Add(entry);
    }
    bool IsEmpty() const override { return mList.IsEmpty(); }
    void Reset() override { mList.Reset(); }
    void BindCamera(ZKRCamera const* camera) override { mList.BindCamera(camera); }
    ZKRCamera const* GetCamera() const override { return mList.GetCamera(); }
    void DeleteContainer() override { mList.DeleteContainer(); }
    int getAdded() const { return mAdded; }

private:
    IZKRProcessList& mList;
    int mAdded = 0;
};
} // namespace

ZKRParticleManager::ZKRParticleManager(IZKUTimekeeper const& timekeeper) : mTimekeeper(timekeeper)
{
    // The maps must be set before the setup calls, because adding a factory to a null map does
    // nothing.
    ZKRParticleEmitterFactory::setFactoryMap(&mEmitterFactories);
    ZKRParticleRendererFactory::setFactoryMap(&mRendererFactories);
    ZKRParticleModifierFactory::setFactoryMap(&mModifierFactories);
    ZKRParticleEmitterFactory::setupLowLevelFactoryMaps();
    ZKRParticleRendererFactory::setupLowLevelFactoryMaps();
    ZKRParticleModifierFactory::setupLowLevelFactoryMaps();
}

ZKRParticleManager::~ZKRParticleManager()
{
    clear();
    ZKRParticleEmitterFactory::teardownLowLevelFactoryMaps();
    ZKRParticleRendererFactory::teardownLowLevelFactoryMaps();
    ZKRParticleModifierFactory::teardownLowLevelFactoryMaps();
    // The maps are members of this object, so the static pointers to them are cleared before they
    // go.
    ZKRParticleEmitterFactory::setFactoryMap(nullptr);
    ZKRParticleRendererFactory::setFactoryMap(nullptr);
    ZKRParticleModifierFactory::setFactoryMap(nullptr);
}

void ZKRParticleManager::update()
{
    float const dt = mTimekeeper.getFrameDeltaInSeconds();
    if (dt <= 0.0f)
    {
        return;
    }
    // The size is read again on each pass, and the index moves on only past a system that stays:
    // when B of A, B, C ends at index 1, C slides into 1 and is stepped next.
    for (std::size_t i = 0; i < mSystems.size();)
    {
        if (mSystems[i]->update(dt))
        {
            ++i;
            continue;
        }
        mSystems.erase(mSystems.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void ZKRParticleManager::add(ZKURefCountedPtr<ZKRParticleSystem> const& system)
{
    if (system != nullptr)
    {
        system->prepareStreams();
        mSystems.push_back(system);
    }
}

void ZKRParticleManager::removeIfPresent(ZKURefCountedPtr<ZKRParticleSystem> const& system)
{
    for (auto it = mSystems.begin(); it != mSystems.end(); ++it)
    {
        if (it->get() == system.get())
        {
            // The erase invalidates the iterator, so the loop must end here.
            mSystems.erase(it);
            return;
        }
    }
}

void ZKRParticleManager::collectGeometryData(IZKRProcessList& list)
{
    // The counter starts at 0 in each call, so the stored total covers this collection alone.
    ZKRCountingProcessList counted(list);
    for (ZKURefCountedPtr<ZKRParticleSystem> const& system : mSystems)
    {
        if (system->isDrawn())
        {
            system->collectGeometryData(counted);
        }
    }
    mSegmentsCollected = counted.getAdded();
}
