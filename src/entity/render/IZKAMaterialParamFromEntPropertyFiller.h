#pragma once

class IZKEntity;
class IZKRMaterial;

// Writes a material parameter from an entity's property.
class IZKAMaterialParamFromEntPropertyFiller
{
public:
    virtual ~IZKAMaterialParamFromEntPropertyFiller() = default;
    // Whether the entity has the property and the material the parameter.
    virtual bool fillerIsAppropriate(IZKEntity const& entity, IZKRMaterial& material) const = 0;
    virtual void applyMaterialChanges(IZKEntity const& entity, IZKRMaterial& material) const = 0;
};
