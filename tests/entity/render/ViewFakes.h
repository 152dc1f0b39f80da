/*
 * Fakes that let a renderer test build models, materials and textures in memory and read back what
 * was done to them. A RecordingModel shares its materials by reference count and turns each
 * collectGeometry call into a DrawCall. Cloning a model or a SlotMaterial raises a counter that
 * the test owns, reached through a raw pointer which every copy shares with its source.
 * ModelResources then hands out by name whatever a test has put in beforehand. The recorded fields
 * are public, so tests set them up and check them directly.
 */
#pragma once
// Render models, materials, textures and a resource manager for the view renderer's tests: a model
// records what it is asked to draw and pick, a material what texture it was given.
#include "core/math/ZKUTransform.h"
#include "entity/render/MeshModifierFakes.h"
#include "render/IZKRModel.h"
#include "render/ZKRCollisionResult.h"
#include "render/ZKRProcessMap.h"
#include "render/material/FakeMaterial.h"
#include "render/material/IZKRTexture.h"
#include "support/NullResourceManager.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class PlainTexture : public IZKRTexture
{
public:
    explicit PlainTexture(char16_t const* name) : IZKRTexture(ZKUResourceName(name)) {}
    void bind(RALEffectTextureInfo const&) const override {}
};

// A material with one texture slot, "BlendAlphaMap", when it has one at all.
class SlotMaterial : public FakeMaterial
{
public:
    explicit SlotMaterial(bool hasSlot, int* clones) : mHasSlot(hasSlot), mClones(clones) {}

    // Handle 0 is the one slot, given only for the exact name; a material built without the slot
    // answers kNoHandle even for that name.
    unsigned int getTextureHandle(ZKString const& name) const override
    {
        return mHasSlot && std::string(name.c_str()) == "BlendAlphaMap" ? 0u : kNoHandle;
    }
    // Records the write for whatever slot is passed, so a refused write to another slot still
    // changes texture and writes. The pointer is kept without a reference count, so the texture
    // must outlive its use here.
    bool setTextureParam(unsigned int slot, IZKRTexture const* value) override
    {
        texture = value;
        ++writes;
        return slot == 0;
    }
    ZKURefCountedPtr<IZKRMaterial> clone() const override
    {
        // Copies of copies count in the same integer, which has to be set before the first clone.
        // The copy keeps the texture but starts with writes at 0, so only writes made to the copy
        // itself show up there.
        ++*mClones;
        auto* copy = new SlotMaterial(mHasSlot, mClones);
        copy->texture = texture;
        copy->isClone = true;
        return ZKURefCountedPtr<IZKRMaterial>(copy);
    }

    IZKRTexture const* texture = nullptr;
    int writes = 0;
    bool isClone = false;

private:
    bool mHasSlot;
    int* mClones;
};

// What a model was asked to draw: the frame, the slots enabled at the time, the transform and the
// skeleton.
struct DrawCall
{
    int frameId;
    std::vector<bool> enabled;
    // Kept as bare addresses, for comparing with the lists a test passed in.
    std::vector<IZKRProcessList*> lists;
    ZKUTransform world;
    ZKRSkeleton const* skeleton;
};

class RecordingModel : public IZKRModel
{
public:
    RecordingModel() : IZKRModel(ZKUResourceName(u"Model")) {}

    bool canRender() const override { return renders; }
    void collectGeometry(int frameId, ZKRProcessMap& map, ZKUTransform const& world,
                         ZKRSkeleton const* skeleton) override
    {
        // The slots are copied at the moment of the call, because a caller may switch them on or
        // off for the next model. Index i of both vectors belongs to process slot i.
        DrawCall call{frameId, {}, {}, world, skeleton};
        for (unsigned int slot = 0; slot < kZKRProcessSlotCount; ++slot)
        {
            call.enabled.push_back(map[slot].enabled);
            call.lists.push_back(map[slot].list);
        }
        draws.push_back(std::move(call));
    }
    // A copy over the same materials, with a fresh modifier of its own.
    ZKURefCountedPtr<IZKRModel> clone() const override
    {
        // The counter pointer starts out null, so a test must set clones before anything clones
        // the model. Draws, hidden types and ownMesh are not carried over.
        ++*clones;
        auto* copy = new RecordingModel();
        copy->renders = renders;
        // Copies the list but shares the materials: replacing one in the copy leaves the source's
        // list as it was.
        copy->materials = materials;
        copy->clones = clones;
        copy->modifier = std::make_unique<RecordingModifier>();
        return ZKURefCountedPtr<IZKRModel>(copy);
    }
    void hideToggleableMeshes(HiddenTypes const& types) override
    {
        // Overwrites the previous list, while addHiddenType appends to a separate one, so a test
        // can tell the two calls apart.
        hidden.assign(types.begin(), types.end());
    }
    void addHiddenType(int type) override { addedHidden.push_back(type); }
    // While ownMesh is null this is false for any mesh.
    bool hasMesh(ZKRModelMesh& mesh) override { return &mesh == ownMesh; }
    // Hits whatever the segment, at a distance equal to the x of the model's placement: a model at
    // x = 5 answers 5. Tests thereby choose which of several models is nearest. The result's
    // mpDistance must point somewhere.
    bool rayPick(ZKUTransform const& world, ZKRSkeleton const*, ZKULineSegment const&,
                 ZKRCollisionResult& result) const override
    {
        *result.mpDistance = world.getTranslation().x;
        return true;
    }
    void findMaterials(Materials& out) override { out.insert(out.end(), materials.begin(), materials.end()); }
    void replaceMaterial(ZKURefCountedPtr<IZKRMaterial> const& from,
                         ZKURefCountedPtr<IZKRMaterial> const& to) override
    {
        for (auto& material : materials)
        {
            // Compares by identity, and goes through the whole list so that a material used twice
            // is replaced twice.
            if (material.get() == from.get())
            {
                material = to;
            }
        }
    }
    void assignMaterial(ZKURefCountedPtr<IZKRMaterial> const& material) override
    {
        for (auto& each : materials)
        {
            each = material;
        }
    }
    void getMeshTransformModifiers(TransformModifiers& out) override
    {
        if (modifier)
        {
            // The model stays the owner; the receiver gets a pointer that lasts only as long as
            // this model.
            out.push_back(modifier.get());
        }
    }

    bool renders = true;
    std::vector<ZKURefCountedPtr<IZKRMaterial>> materials;
    int* clones = nullptr;
    std::unique_ptr<RecordingModifier> modifier;
    std::vector<DrawCall> draws;
    std::vector<int> hidden;
    std::vector<int> addedHidden;
    ZKRModelMesh* ownMesh = nullptr;
};

// Serves resources registered by name and type.
class ModelResources : public NullResourceManager
{
public:
    void add(char16_t const* name, ZKURefCountedPtr<IZKUResource> const& resource)
    {
        // Type and name form the key together, so one name can serve a model and a texture; adding
        // the same pair again replaces the earlier resource.
        mResources[{resource->getResourceType(), std::u16string(name)}] = resource;
    }
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        auto const found = mResources.find({type, std::u16string(name.getStr().c_str())});
        return found != mResources.end() ? found->second : nullptr;
    }

private:
    std::map<std::pair<ZKUResourceType, std::u16string>, ZKURefCountedPtr<IZKUResource>> mResources;
};
