#pragma once
#include "core/math/ZKURefCounted.h"
#include "core/math/ZKURefCountedPtr.h"

class IZKRTexture;
class RALEffectSemantic;
class ZKREffect;
class ZKRMaterialParam;
class ZKUTransform;

namespace ZKRMaterialCB
{
class CallbackGroup;
struct Parameter;
} // namespace ZKRMaterialCB

// A material: an effect with parameter values and textures held by semantic, applied before a
// draw together with the renderer's global callbacks and the draw's own.
class IZKRMaterial : public ZKURefCounted
{
public:
    static constexpr unsigned int kNoHandle = ~0u;

    virtual ~IZKRMaterial() = default;
    virtual ZKREffect* getEffect() = 0;
    // Handle 0 is the first texture.
    virtual IZKRTexture* getTexture(unsigned int handle) = 0;
    virtual unsigned int numTextures() const = 0;
    // kNoHandle when the material has no texture of that name.
    virtual unsigned int getTextureHandle(char const* name) const = 0;
    virtual void setTextureParam(unsigned int handle, IZKRTexture const* texture) = 0;
    // Null when the material has no parameter of that semantic.
    virtual ZKRMaterialParam* getParam(RALEffectSemantic const& semantic) const = 0;
    // Copies the parameter's size in bytes from data into the parameter; false, copying nothing,
    // for a parameter that is not active.
    virtual bool setCallbackDataParam(ZKRMaterialCB::Parameter const& parameter, void const* data) = 0;
    virtual bool getSortByDistance() const = 0;
    virtual float getSortPriority() const = 0;
    // Runs the group's callbacks on this material with the transform; true when a parameter changed.
    virtual bool applyCallbackToMaterial(ZKRMaterialCB::CallbackGroup& group,
                                         ZKUTransform const* transform) = 0;
    virtual void pushParamsToEffect() = 0;
    // Runs the renderer's global callbacks without a transform, its per-mesh callbacks with world,
    // then own (when given) without one, and pushes the parameters to the effect.
    virtual void apply(ZKUTransform const& world, ZKRMaterialCB::CallbackGroup* own) = 0;
    virtual bool noRender() = 0;
    virtual ZKURefCountedPtr<IZKRMaterial> clone() const = 0;
    virtual unsigned int getNumSubMaterials() const = 0;
    virtual IZKRMaterial* getSubMaterial(unsigned long index) = 0;
    // -1 when the sub-material has no slot.
    virtual int getSubMaterialSlotIndex(unsigned long index) const = 0;
};
