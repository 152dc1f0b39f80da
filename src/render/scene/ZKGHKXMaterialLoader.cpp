/*
 * Chooses a material for each section of a mesh and appends them in section order. A name taken
 * from the kit material is joined to the model path and loaded as a resource. When that gives
 * nothing, the default material is cloned and its textures are set from the kit material's stages.
 * An appended entry can be null while no default material is set, so callers have to allow for it.
 */
#include "render/scene/ZKGHKXMaterialLoader.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKStaticUnicodeString.h"
#include "core/string/ZKString.h"
#include "physkit/hkClass.h"
#include "physkit/hkxMaterial.h"
#include "physkit/hkxMesh.h"
#include "physkit/hkxMeshSection.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRTexture.h"
#include "render/material/ZKRDefaultMaterial.h"
#include "resource/IZKUResourceManager.h"

#include <cstring>

namespace
{
// The kit material's name or, for a multi-material with a slot for every section, the name of the
// section's sub-material.
char const* sectionMaterialName(hkxMaterial const& material, int section, int numSections)
{
    // With 3 sub-materials on a mesh of 5 sections, every section uses the material's own name;
    // with 5 sub-materials, section 2 uses the name of sub-material 2.
    if (material.m_numSubMaterials <= 1 || material.m_numSubMaterials < numSections)
        return material.m_name;
    hkxMaterial const* const sub =
        section < material.m_numSubMaterials ? material.m_subMaterials[section] : nullptr;
    return sub != nullptr ? sub->m_name : nullptr;
}
} // namespace

void ZKGHKXMaterialLoader::loadMaterialsForHavokMesh(hkxMesh* mesh, ZKUnicodeString const& modelPath,
                                                     IZKUResourceManager const& resources,
                                                     Materials& out) const
{
    for (hkInt32 i = 0; mesh != nullptr && i < mesh->m_numSections; ++i)
    {
        hkxMaterial* const material =
            mesh->m_sections[i] != nullptr ? mesh->m_sections[i]->m_material : nullptr;
        // A section without a kit material still gets an entry, otherwise the materials after it
        // would move to the wrong sections.
        if (material == nullptr)
        {
            out.push_back(createZKRMaterial(nullptr, resources));
            continue;
        }
        char const* const name = sectionMaterialName(*material, i, mesh->m_numSections);
        ZKURefCountedPtr<IZKRMaterial> found = loadSectionMaterial(name, modelPath, resources);
        out.push_back(found ? found : createZKRMaterial(material, resources));
    }
}

ZKURefCountedPtr<IZKRMaterial>
ZKGHKXMaterialLoader::loadSectionMaterial(char const* name, ZKUnicodeString const& modelPath,
                                          IZKUResourceManager const& resources) const
{
    if (name == nullptr)
        return nullptr;
    ZKStaticUnicodeString<kNameBufferSize> wide;
    // Converted only when the name fits by itself. Otherwise wide stays unconverted, and the test
    // below repeats the length check first and reports the name.
    if (std::strlen(name) < kNameBufferSize)
        wide.convert(name);
    // Path and name together must leave room for the terminator: after a path of 200 characters a
    // name of 55 passes, and one of 56 is reported.
    if (std::strlen(name) >= kNameBufferSize || modelPath.length() + wide.length() >= kNameBufferSize)
    {
        ZKString message;
        message.printf(
            "Scene material \"%.40s...\": with its model path the name is longer than %lu characters; "
            "the default material is used.",
            name, kNameBufferSize - 1);
        mErrors.report(message.c_str());
        return nullptr;
    }
    ZKStaticUnicodeString<kNameBufferSize> path(modelPath);
    // Only the name is lower-cased; the model path is used as it was given.
    wide.toLower();
    path.append(wide);
    return resources.loadTyped<IZKRMaterial>(ZKUResourceName(path), true,
                                             IZKRMaterial::getStaticResourceType());
}

ZKURefCountedPtr<IZKRMaterial>
ZKGHKXMaterialLoader::createZKRMaterial(hkxMaterial* material, IZKUResourceManager const& resources) const
{
    IZKRMaterial* const fallback = ZKRDefaultMaterial::get();
    // Textures are set on a clone, so that the default material other sections fall back to keeps
    // its own.
    ZKURefCountedPtr<IZKRMaterial> copy = fallback != nullptr ? fallback->clone() : nullptr;
    if (!copy || material == nullptr)
        return copy;
    // Ends with the shorter list: for 4 stages and 2 textures, stages 2 and 3 are ignored. A stage
    // without an embedded texture passes null to setTextureParam and is not skipped.
    for (hkInt32 stage = 0;
         stage < material->m_numStages && static_cast<unsigned int>(stage) < copy->numTextures(); ++stage)
        copy->setTextureParam(static_cast<unsigned int>(stage),
                              createZKRTextureFromEmbeddedTexture(material, stage, resources).get());
    return copy;
}

ZKURefCountedPtr<IZKRTexture>
ZKGHKXMaterialLoader::createZKRTextureFromEmbeddedTexture(hkxMaterial* material, int stage,
                                                          IZKUResourceManager const& resources) const
{
    if (material == nullptr || stage < 0 || stage >= material->m_numStages)
        return nullptr;
    hkVariant const& texture = material->m_stages[stage].m_texture;
    // The stage's texture is a variant, so its class name tells whether it is an embedded image;
    // other classes give null.
    if (texture.m_object == nullptr || texture.m_class == nullptr ||
        std::strcmp(texture.m_class->getName(), "hkxTextureInplace") != 0)
        return nullptr;
    static ZKUResourceName const sMissing(u"textures/missing");
    return resources.loadTyped<IZKRTexture>(sMissing, true, IZKRTexture::getStaticResourceType());
}
