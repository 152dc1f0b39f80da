#pragma once

class ZKRParticleModifier;

// Makes modifiers of one kind.
class IZKRParticleModifierFactory
{
public:
    virtual ~IZKRParticleModifierFactory() = default;
    virtual char const* getName() const = 0;
    // Null for a kind that cannot be made.
    virtual ZKRParticleModifier* create() const = 0;
    virtual int getType() const = 0;
};
