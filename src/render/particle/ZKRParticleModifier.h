#pragma once
#include "core/math/ZKUHandle.h"
#include "core/math/ZKUSet.h"
#include "render/particle/ZKRParticleParameter.h"

class ZKRParticleStream;
class ZKRParticleSystem;
class ZKUXMLNode;

// Changes particles after their emitter made them: ages and kills them, moves, fades, grows and
// spins them. A simulator keeps its modifiers in ascending order of their order keys, has every
// modifier initialise every new particle, and runs the ones taking part each frame over the live
// particles in batches.
class ZKRParticleModifier
{
public:
    using Parameters = ZKRParticleParameter::List;
    using DeadSet = ZKUSet<int, static_cast<eAllocBucket>(41)>;

    explicit ZKRParticleModifier(float orderKey = 0.0f) : mOrderKey(orderKey) {}
    virtual ~ZKRParticleModifier() = default;
    ZKRParticleModifier(ZKRParticleModifier const&) = delete;
    ZKRParticleModifier& operator=(ZKRParticleModifier const&) = delete;

    virtual bool bind(ZKRParticleStream* stream);
    // Once for every new particle, after its emitter wrote it.
    virtual bool initialize(int index, float dt) = 0;
    // Once a frame before any particle is touched; true when the modifier runs this frame.
    virtual bool update(float dt);
    // False when the particle dies this frame.
    virtual bool modify(float dt, int index) = 0;
    // Marks the particles of [first, first + count) that die this frame in dead.
    virtual void batchModify(float dt, int first, int count, DeadSet& dead);
    virtual int getType() const { return getStaticType(); }
    virtual bool canConvertTo(int type) const { return type == getType(); }
    virtual void writeToXML(ZKUXMLNode* node);
    virtual void readFromXML(ZKUXMLNode const* node);
    virtual void postLoad(ZKRParticleSystem* system);
    virtual void reset();
    // Kinds call the base first, which empties the list, then append theirs in a fixed order.
    virtual bool getParameters(Parameters& out);

    static int getStaticType() { return 0; }
    float getOrderKey() const { return mOrderKey; }
    ZKUHandle getHandle() const { return mHandle; }
    void setHandle(ZKUHandle handle) { mHandle = handle; }
    bool isDisabled() const { return mDisabled; }
    void setDisabled(bool disabled) { mDisabled = disabled; }

protected:
    ZKRParticleStream* mpStream = nullptr;

private:
    float mOrderKey;
    ZKUHandle mHandle = kInvalidHandle;
    bool mDisabled = false;
};

// The per-particle loop of a kind written out over its own non-virtual modifyOne, so a batch costs
// no virtual call per particle. Base is the modifier kind the kind derives from.
template <class Kind, class Base = ZKRParticleModifier> class ZKRParticleModifierKind : public Base
{
public:
    using Base::Base;
    using DeadSet = ZKRParticleModifier::DeadSet;

    bool modify(float dt, int index) override { return static_cast<Kind*>(this)->modifyOne(dt, index); }
    void batchModify(float dt, int first, int count, DeadSet& dead) override
    {
        Kind& kind = static_cast<Kind&>(*this);
        for (int i = first; i < first + count; ++i)
        {
            if (!kind.modifyOne(dt, i))
            {
                dead.insert(i);
            }
        }
    }
    int getType() const override { return Kind::getStaticType(); }
    bool canConvertTo(int type) const override
    {
        return type == Kind::getStaticType() || Base::canConvertTo(type);
    }
};
