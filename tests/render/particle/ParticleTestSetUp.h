#pragma once
// The particle factories, the simulators' shared data and the random source as the particle
// manager sets them up, with reports kept for the test.
#include "core/file/ZKUResourceName.h"
#include "render/particle/ZKRParticleEmitterFactory.h"
#include "render/particle/ZKRParticleErrors.h"
#include "render/particle/ZKRParticleMath.h"
#include "render/particle/ZKRParticleModifierFactory.h"
#include "render/particle/ZKRParticleSimulator.h"
#include "render/particle/ZKRParticleSystem.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

class ParticleTestSetUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZKRParticleEmitterFactory::setFactoryMap(&mEmitterMap);
        ZKRParticleEmitterFactory::setupLowLevelFactoryMaps();
        ZKRParticleModifierFactory::setFactoryMap(&mModifierMap);
        ZKRParticleModifierFactory::setupLowLevelFactoryMaps();
        ZKRParticleSimulator::setupStaticData();
        ZKRParticleErrors::setHandler(&errors);
        ZKRParticleMath::resetSeed();
    }
    void TearDown() override
    {
        ZKRParticleErrors::setHandler(nullptr);
        ZKRParticleSimulator::teardownStaticData();
        ZKRParticleModifierFactory::teardownLowLevelFactoryMaps();
        ZKRParticleModifierFactory::setFactoryMap(nullptr);
        ZKRParticleEmitterFactory::teardownLowLevelFactoryMaps();
        ZKRParticleEmitterFactory::setFactoryMap(nullptr);
    }

    RecordingErrorHandler errors;

private:
    ZKRParticleEmitterFactory::Map mEmitterMap;
    ZKRParticleModifierFactory::Map mModifierMap;
};

// A system that only hands out handles and streams, for simulators tested on their own.
class ParticleTestSystem final : public ZKRParticleSystem
{
public:
    void setTransform(ZKUTransform const&) override {}
    void setDieWhenEmpty(bool) override {}
    void killEmittersNow() override {}
    void iterateEmitters(Emitters&) override {}
    ZKURefCountedPtr<ZKRParticleSystem> clone() const override { return nullptr; }
    ZKUResourceName const& getResourceName() const override { return mName; }

private:
    ZKUResourceName mName;
};
