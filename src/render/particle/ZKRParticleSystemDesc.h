#pragma once
#include "core/file/IZKUResource.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/eAllocBucket.h"

class ZKRParticleSystem;

// A particle-system resource (type psys), from which systems are made.
class ZKRParticleSystemDesc : public IZKUResource
{
public:
    virtual ZKURefCountedPtr<ZKRParticleSystem> createSystem(eAllocBucket bucket) const = 0;
};
