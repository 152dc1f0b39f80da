#include "render/particle/ZKRParticleManager.h"

#include "core/math/IZKUTimekeeper.h"

ZKRParticleManager::ZKRParticleManager(IZKUTimekeeper const& timekeeper) : mTimekeeper(timekeeper)
{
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
            mSystems.erase(it);
            return;
        }
    }
}

void ZKRParticleManager::collectGeometryData(IZKRProcessList& list)
{
    for (ZKURefCountedPtr<ZKRParticleSystem> const& system : mSystems)
    {
        if (system->isDrawn())
        {
            system->collectGeometryData(list);
        }
    }
}
