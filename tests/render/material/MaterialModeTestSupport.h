/*
 * Builds a material in two steps: layout() describes a device effect, and material() wraps it in
 * an effect and sets that on a new material. Each call to material() makes an effect of its own,
 * so two materials share none. After that, set() and floats() write and read parameters by
 * semantic, which must be one that layout() was given, since the parameter found is used
 * unchecked.
 */
#pragma once
// Materials over effects of a layout the test gives, every parameter passing through, with
// textures of their own; the renderer is started so that materials can be applied.
#include "FakeRALEffect.h"
#include "core/file/ZKUMemSeeker.h"
#include "render/StartedRendererTest.h"
#include "render/material/IZKRMaterialParam.h"
#include "render/material/ZKRMaterial.h"
#include "render/material/ZKRMaterialParamConstValue.h"
#include "render/material/ZKRMaterialParamValue.h"
#include "render/material/ZKRMaterialTranslator.h"
#include "resource/TextureTestSupport.h"
#include "support/NullResourceManager.h"

#include <string>
#include <vector>

class MaterialModeTest : public StartedRendererTest
{
protected:
    MaterialModeTest() { start(); }

    // A device effect with a parameter of each given size, named as given, and texture slots.
    FakeRALEffect* layout(std::vector<std::pair<char const*, unsigned int>> const& params,
                          std::vector<char const*> const& textures = {})
    {
        auto* device = new FakeRALEffect(mLog);
        for (auto const& [name, size] : params)
        {
            device->param(name, size);
        }
        for (char const* name : textures)
        {
            device->texture(name);
        }
        return device;
    }
    ZKURefCountedPtr<ZKRMaterial> material(FakeRALEffect* device)
    {
        ZKURefCountedPtr<ZKREffect> const effect(new ZKREffect(ZKUResourceName(u"effects/mode.xml")));
        // Has to come before init(), which reads an empty file and so learns the parameters only
        // from this device effect.
        mpDevice->effect = device;
        ZKUMemSeeker file(nullptr, 0);
        Translators translators;
        effect->init(*mpDevice, file, eFXQuality{2}, translators);
        ZKURefCountedPtr<ZKRMaterial> made(
            new ZKRMaterial(ZKUResourceName(u"materials/mode.zkmat"), mTime, mUpdateables));
        made->setEffect(effect);
        return made;
    }
    static void set(IZKRMaterial& material, char const* semantic, std::vector<float> const& values)
    {
        // The size is in bytes, four to a float: three values are passed as 12.
        material.getParam(RALEffectSemantic(semantic))
            ->setValue(
                ZKRMaterialParamConstValue{values.data(), static_cast<unsigned int>(values.size() * 4)});
    }
    static std::vector<float> floats(IZKRMaterial const& material, char const* semantic)
    {
        // Room for 16 floats, or 64 bytes, enough for a 4 x 4 matrix. getValue() leaves the size
        // it used in out.size, and the vector is cut to that: 12 bytes give three floats. The -1
        // filling makes a value that was counted but not written stand out.
        std::vector<float> values(16, -1.0f);
        ZKRMaterialParamValue out{values.data(), 64};
        material.getParam(RALEffectSemantic(semantic))->getValue(out);
        values.resize(out.size / sizeof(float));
        return values;
    }

    // The effects made by layout() are given this log to write to, so it belongs to the fixture
    // and not to one call.
    std::vector<std::string> mLog;
    ZKUpdateablesSet mUpdateables;

private:
    // Every effect gets an empty translator: each parameter passes through.
    class Translators : public NullResourceManager
    {
    public:
        ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const&, bool, ZKUResourceType type,
                                                 IZKUFileSystemDrive*) const override
        {
            return type == kResourceTypeMatT ? mTranslator : nullptr;
        }

    private:
        // One translator for each manager, held by reference count, so it can outlive the manager,
        // which is local to material().
        ZKURefCountedPtr<IZKUResource> mTranslator{
            new ZKRMaterialTranslator(ZKUResourceName(u"Effects/ParamTrans.trn"))};
    };
};
