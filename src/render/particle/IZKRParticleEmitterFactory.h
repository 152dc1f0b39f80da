#pragma once

class ZKRParticleEmitter;

// Makes emitters of one kind.
class IZKRParticleEmitterFactory
{
public:
    virtual ~IZKRParticleEmitterFactory() = default;
    virtual char const* getName() const = 0;
    // Null for a kind that cannot be made.
    virtual ZKRParticleEmitter* create() const = 0;
    virtual int getType() const = 0;
};
