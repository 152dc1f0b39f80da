/*
 * Stands in for an effect-backed material, keeping parameter bytes in memory where tests can
 * inspect them. A test adds parameters and texture slots first, then applies the material;
 * callbacks receive records whose handles are indices into the parameter list and write back
 * through them. Since the records are cached on a callback's first run, whatever it should find
 * has to be added before that. The written bytes and a write count show afterwards what the
 * callbacks did.
 */
#pragma once
// A material of named parameters that runs callback groups as an effect would: each callback's
// parameter records are built once from its semantics and reused.
#include "render/ZKRGlobalCallbackManager.h"
#include "render/ZKRRenderer.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRMaterialParam.h"
#include "render/material/ZKRMaterialCB.h"
#include "render/material/ZKRMaterialParamConstValue.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FakeMaterial : public IZKRMaterial
{
public:
    // A parameter of bytes of its own, which setValue writes.
    struct Entry : IZKRMaterialParam
    {
        // The byte count is fixed here and the content starts as zeros, so a parameter never
        // written reads as zero.
        Entry(RALEffectSemantic semantic, unsigned int size, bool active)
            : semantic(semantic), size(size), active(active), bytes(size, 0)
        {
        }
        void setValue(ZKRMaterialParamConstValue const& value) override
        {
            // The shorter length wins: a 16-byte value for a 12-byte parameter loses its last 4
            // bytes, and a shorter value leaves the remaining bytes as they were.
            std::memcpy(bytes.data(), value.data, std::min<std::size_t>(value.size, bytes.size()));
        }
        void getValue(ZKRMaterialParamValue&) const override {}
        RALEffectSemantic const& getSemantic() const override { return semantic; }
        bool isActive() const override { return active; }
        unsigned int getSize() const override { return size; }

        RALEffectSemantic semantic;
        unsigned int size;
        bool active;
        std::vector<unsigned char> bytes;
    };

    FakeMaterial() : IZKRMaterial(ZKUResourceName()) {}
    explicit FakeMaterial(ZKUResourceName const& name) : IZKRMaterial(name) {}

    // A texture slot that callbacks and getTextureHandle find by name.
    void addTexture(char const* name)
    {
        // Both lists grow together, so one slot number indexes the name and the texture, which is
        // null until setTextureParam sets it.
        mTextureNames.emplace_back(name);
        mTextures.push_back(nullptr);
    }
    bool renders = true;

    void addParam(char const* name, unsigned int size, bool active)
    {
        // Entries are held by pointer, so those handed out by getParam stay valid when the list
        // grows. If a name is added twice, lookups find the first.
        mEntries.push_back(std::make_unique<Entry>(RALEffectSemantic(name), size, active));
    }
    // The floats of a parameter; empty when the material lacks it.
    std::vector<float> floats(char const* name) const
    {
        IZKRMaterialParam const* param = getParam(RALEffectSemantic(name));
        if (param == nullptr)
        {
            return {};
        }
        // The cast holds because addParam creates nothing but Entry objects.
        auto const& entry = static_cast<Entry const&>(*param);
        // Only whole floats count: a parameter of 10 bytes gives 2 values and its last 2 bytes are
        // dropped.
        std::vector<float> values(entry.size / sizeof(float));
        std::memcpy(values.data(), entry.bytes.data(), values.size() * sizeof(float));
        return values;
    }
    // Counts the writes accepted by setCallbackDataParam; refused ones and setValue don't add to
    // it.
    int writes = 0;

    void postLoad() override {}
    IZKRMaterialParam* getParam(RALEffectSemantic const& semantic) const override
    {
        // An unknown semantic passes kNoHandle on, which relies on that value being no valid index
        // to come back as null.
        return getParamByHandle(getParamHandle(semantic));
    }
    unsigned int getParamHandle(RALEffectSemantic const& semantic) const override
    {
        for (unsigned int handle = 0; handle < mEntries.size(); ++handle)
        {
            if (mEntries[handle]->semantic == semantic)
            {
                return handle;
            }
        }
        return kNoHandle;
    }
    IZKRMaterialParam* getParamByHandle(unsigned int handle) const override
    {
        return handle < mEntries.size() ? mEntries[handle].get() : nullptr;
    }
    unsigned int numParams() const override { return static_cast<unsigned int>(mEntries.size()); }
    void copyTextureIntoMaterial(IZKRMaterial&, unsigned int, unsigned int) const override {}
    // The slot must have been made by addTexture; setting one never adds a slot.
    bool setTextureParam(unsigned int slot, IZKRTexture const* texture) override
    {
        if (slot >= mTextures.size())
        {
            return false;
        }
        mTextures[slot] = texture;
        return true;
    }
    unsigned int numTextures() const override { return static_cast<unsigned int>(mTextures.size()); }
    RALEffectTextureInfo const* getTextureInfo(unsigned int) const override { return nullptr; }
    unsigned int getTextureHandle(ZKString const& name) const override
    {
        return textureSlot(RALEffectSemantic(name));
    }
    IZKRTexture const* getTexture(unsigned int slot) const override
    {
        return slot < mTextures.size() ? mTextures[slot] : nullptr;
    }
    ZKURefCountedPtr<IZKRMaterial> getModeMaterial(unsigned int) const override { return {}; }
    void setModeMaterial(unsigned int, IZKRMaterial*) override {}
    ZKRMaterialModeCB* getModeCB(ZKUUniqueID&) override { return nullptr; }
    bool hasAlpha() const override { return false; }
    bool getSortByPolygonDistance() const override { return false; }
    // Copies as many bytes as the record says, so data must be at least that long. The records
    // from recordsFor carry the entry's own size, which keeps the copy inside its bytes. An
    // inactive record or a handle out of range is refused and not counted.
    bool setCallbackDataParam(ZKRMaterialCB::Parameter const& parameter, void const* data) override
    {
        if (!parameter.active || parameter.handle >= mEntries.size())
        {
            return false;
        }
        std::memcpy(mEntries[parameter.handle]->bytes.data(), data, parameter.size);
        ++writes;
        return true;
    }
    ZKREffect* getEffect() const override { return nullptr; }
    bool getSortByDistance() const override { return false; }
    float getSortPriority() const override { return 0.0f; }
    bool applyCallbackToMaterial(ZKRMaterialCB::CallbackGroup& group, ZKUTransform const* transform) override
    {
        // Callbacks run in the group's order, so when two write the same parameter the later one
        // wins.
        for (ZKRMaterialCB::CallbackObject* callback : group.getCallbacks())
        {
            ZKRMaterialCB::Context context{*this, recordsFor(*callback), textureRecordsFor(*callback),
                                           transform};
            callback->onApply(context);
        }
        // Tells whether the group had callbacks, not whether they wrote anything.
        return !group.getCallbacks().empty();
    }
    void pushParamsToEffect() override {}
    // Own callbacks come last and can override what the global ones wrote. Only the per-mesh group
    // is given the world transform; the others get null. The global renderer gR must exist before
    // this is called.
    void apply(ZKUTransform const& world, ZKRMaterialCB::CallbackGroup* own) override
    {
        ZKRGlobalCallbackManager& global = gR->getGlobalCallbackManager();
        applyCallbackToMaterial(global.getGlobalCallbacks(), nullptr);
        applyCallbackToMaterial(global.getGlobalPerMeshCallbacks(), &world);
        if (own != nullptr)
        {
            applyCallbackToMaterial(*own, nullptr);
        }
        // Does nothing in this class, but being virtual it lets a derived fake act once the
        // callbacks are through.
        pushParamsToEffect();
    }
    bool noRender() const override { return !renders; }
    ZKURefCountedPtr<IZKRMaterial> clone() const override { return {}; }
    unsigned int getNumSubMaterials() const override { return 0; }
    IZKRMaterial* getSubMaterial(unsigned int) override { return nullptr; }
    unsigned int getSubMaterialSlotIndex(unsigned int) const override { return kNoHandle; }

private:
    // The returned reference stays valid while other callbacks add their lists, because a std::map
    // doesn't move its elements.
    ZKRMaterialCB::ParameterList const& recordsFor(ZKRMaterialCB::CallbackObject const& callback)
    {
        // An empty list is inserted on the first call, so even a callback without semantics is
        // looked up only once.
        auto [found, added] = mRecords.try_emplace(callback.getSequence());
        if (added)
        {
            for (RALEffectSemantic const& semantic : callback.getParamSemantics())
            {
                // A semantic the material lacks still gets a default record, so positions match
                // the callback's own list: if the second of three is missing, the third stays at
                // index 2.
                ZKRMaterialCB::Parameter record;
                if (IZKRMaterialParam const* param = getParam(semantic))
                {
                    // The active state is copied now; changing the entry later doesn't reach this
                    // record.
                    record = {getParamHandle(semantic), param->getSize(), param->isActive()};
                }
                found->second.push_back(record);
            }
        }
        return found->second;
    }

    unsigned int textureSlot(RALEffectSemantic const& semantic) const
    {
        for (unsigned int slot = 0; slot < mTextureNames.size(); ++slot)
        {
            if (mTextureNames[slot] == semantic)
            {
                return slot;
            }
        }
        return kNoHandle;
    }
    ZKRMaterialCB::TextureList const& textureRecordsFor(ZKRMaterialCB::CallbackObject const& callback)
    {
        auto [found, added] = mTextureRecords.try_emplace(callback.getSequence());
        if (added)
        {
            for (RALEffectSemantic const& semantic : callback.getTextureSemantics())
            {
                unsigned int const slot = textureSlot(semantic);
                // The second value marks whether the slot was found, so a missing texture keeps
                // its place in the list as well.
                found->second.push_back({slot, slot != kNoHandle});
            }
        }
        return found->second;
    }

    std::vector<std::unique_ptr<Entry>> mEntries;
    std::map<unsigned long long, ZKRMaterialCB::ParameterList> mRecords;
    std::vector<RALEffectSemantic> mTextureNames;
    // Plain pointers that the material doesn't own, so a texture has to outlive its use here.
    std::vector<IZKRTexture const*> mTextures;
    std::map<unsigned long long, ZKRMaterialCB::TextureList> mTextureRecords;
};
