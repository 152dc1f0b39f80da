#pragma once
#include "core/string/ZKStringToken.h"

// One named attribute of every particle in a stream. A per-particle channel's element i lies at
// data + i * stride inside the stream's records; a constant channel points at its own value with
// stride 0, so element i reads that value for every i and readers need no special case.
class ZKRParticleChannelBase
{
public:
    explicit ZKRParticleChannelBase(ZKStringToken const& name, bool constant) : mConstant(constant), mName(name) {}
    virtual ~ZKRParticleChannelBase() = default;
    ZKRParticleChannelBase(ZKRParticleChannelBase const&) = delete;
    ZKRParticleChannelBase& operator=(ZKRParticleChannelBase const&) = delete;

    // Bytes the channel takes in every record: 0 while constant.
    unsigned int getChannelSize() const { return mConstant ? 0u : getTypeSize(); }
    // The element size, also while constant.
    virtual unsigned int getTypeSize() const = 0;
    // A constant channel points at its own value (the arguments are ignored).
    virtual void setData(unsigned char* base, unsigned int stride) = 0;

    bool isConstant() const { return mConstant; }
    void makePerParticle() { mConstant = false; }
    ZKStringToken const& getName() const { return mName; }
    unsigned int getStride() const { return mStride; }

protected:
    unsigned int mStride = 0;
    unsigned char* mpData = nullptr;
    bool mConstant;
    ZKStringToken mName;
};

template <class T> class ZKRParticleChannel final : public ZKRParticleChannelBase
{
public:
    ZKRParticleChannel(ZKStringToken const& name, bool constant, T const& value = T())
        : ZKRParticleChannelBase(name, constant), mValue(value)
    {
        if (constant)
        {
            setData(nullptr, 0);
        }
    }

    unsigned int getTypeSize() const override { return sizeof(T); }
    void setData(unsigned char* base, unsigned int stride) override
    {
        if (mConstant)
        {
            mpData = reinterpret_cast<unsigned char*>(&mValue);
            mStride = 0;
            return;
        }
        mpData = base;
        mStride = stride;
    }
    void setConstantValue(T const& value) { mValue = value; }

    T& operator[](int index) { return *reinterpret_cast<T*>(mpData + static_cast<unsigned int>(index) * mStride); }
    T const& operator[](int index) const
    {
        return *reinterpret_cast<T const*>(mpData + static_cast<unsigned int>(index) * mStride);
    }

private:
    T mValue;
};
