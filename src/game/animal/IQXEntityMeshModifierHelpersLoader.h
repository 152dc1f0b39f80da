#pragma once

class IZKEntity;

// Makes the particle and sound helpers an entity's mesh modifications ask for (the animals
// subsystem's loader).
class IQXEntityMeshModifierHelpersLoader
{
public:
    virtual ~IQXEntityMeshModifierHelpersLoader() = default;
    virtual void loadHelpersForEntity(IZKEntity& entity) = 0;
};
