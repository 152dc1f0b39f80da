#pragma once
#include "core/math/ZKUHandle.h"
#include "core/memory/ZKAllocator.h"
#include "render/particle/ZKRParticleParameter.h"
#include "render/particle/ZKRTrashAnim.h"

#include <vector>

class IRALDevice;
class IZKRShapeDraw;
class ZKRParticleSimulator;
class ZKRParticleStream;
class ZKRParticleSystem;
class ZKUTransform;
class ZKUXMLNode;

// Creates the particles of a simulator. The simulator binds it to its stream, places it with
// setEmitterToWorld and calls emit every frame until emit answers that the emitter has finished.
class ZKRParticleEmitter
{
public:
    using Parameters = ZKRParticleParameter::List;

    // Told when an emitter is destroyed, whoever destroys it.
    class DeathCBObject
    {
    public:
        virtual ~DeathCBObject() = default;
        virtual void notifyDead(ZKRParticleEmitter const* emitter) = 0;
    };

    ZKRParticleEmitter() = default;
    virtual ~ZKRParticleEmitter();
    ZKRParticleEmitter(ZKRParticleEmitter const&) = delete;
    ZKRParticleEmitter& operator=(ZKRParticleEmitter const&) = delete;

    virtual bool bind(ZKRParticleStream* stream);
    // Adds particles through the simulator and writes them; false once finished for good.
    virtual bool emit(float dt, ZKRParticleSimulator* simulator) = 0;
    virtual bool initialize(int index);
    virtual int getType() const { return getStaticType(); }
    // True for the emitter's own type and those of its emitter ancestors other than the base.
    virtual bool canConvertTo(int type) const { return type == getType(); }
    virtual void writeToXML(ZKUXMLNode* node);
    virtual void readFromXML(ZKUXMLNode const* node);
    virtual void postLoad(ZKRParticleSystem* system);
    virtual void reset();
    // A new emitter made by a trigger, or null for kinds that do not react to triggers.
    virtual ZKRParticleEmitter* trigger(ZKUTransform const* transform);
    virtual void setEmitterToWorld(ZKUTransform const& transform) = 0;
    // Kinds call the base first, which empties the list, then append theirs in a fixed order.
    virtual void getParameters(Parameters& out);
    virtual void getAnimations(ZKRTrashAnimBase::List& out);
    virtual void debugDraw(ZKUTransform const& transform, IRALDevice& device, IZKRShapeDraw& shapes) const;
    virtual bool isLooping() const { return false; }

    static int getStaticType() { return 0; }
    ZKUHandle getHandle() const { return mHandle; }
    void setHandle(ZKUHandle handle) { mHandle = handle; }
    void addDeathCallback(DeathCBObject* callback);
    // False when the callback was not registered.
    bool removeDeathCallback(DeathCBObject* callback);
    bool hasDeathCallbacks() const { return !mDeathCallbacks.empty(); }
    void notifyDead();

protected:
    ZKRParticleStream* mpStream = nullptr;

private:
    static constexpr eAllocBucket kAllocBucketCallbacks = static_cast<eAllocBucket>(50);

    ZKUHandle mHandle = kInvalidHandle;
    std::vector<DeathCBObject*, ZKAllocator<DeathCBObject*, kAllocBucketCallbacks>> mDeathCallbacks;
};
