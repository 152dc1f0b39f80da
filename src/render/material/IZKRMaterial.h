#pragma once
#include "core/file/ZKUResource.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUSequenced.h"

class IZKRMaterialParam;
class IZKRTexture;
class RALEffectSemantic;
class RALEffectTextureInfo;
class ZKREffect;
class ZKRMaterialModeCB;
class ZKString;
class ZKUTransform;
class ZKUUniqueID;

namespace ZKRMaterialCB
{
class CallbackGroup;
struct Parameter;
} // namespace ZKRMaterialCB

// What a mesh is drawn with: an effect, the material's own values of the effect's parameters
// reached by semantic, one texture per texture slot of the effect, substitute materials for render
// modes, and the flags that place its draws in a render list. Handles are list indexes; kNoHandle
// stands for none.
class IZKRMaterial : public ZKUResource, public ZKUSequenced
{
public:
    static constexpr unsigned int kNoHandle = ~0u;
    static ZKUResourceType getStaticResourceType() { return kResourceTypeMat; }

    explicit IZKRMaterial(ZKUResourceName const& name) : ZKUResource(name, kResourceTypeMat) {}
    virtual ~IZKRMaterial() = default;

    // After a successful load; running it again changes nothing.
    virtual void postLoad() = 0;
    // Null when the material has no parameter of that semantic.
    virtual IZKRMaterialParam* getParam(RALEffectSemantic const& semantic) const = 0;
    virtual unsigned int getParamHandle(RALEffectSemantic const& semantic) const = 0;
    virtual IZKRMaterialParam* getParamByHandle(unsigned int handle) const = 0;
    virtual unsigned int numParams() const = 0;
    // Puts this material's texture of slot index into the target's slot.
    virtual void copyTextureIntoMaterial(IZKRMaterial& target, unsigned int targetSlot,
                                         unsigned int index) const = 0;
    // False, changing nothing, for a slot the effect does not have.
    virtual bool setTextureParam(unsigned int slot, IZKRTexture const* texture) = 0;
    virtual unsigned int numTextures() const = 0;
    virtual RALEffectTextureInfo const* getTextureInfo(unsigned int index) const = 0;
    virtual unsigned int getTextureHandle(ZKString const& name) const = 0;
    // Null for an empty slot or one the effect does not have.
    virtual IZKRTexture const* getTexture(unsigned int slot) const = 0;
    virtual ZKURefCountedPtr<IZKRMaterial> getModeMaterial(unsigned int mode) const = 0;
    virtual void setModeMaterial(unsigned int mode, IZKRMaterial* material) = 0;
    // The callback that copies this material's values into its mode material; made on the first
    // call for a material with alpha, and never for one without.
    virtual ZKRMaterialModeCB* getModeCB(ZKUUniqueID& ids) = 0;
    virtual ZKURefCountedPtr<IZKRMaterial> clone() const = 0;
    // True when the material must not be drawn.
    virtual bool noRender() const = 0;
    virtual bool hasAlpha() const = 0;
    virtual ZKREffect* getEffect() const = 0;
    // One draw's preparation: the renderer's global callbacks without a transform, its per-mesh
    // ones with world, then own (when given) without one, then the values go to the effect.
    virtual void apply(ZKUTransform const& world, ZKRMaterialCB::CallbackGroup* own) = 0;
    // Runs the group's callbacks on this material; true when one ran.
    virtual bool applyCallbackToMaterial(ZKRMaterialCB::CallbackGroup& group,
                                         ZKUTransform const* transform) = 0;
    virtual void pushParamsToEffect() = 0;
    virtual bool getSortByDistance() const = 0;
    // Never true without getSortByDistance.
    virtual bool getSortByPolygonDistance() const = 0;
    virtual float getSortPriority() const = 0;
    // Writes the record's size of data into the parameter the record names; false for a record
    // that is not active or names no parameter.
    virtual bool setCallbackDataParam(ZKRMaterialCB::Parameter const& parameter, void const* data);
    // The materials by mesh slot: a plain material is its own one sub-material, of slot 1.
    virtual unsigned int getNumSubMaterials() const = 0;
    virtual IZKRMaterial* getSubMaterial(unsigned int index) = 0;
    virtual unsigned int getSubMaterialSlotIndex(unsigned int index) const = 0;
};
