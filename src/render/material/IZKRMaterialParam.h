#pragma once

class RALEffectSemantic;
struct ZKRMaterialParamConstValue;
struct ZKRMaterialParamValue;

// One parameter of a material, known by its semantic: values are written and read through the
// parameter translator that the effect's material translator gives for it.
class IZKRMaterialParam
{
public:
    virtual ~IZKRMaterialParam() = default;
    virtual void setValue(ZKRMaterialParamConstValue const& value) = 0;
    // Fills the caller's buffer, never beyond its size.
    virtual void getValue(ZKRMaterialParamValue& value) const = 0;
    virtual RALEffectSemantic const& getSemantic() const = 0;
    // Whether the value takes effect in the effect.
    virtual bool isActive() const = 0;
    // The size in bytes of the value the parameter takes.
    virtual unsigned int getSize() const = 0;
};
