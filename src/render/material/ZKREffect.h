#pragma once

class IRALDevice;
class RALEffectParamInfo;
class RALEffectSemantic;
class ZKRGeometryData;
class ZKUTransform;

// What a render list asks of a material's effect: its pass protocol and one draw.
class ZKREffect
{
public:
    virtual ~ZKREffect() = default;
    virtual bool failedToLoad() const = 0;
    // True for an effect that orders its alpha per object: it draws one batch through every pass.
    virtual bool isAlphaSort() const = 0;
    // The number of passes; 0 when the effect cannot draw.
    virtual unsigned int begin() = 0;
    virtual void beginPass(unsigned int pass) = 0;
    virtual void endPass() = 0;
    virtual void end() = 0;
    // Prepares and submits the geometry with the world transform (null for none).
    virtual void render(IRALDevice& device, ZKRGeometryData* geometry, ZKUTransform const* transform) = 0;
    // The index of the first parameter of that semantic, ~0u when there is none.
    virtual unsigned int getParamHandle(RALEffectSemantic const&) const { return ~0u; }
    // The parameter at a handle from getParamHandle.
    virtual RALEffectParamInfo const* getParamInfo(unsigned int) const { return nullptr; }
};
