#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKErrorHandler;
class IZKRMaterial;
class IZKRTexture;
class IZKUResourceManager;
class ZKUnicodeString;
struct hkxMaterial;
struct hkxMesh;

// Finds the engine material of each section of a scene mesh: the material file named after the
// kit material under the model's folder, or a copy of the default material.
class ZKGHKXMaterialLoader
{
public:
    using Materials = std::vector<ZKURefCountedPtr<IZKRMaterial>,
                                  ZKAllocator<ZKURefCountedPtr<IZKRMaterial>, kAllocBucketGeneral>>;
    // Model paths and material names are held in buffers of this many characters, the terminator
    // included.
    static constexpr unsigned long kNameBufferSize = 256;

    explicit ZKGHKXMaterialLoader(IZKErrorHandler& errors) : mErrors(errors) {}

    // Appends one material per section. A section's name is its kit material's own when that has
    // at most one sub-material or fewer than the mesh has sections, else the name of the
    // sub-material at the section's index; lower-cased, it is looked up after modelPath (the
    // model's folder, ending in '/'). A name that is too long is reported and, like one that is no
    // material, gives a copy of the default material.
    void loadMaterialsForHavokMesh(hkxMesh* mesh, ZKUnicodeString const& modelPath,
                                   IZKUResourceManager const& resources, Materials& out) const;
    // A copy of the default material, with the missing texture on each stage where the kit
    // material embeds a texture; null while no default material is set.
    ZKURefCountedPtr<IZKRMaterial> createZKRMaterial(hkxMaterial* material,
                                                     IZKUResourceManager const& resources) const;
    // The missing texture when stage holds an embedded texture ("hkxTextureInplace"), else null:
    // embedded images are never decoded.
    ZKURefCountedPtr<IZKRTexture>
    createZKRTextureFromEmbeddedTexture(hkxMaterial* material, int stage,
                                        IZKUResourceManager const& resources) const;

private:
    // The material file of that name under modelPath, or null.
    ZKURefCountedPtr<IZKRMaterial> loadSectionMaterial(char const* name, ZKUnicodeString const& modelPath,
                                                       IZKUResourceManager const& resources) const;

    IZKErrorHandler& mErrors;
};
