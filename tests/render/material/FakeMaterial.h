#pragma once
// A material of named parameters that runs callback groups as an effect would: each callback's
// parameter records are built once from its semantics and reused.
#include "render/ZKRGlobalCallbackManager.h"
#include "render/ZKRRenderer.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/ZKRMaterialCB.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

class FakeMaterial : public IZKRMaterial
{
public:
    struct Entry
    {
        RALEffectSemantic semantic;
        unsigned int size;
        bool active;
        std::vector<unsigned char> bytes;
    };

    void addParam(char const* name, unsigned int size, bool active)
    {
        mEntries.push_back(Entry{RALEffectSemantic(name), size, active, std::vector<unsigned char>(size, 0)});
    }
    // The floats of a parameter; empty when the material lacks it.
    std::vector<float> floats(char const* name) const
    {
        for (Entry const& entry : mEntries)
        {
            if (entry.semantic == RALEffectSemantic(name))
            {
                std::vector<float> values(entry.size / sizeof(float));
                std::memcpy(values.data(), entry.bytes.data(), values.size() * sizeof(float));
                return values;
            }
        }
        return {};
    }
    int writes = 0;

    ZKREffect* getEffect() override { return nullptr; }
    IZKRTexture* getTexture(unsigned int) override { return nullptr; }
    unsigned int numTextures() const override { return 0; }
    unsigned int getTextureHandle(char const*) const override { return kNoHandle; }
    void setTextureParam(unsigned int, IZKRTexture const*) override {}
    ZKRMaterialParam* getParam(RALEffectSemantic const&) const override { return nullptr; }
    bool setCallbackDataParam(ZKRMaterialCB::Parameter const& parameter, void const* data) override
    {
        if (!parameter.active || parameter.handle >= mEntries.size())
        {
            return false;
        }
        std::memcpy(mEntries[parameter.handle].bytes.data(), data, parameter.size);
        ++writes;
        return true;
    }
    bool getSortByDistance() const override { return false; }
    float getSortPriority() const override { return 0.0f; }
    bool applyCallbackToMaterial(ZKRMaterialCB::CallbackGroup& group, ZKUTransform const* transform) override
    {
        for (ZKRMaterialCB::CallbackObject* callback : group.getCallbacks())
        {
            ZKRMaterialCB::Context context{*this, recordsFor(*callback), mNoTextures, transform};
            callback->onApply(context);
        }
        return !group.getCallbacks().empty();
    }
    void pushParamsToEffect() override {}
    void apply(ZKUTransform const& world, ZKRMaterialCB::CallbackGroup* own) override
    {
        ZKRGlobalCallbackManager& global = gR->getGlobalCallbackManager();
        applyCallbackToMaterial(global.getGlobalCallbacks(), nullptr);
        applyCallbackToMaterial(global.getGlobalPerMeshCallbacks(), &world);
        if (own != nullptr)
        {
            applyCallbackToMaterial(*own, nullptr);
        }
        pushParamsToEffect();
    }
    bool noRender() override { return false; }
    ZKURefCountedPtr<IZKRMaterial> clone() const override { return {}; }
    unsigned int getNumSubMaterials() const override { return 0; }
    IZKRMaterial* getSubMaterial(unsigned long) override { return nullptr; }
    int getSubMaterialSlotIndex(unsigned long) const override { return -1; }

private:
    ZKRMaterialCB::ParameterList const& recordsFor(ZKRMaterialCB::CallbackObject const& callback)
    {
        auto [found, added] = mRecords.try_emplace(callback.getSequence());
        if (added)
        {
            for (RALEffectSemantic const& semantic : callback.getParamSemantics())
            {
                ZKRMaterialCB::Parameter record;
                for (unsigned int handle = 0; handle < mEntries.size(); ++handle)
                {
                    if (mEntries[handle].semantic == semantic)
                    {
                        record = {handle, mEntries[handle].size, mEntries[handle].active};
                    }
                }
                found->second.push_back(record);
            }
        }
        return found->second;
    }

    std::vector<Entry> mEntries;
    std::map<unsigned long long, ZKRMaterialCB::ParameterList> mRecords;
    ZKRMaterialCB::TextureList mNoTextures;
};
