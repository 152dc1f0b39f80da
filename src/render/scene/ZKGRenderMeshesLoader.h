#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "render/scene/ZKGHKXFlagFieldAttributeLoader.h"
#include "render/scene/ZKGHKXMaterialLoader.h"

#include <vector>

class IZKErrorHandler;
class IZKGBoundingVolumesLoader;
class IZKGRenderMeshExtractor;
class IZKMeshTransformModifierFactory;
class IZKRMaterial;
class IZKUResourceManager;
class ZKGHKXResource;
class ZKGModelMeshHavok;
class ZKRModelAttachmentsInfo;
class ZKRModelMeshList;
class ZKUResourceName;
class ZKUnicodeString;
struct hkaAnimationContainer;
struct hkaBoneAttachment;
struct hkaMeshBinding;
struct hkxMesh;
struct hkxMeshSection;
struct hkxNode;

// Turns the meshes of a scene file into model meshes: one per section, skinned when the mesh has
// a skin, rigid otherwise (in a file with skins only skinned meshes are taken). Names decide what
// is hidden, the sections' materials are looked up in the model's folder, and a mesh casts
// shadows only when its material says "ShadowCaster". One load at a time: it keeps its scratch.
class ZKGRenderMeshesLoader
{
public:
    using Names = std::vector<ZKStringToken, ZKAllocator<ZKStringToken, kAllocBucketGeneral>>;
    // What a load takes: every mesh without an attachments info, else only the named ones.
    struct AttachmentsInfo
    {
        ZKRModelAttachmentsInfo const* info = nullptr;
        Names const* names = nullptr;
    };

    ZKGRenderMeshesLoader(IZKGBoundingVolumesLoader const& boundsLoader,
                          IZKMeshTransformModifierFactory& modifiers, IZKGRenderMeshExtractor& extractor,
                          IZKErrorHandler& errors);
    virtual ~ZKGRenderMeshesLoader();
    ZKGRenderMeshesLoader(ZKGRenderMeshesLoader const&) = delete;
    ZKGRenderMeshesLoader& operator=(ZKGRenderMeshesLoader const&) = delete;

    virtual void loadMeshes(ZKRModelMeshList& list, ZKUResourceName const& name,
                            ZKURefCountedConstPtr<ZKGHKXResource> hkx,
                            IZKUResourceManager const& manager) const;
    // Only meshes whose attachment (or node) name is exactly one of names.
    virtual void loadAttachments(ZKRModelMeshList& list, ZKUResourceName const& name,
                                 ZKURefCountedConstPtr<ZKGHKXResource> hkx,
                                 IZKUResourceManager const& manager, ZKRModelAttachmentsInfo const& info,
                                 Names const& names) const;

private:
    // What one load reads everywhere.
    struct Context
    {
        ZKRModelMeshList& list;
        ZKURefCountedConstPtr<ZKGHKXResource> const& hkx;
        IZKUResourceManager const& manager;
        ZKUnicodeString const& modelPath;
        AttachmentsInfo const& attachments;
        hkxNode* root;
        hkaAnimationContainer const* container;
    };

    void load(ZKRModelMeshList& list, ZKUResourceName const& name,
              ZKURefCountedConstPtr<ZKGHKXResource> const& hkx, IZKUResourceManager const& manager,
              AttachmentsInfo const& attachments) const;
    void loadMeshGroup(Context const& context, hkxMesh* mesh, bool skinnedOnly) const;
    bool isTaken(Context const& context, char const* name) const;
    // Hidden by its name, or given its hidden types.
    bool decideMeshVisibility(char const* name, hkxNode* root, hkxMesh const* mesh) const;
    // The attachment, unless it is the identity on the only bone of a one-bone skeleton, or hangs
    // on a static skeleton made for the scene: the scene tool stores such meshes in model space
    // already, with their node's transform applied.
    static hkaBoneAttachment const* meshAttachment(ZKGHKXResource const& hkx, hkaAnimationContainer const& container,
                                                   hkaBoneAttachment const* attachment);
    // Null for a section that is dropped.
    ZKURefCountedPtr<ZKGModelMeshHavok> loadSection(Context const& context, hkxMesh& mesh, int section,
                                                    hkxNode* node, ZKStringToken const& name,
                                                    hkaMeshBinding const* skin,
                                                    hkaBoneAttachment const* attachment) const;
    void finalizeMesh(ZKGModelMeshHavok& mesh, hkxMeshSection const& section, int index) const;

    IZKGBoundingVolumesLoader const& mBoundsLoader;
    IZKMeshTransformModifierFactory& mModifiers;
    IZKGRenderMeshExtractor& mExtractor;
    IZKErrorHandler& mErrors;
    ZKGHKXMaterialLoader mMaterialLoader;
    ZKGHKXFlagFieldAttributeLoader mFlagFields;
    mutable ZKGHKXMaterialLoader::Materials mMaterials;
    mutable ZKGHKXFlagFieldAttributeLoader::Field mHiddenTypes;
};
