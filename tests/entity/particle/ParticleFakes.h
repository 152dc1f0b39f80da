/*
 * Stands in for the render side of particles so that tests can see what other code did to an
 * effect. A description registered with the resources makes systems, each system owns its
 * emitters, and each emitter offers its stored values as labelled parameters. Tests then read the
 * results back through public fields, the manager's list or the announcements heard on the bus.
 * Nothing is simulated or drawn, so a system ends only when a test removes it or an emitter by
 * hand.
 */
#pragma once
// Recording stand-ins for the particle subsystem: emitters with the parameters the entity tools
// read, systems that note what is done to them, descriptions served by a resource manager that
// counts loads, and a particle manager that lists what it holds.
#include "core/file/ZKUResourceType.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "entity/particle/ZKUParticleSystemMessage.h"
#include "render/particle/ZKRParticleManager.h"
#include "render/particle/ZKRParticleSystem.h"
#include "render/particle/ZKRParticleSystemDesc.h"
#include "support/NullResourceManager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// An emitter's live values; only the parameters given a value are listed.
struct EmitterValues
{
    // An empty optional means that the parameter is not offered at all, which differs from a value
    // of 0.
    std::optional<float> rate;
    std::optional<float> minSpeed;
    std::optional<float> maxSpeed;
    std::optional<ZKUVector3> initPos = std::nullopt;
    std::optional<ZKUVector3> velocityBase = std::nullopt;
};

class FakeParticleEmitter : public ZKRParticleEmitter
{
public:
    explicit FakeParticleEmitter(EmitterValues values) : values(std::move(values)) {}
    bool emit(float, ZKRParticleSimulator*) override { return true; }
    void setEmitterToWorld(ZKUTransform const&) override {}
    // Appends to whatever the base class lists. An emitter with the values 1, 1, 1 adds lifetime,
    // ratetospawn, minspeed and maxspeed, in that order, and leaves out the two vectors.
    void getParameters(Parameters& out) override
    {
        ZKRParticleEmitter::getParameters(out);
        ZKRParticleParameter lifetime;
        // Lifetime is listed for every emitter, whatever the other values are.
        lifetime.setValue("lifetime", 0, mLifetime, 0);
        out.push_back(lifetime);
        addFloat(out, "ratetospawn", values.rate);
        addFloat(out, "minspeed", values.minSpeed);
        addFloat(out, "maxspeed", values.maxSpeed);
        addVector(out, "initpos", values.initPos);
        addVector(out, "velocity base", values.velocityBase);
    }
    EmitterValues values;

private:
    // Takes the optional by reference so that setValue is handed the emitter's own field. Taken by
    // value, it would be a local that is gone once this helper returns.
    static void addFloat(Parameters& out, char const* label, std::optional<float>& value)
    {
        if (value)
        {
            ZKRParticleParameter parameter;
            parameter.setValue(label, 0, *value, 0);
            out.push_back(parameter);
        }
    }
    static void addVector(Parameters& out, char const* label, std::optional<ZKUVector3>& value)
    {
        if (value)
        {
            ZKRParticleParameter parameter;
            parameter.setValue(label, 0, *value, 0);
            out.push_back(parameter);
        }
    }
    float mLifetime = 3.0f;
};

class FakeParticleSystem : public ZKRParticleSystem
{
public:
    // Each set of values is copied into an emitter of its own, so systems made from one list can
    // be changed independently.
    FakeParticleSystem(ZKUResourceName name, std::vector<EmitterValues> const& emitters) : mName(name)
    {
        for (EmitterValues const& values : emitters)
        {
            mEmitters.push_back(std::make_unique<FakeParticleEmitter>(values));
        }
    }
    void setTransform(ZKUTransform const& value) override { transform = value; }
    void setDieWhenEmpty(bool value) override { dieWhenEmpty = value; }
    void killEmittersNow() override { ++kills; }
    // Appends without clearing the list first. The pointers are borrowed: the system keeps
    // ownership, and a pointer taken here is dead once finishEmitter has erased its emitter.
    void iterateEmitters(Emitters& out) override
    {
        for (auto const& emitter : mEmitters)
        {
            out.push_back(emitter.get());
        }
    }
    // Copies the emitters' present values, not those the system began with, and skips emitters
    // that have finished. The transform, the dieWhenEmpty flag and the kill count are not carried
    // over and start afresh in the copy.
    ZKURefCountedPtr<ZKRParticleSystem> clone() const override
    {
        std::vector<EmitterValues> values;
        for (auto const& emitter : mEmitters)
        {
            values.push_back(emitter->values);
        }
        return new FakeParticleSystem(mName, values);
    }
    ZKUResourceName const& getResourceName() const override { return mName; }

    // The index must be in range, as there is no check. Indices shift when an emitter finishes:
    // after finishEmitter(0), the former emitter 1 is found at 0. A reference already taken to
    // another emitter stays good, since each one is allocated separately.
    EmitterValues& emitter(unsigned long index) { return mEmitters[index]->values; }
    // As a one-shot emitter that has finished: it leaves the system and is freed.
    void finishEmitter(unsigned long index) { mEmitters.erase(mEmitters.begin() + static_cast<long>(index)); }

    ZKUTransform transform;
    bool dieWhenEmpty = false;
    int kills = 0;

private:
    ZKUResourceName mName;
    std::vector<std::unique_ptr<FakeParticleEmitter>> mEmitters;
};

// An unchecked downcast, so the pointer must be non-null and the system one of the fakes made
// here.
inline FakeParticleSystem& fake(ZKURefCountedPtr<ZKRParticleSystem> const& system)
{
    return static_cast<FakeParticleSystem&>(*system);
}

class FakeParticleSystemDesc : public ZKRParticleSystemDesc
{
public:
    FakeParticleSystemDesc(ZKUResourceName name, std::vector<EmitterValues> emitters)
        : mName(name), mEmitters(std::move(emitters))
    {
    }
    // Makes a new system on each call; the description's own values are never altered by what
    // happens to a system.
    ZKURefCountedPtr<ZKRParticleSystem> createSystem(eAllocBucket) const override
    {
        return new FakeParticleSystem(mName, mEmitters);
    }
    ZKUResourceName const& getResourceName() const override { return mName; }
    ZKUResourceType getResourceType() const override { return kResourceTypePSys; }
    unsigned int getResourceSize() const override { return 0; }

private:
    ZKUResourceName mName;
    std::vector<EmitterValues> mEmitters;
};

// Serves the particle descriptions it was given and counts every load by name.
class ParticleResources : public NullResourceManager
{
public:
    // Without explicit emitters the description gets a single one, with rate, minimum and maximum
    // speed all 1. Adding a name again replaces its description for later loads.
    ZKUResourceName add(char16_t const* name, std::vector<EmitterValues> emitters = {{1.0f, 1.0f, 1.0f}})
    {
        ZKUResourceName const resource(name);
        mDescriptions[resource] = new FakeParticleSystemDesc(resource, std::move(emitters));
        return resource;
    }
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        // Counted before the lookup, so loads that find nothing or ask for another type are
        // included; tests use this to see retries.
        ++loads[name];
        auto const found = mDescriptions.find(name);
        return type == kResourceTypePSys && found != mDescriptions.end() ? found->second.get() : nullptr;
    }
    // Mutable because load is const but still has to count.
    mutable std::map<ZKUResourceName, int> loads;

private:
    std::map<ZKUResourceName, ZKURefCountedConstPtr<IZKUResource>> mDescriptions;
};

// A frame time that never advances, for managers that are never stepped.
class RecordingParticleFrameTime : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    float getFrameDeltaInSeconds() const override { return 0.0f; }
    void update() override {}
};

// Lists the systems it holds, in the order they came.
class RecordingParticleManager : public ZKRParticleManager
{
public:
    RecordingParticleManager() : ZKRParticleManager(sFrameTime) {}
    // Adding a system twice lists it twice, so a size check on the list also catches a double
    // registration.
    void add(ZKURefCountedPtr<ZKRParticleSystem> const& system) override { held.push_back(system); }
    void removeIfPresent(ZKURefCountedPtr<ZKRParticleSystem> const& system) override
    {
        // Compares by address, drops each matching entry and does nothing when there is none.
        std::erase_if(held, [&](auto const& each) { return each.get() == system.get(); });
    }
    void update() override {}
    void collectGeometryData(IZKRProcessList&) override {}
    // Public so that tests can also clear it, which plays the part of a manager letting go of
    // systems that have died.
    std::vector<ZKURefCountedPtr<ZKRParticleSystem>> held;

private:
    // Static because the base class constructor is given a reference to it, and an ordinary member
    // would not yet have been built at that point.
    static inline RecordingParticleFrameTime const sFrameTime;
};

// The systems announced on the bus, as "+" and "-" in order.
class ParticleAnnouncements : public ZKUListener
{
public:
    explicit ParticleAnnouncements(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKUMsg::RegisterParticleSystem, this);
        bus.subscribeToMessage(ZKUMsg::UnregisterParticleSystem, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The cast relies on the constructor subscribing to just these two message types, which
        // both carry a particle system.
        auto const& announced = static_cast<ZKUParticleSystemMessage const&>(message);
        bool const registering = message.getTypeId() == ZKUMsg::RegisterParticleSystem;
        heard.push_back({registering, announced.getParticleSystem().get()});
    }
    struct Announcement
    {
        bool registering;
        // A borrowed pointer, meant for comparing identities; the record does not keep the system
        // alive.
        ZKRParticleSystem* system;
    };
    std::vector<Announcement> heard;
};
