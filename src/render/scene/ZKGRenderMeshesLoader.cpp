/*
 * Turns the meshes of a loaded scene into render meshes and adds them to a model's mesh list. Both
 * public loads go through load, which finds the model's folder, the scene and the animation
 * container and hands each mesh to loadMeshGroup. That step filters by skin, attachment, name and
 * visibility, loads the materials, and then makes, finishes and adds one render mesh per section.
 * The materials and hidden types of the current mesh are kept in members that these const methods
 * change, so they must be cleared between meshes, and one loader must not run two loads at once.
 */
#include "render/scene/ZKGRenderMeshesLoader.h"

#include "animkit/hkMatrix4.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaBoneAttachment.h"
#include "animkit/hkaMeshBinding.h"
#include "animkit/hkaSkeleton.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "physkit/hkClass.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkxMesh.h"
#include "physkit/hkxMeshSection.h"
#include "physkit/hkxNode.h"
#include "physkit/hkxScene.h"
#include "physkit/hkxSkinBinding.h"
#include "physkit/zkFastMeshBuffer.h"
#include "physkit/zkSubMaterialIndex.h"
#include "render/IZKRMeshBounds.h"
#include "render/device/RALEffectSemantic.h"
#include "render/material/IZKRMaterial.h"
#include "render/model/IZKMeshTransformModifierFactory.h"
#include "render/model/ZKRModelMeshList.h"
#include "render/scene/IZKGBoundingVolumesLoader.h"
#include "render/scene/IZKGRenderMeshExtractor.h"
#include "render/scene/ZKFastMeshSource.h"
#include "render/scene/ZKGHKXFlagFieldAttributeLoader.h"
#include "render/scene/ZKGHKXMaterialLoader.h"
#include "render/scene/ZKGHKXResource.h"
#include "render/scene/ZKGModelMeshRigid.h"
#include "render/scene/ZKGModelMeshSkinned.h"
#include "render/scene/ZKGRenderPropertyParser.h"
#include "render/scene/ZKHavokHKXNodeUtil.h"

#include <cstring>
#include <strings.h>

namespace
{
// The model path's buffer holds this many characters with its terminator.
constexpr unsigned long kModelPathCapacity = 256;

// The comparison is exact, including case, and a variant without a class matches nothing.
bool isClass(hkVariant const& variant, char const* name)
{
    return variant.m_class != nullptr && std::strcmp(variant.m_class->getName(), name) == 0;
}

// The last user channel of that class with an object, or null.
void* lastUserChannel(hkxMeshSection const& section, char const* className)
{
    void* found = nullptr;
    for (int i = 0; i < section.m_numUserChannels; ++i)
    {
        if (isClass(section.m_userChannels[i], className) && section.m_userChannels[i].m_object != nullptr)
        {
            found = section.m_userChannels[i].m_object;
        }
    }
    return found;
}

// Depth first, a node before its children: the node holding the mesh itself or through a skin
// binding.
hkxNode* findMeshNode(hkxNode* node, hkxMesh const* mesh)
{
    // Covers a scene without a root node as well as empty child entries.
    if (node == nullptr)
    {
        return nullptr;
    }
    hkVariant const& object = node->m_object;
    // A node that points straight at the mesh needs no class test, since the addresses are
    // compared. The skin binding's class must be confirmed before the cast, because the object
    // could be of another type.
    if (object.m_object == mesh || (object.m_class != nullptr && object.m_object != nullptr &&
                                    strcasecmp(object.m_class->getName(), "hkxSkinBinding") == 0 &&
                                    static_cast<hkxSkinBinding const*>(object.m_object)->m_mesh == mesh))
    {
        return node;
    }
    for (int i = 0; i < node->m_numChildren; ++i)
    {
        if (hkxNode* const found = findMeshNode(node->m_children[i], mesh))
        {
            return found;
        }
    }
    return nullptr;
}

// Matches by the address of the mesh and returns the first binding found. The loop condition also
// handles a model without an animation container, which gives null.
hkaMeshBinding const* findSkin(hkaAnimationContainer const* container, hkxMesh const* mesh)
{
    for (int i = 0; container != nullptr && i < container->m_numSkins; ++i)
    {
        if (container->m_skins[i]->m_mesh == mesh)
        {
            return container->m_skins[i];
        }
    }
    return nullptr;
}

// Works like findSkin, but compares the attached object, so attachments that hold something other
// than this mesh are passed over.
hkaBoneAttachment const* findAttachment(hkaAnimationContainer const* container, hkxMesh const* mesh)
{
    for (int i = 0; container != nullptr && i < container->m_numAttachments; ++i)
    {
        if (container->m_attachments[i]->m_attachment.m_object == mesh)
        {
            return container->m_attachments[i];
        }
    }
    return nullptr;
}
} // namespace

ZKGRenderMeshesLoader::ZKGRenderMeshesLoader(IZKGBoundingVolumesLoader const& boundsLoader,
                                             IZKMeshTransformModifierFactory& modifiers,
                                             IZKGRenderMeshExtractor& extractor, IZKErrorHandler& errors)
    : mBoundsLoader(boundsLoader), mModifiers(modifiers), mExtractor(extractor), mErrors(errors),
      mMaterialLoader(errors)
{
}

ZKGRenderMeshesLoader::~ZKGRenderMeshesLoader() = default;

void ZKGRenderMeshesLoader::loadMeshes(ZKRModelMeshList& list, ZKUResourceName const& name,
                                       ZKURefCountedConstPtr<ZKGHKXResource> hkx,
                                       IZKUResourceManager const& manager) const
{
    // The empty info means that no choice of attachments is made: isTaken then accepts every name,
    // and rigid attachment meshes of a skinned model are left out.
    load(list, name, hkx, manager, AttachmentsInfo{});
}

void ZKGRenderMeshesLoader::loadAttachments(ZKRModelMeshList& list, ZKUResourceName const& name,
                                            ZKURefCountedConstPtr<ZKGHKXResource> hkx,
                                            IZKUResourceManager const& manager,
                                            ZKRModelAttachmentsInfo const& info, Names const& names) const
{
    // Only the presence of the info is tested in the steps below, to switch on the choice by name;
    // the names decide which meshes are taken.
    load(list, name, hkx, manager, AttachmentsInfo{&info, &names});
}

void ZKGRenderMeshesLoader::load(ZKRModelMeshList& list, ZKUResourceName const& name,
                                 ZKURefCountedConstPtr<ZKGHKXResource> const& hkx,
                                 IZKUResourceManager const& manager, AttachmentsInfo const& attachments) const
{
    // Materials are looked up in the folder of the model: the name up to its last '/'.
    char16_t const* const text = name.getStr().c_str();
    // Becomes the length of the folder with its slash. For "a/b/c" the last slash is at index 3,
    // so folder is 4 and the path "a/b/"; a name without a slash leaves 0 and an empty path.
    unsigned long folder = 0;
    for (unsigned long i = 0; text[i] != 0; ++i)
    {
        if (text[i] == u'/')
        {
            folder = i + 1;
        }
    }
    // One place is needed for the terminator, so 255 characters are the most that fit. A longer
    // folder is reported and ends the whole load, because cutting it would look for materials in
    // the wrong place.
    if (folder >= kModelPathCapacity)
    {
        ZKString report;
        report.convert(text);
        ZKString line;
        line.printf("Render model \"%s\": its folder is longer than %lu characters; no mesh is loaded.",
                    report.c_str(), kModelPathCapacity - 1);
        mErrors.report(line.c_str());
        return;
    }
    ZKUnicodeString const modelPath(text, folder);
    hkRootLevelContainer const* const root = hkx ? hkx->getRootContainer() : nullptr;
    auto* const scene =
        root != nullptr ? static_cast<hkxScene*>(root->findObjectByType("hkxScene")) : nullptr;
    if (scene == nullptr)
    {
        return;
    }
    // hkx cannot be null here, since without it there would be no root container and so no scene.
    hkaAnimationContainer const* const container = hkx->getAnimContainer();
    // One skin is enough to make the whole model count as skinned, which changes how its meshes
    // without a skin are treated.
    bool const skinnedOnly = container != nullptr && container->m_numSkins > 0;
    Context const context{list, hkx, manager, modelPath, attachments, scene->m_rootNode, container};
    for (int i = 0; i < scene->m_numMeshes; ++i)
    {
        loadMeshGroup(context, scene->m_meshes[i], skinnedOnly);
    }
}

void ZKGRenderMeshesLoader::loadMeshGroup(Context const& context, hkxMesh* mesh, bool skinnedOnly) const
{
    hkaMeshBinding const* const skin = findSkin(context.container, mesh);
    hkaBoneAttachment const* const attachment = findAttachment(context.container, mesh);
    // A skinned model is drawn by its skins; its rigid meshes on bones are attachment meshes, loaded
    // only when an instance chooses them.
    bool const chosenAttachment = attachment != nullptr && context.attachments.info != nullptr;
    if (skin == nullptr && skinnedOnly && !chosenAttachment)
    {
        return;
    }
    hkxNode* const node = findMeshNode(context.root, mesh);
    // The attachment's name goes before the node's, so that is the name an instance has to ask
    // for. It is null when the mesh has neither.
    char const* const name = attachment != nullptr ? attachment->m_name
                             : node != nullptr     ? node->m_name
                                                   : nullptr;
    // The name is tested first, so a mesh nobody asked for does not have its attributes read. The
    // hidden types are emptied on this way out too, or the next mesh would inherit them.
    if (!isTaken(context, name) || !decideMeshVisibility(name, context.root, mesh))
    {
        mHiddenTypes.clear();
        return;
    }
    // Left until the mesh has passed the filters, so no materials are loaded for one that is
    // skipped. finalizeMesh later picks from the result by section index.
    mMaterialLoader.loadMaterialsForHavokMesh(mesh, context.modelPath, context.manager, mMaterials);
    // May drop an attachment that makes no difference. The original one was still needed above,
    // for the name and the choice.
    hkaBoneAttachment const* const kept = attachment != nullptr && context.container != nullptr
                                              ? meshAttachment(*context.hkx, *context.container, attachment)
                                              : nullptr;
    ZKStringToken const token(name != nullptr ? name : "");
    for (int i = 0; i < mesh->m_numSections; ++i)
    {
        ZKURefCountedPtr<ZKGModelMeshHavok> const made =
            loadSection(context, *mesh, i, node, token, skin, kept);
        // A section that could not be made is passed over and the others go on. A mesh without a
        // node is not added either, because the extractor below needs the node; a node also proves
        // that the root exists.
        if (!made || node == nullptr)
        {
            continue;
        }
        // Done before the mesh is added and offered to the extractor, so both get it with its
        // material, passes and hidden types set.
        finalizeMesh(*made, *mesh->m_sections[i], i);
        context.list.addMesh(made);
        // An extracted mesh stays in the list and is only hidden there, so it has to be added
        // first.
        if (mExtractor.extractMesh(*context.root, *node, made))
        {
            context.list.setMeshVisible(*made, false);
        }
    }
    mMaterials.clear();
    mHiddenTypes.clear();
}

// Without attachment info everything is taken. With it, a mesh with no name is still taken, while
// a named one must equal one of the wanted names exactly; this holds for skinned meshes too.
bool ZKGRenderMeshesLoader::isTaken(Context const& context, char const* name) const
{
    if (context.attachments.info == nullptr || name == nullptr)
    {
        return true;
    }
    for (ZKStringToken const& wanted : *context.attachments.names)
    {
        // An empty token is skipped before its text is read.
        if (!wanted.empty() && std::strcmp(wanted.getStr().c_str(), name) == 0)
        {
            return true;
        }
    }
    return false;
}

// Returns false only when the name marks the mesh as hidden. In the other cases it collects hidden
// types for finalizeMesh to pass on, so those do not stop the mesh from being loaded.
bool ZKGRenderMeshesLoader::decideMeshVisibility(char const* name, hkxNode* root, hkxMesh const* mesh) const
{
    if (name != nullptr)
    {
        bool isBW = false;
        bool isHidden = false;
        ZKGRenderPropertyParser::determineRenderProperties(name, isBW, isHidden);
        if (isHidden)
        {
            return false;
        }
        if (isBW)
        {
            mHiddenTypes.push_back(-1);
        }
    }
    // Runs for meshes without a name as well. The const_cast is there only because the attribute
    // loader asks for a mesh that is not const.
    mFlagFields.loadFieldFromAttribute(root, const_cast<hkxMesh*>(mesh), "hkHideId", mHiddenTypes);
    return true;
}

// Returns null when the section should be made without a bone: for a resource with a made
// skeleton, or when a single skeleton of a single bone has an attachment transform within 0.001 of
// identity. With two bones even an identity transform is kept, since the mesh has to follow its
// own bone.
hkaBoneAttachment const* ZKGRenderMeshesLoader::meshAttachment(ZKGHKXResource const& hkx,
                                                               hkaAnimationContainer const& container,
                                                               hkaBoneAttachment const* attachment)
{
    if (hkx.hasMadeSkeleton())
    {
        return nullptr;
    }
    bool const oneBone = container.m_numSkeletons == 1 && container.m_skeletons[0]->m_numBones == 1;
    return oneBone && attachment->m_boneFromAttachment.isApproximatelyEqual(hkMatrix4::getIdentity(), 0.001f)
               ? nullptr
               : attachment;
}

ZKURefCountedPtr<ZKGModelMeshHavok>
ZKGRenderMeshesLoader::loadSection(Context const& context, hkxMesh& mesh, int section, hkxNode* node,
                                   ZKStringToken const& name, hkaMeshBinding const* skin,
                                   hkaBoneAttachment const* attachment) const
{
    // The vertices come from this user channel, so a section without one has nothing to draw. It
    // is reported and skipped, and the mesh's other sections still load.
    auto* const buffer =
        static_cast<zkFastMeshBuffer*>(lastUserChannel(*mesh.m_sections[section], "zkFastMeshBuffer"));
    if (buffer == nullptr)
    {
        ZKString line;
        line.printf("Mesh \"%s\" section %d has no \"zkFastMeshBuffer\"; the section is skipped.",
                    name.empty() ? "" : name.getStr().c_str(), section);
        mErrors.report(line.c_str());
        return nullptr;
    }
    ZKURefCountedPtr<ZKFastMeshSource> const source(
        new (ZKFastMeshSource::kAllocBucket) ZKFastMeshSource(context.hkx, buffer, name, section, mErrors));
    if (!source || !source->isValid())
    {
        return nullptr;
    }
    // This method owns the bounds until a mesh constructor takes them, so a return in between has
    // to delete them.
    IZKRMeshBounds* const bounds = mBoundsLoader.loadBoundingVolumes(mesh, section);
    // A section of a triangle or less is a marker, unless its bounds make it worth drawing.
    if (source->getNumVertices() <= 3 && (bounds == nullptr || bounds->getMaxRadiusOfSubBounds() < 0.1f))
    {
        delete bounds;
        return nullptr;
    }
    // A skin wins over an attachment. Skinned sections return here, so the rollover attributes
    // below affect rigid meshes only.
    if (skin != nullptr)
    {
        return new (ZKGModelMeshSkinned::kAllocBucket)
            ZKGModelMeshSkinned(context.hkx, source, skin, skin->m_skeleton, bounds);
    }
    // Stays null when the node has no "hkRolloverFunction", and the rigid mesh is then made
    // without a modifier.
    IZKRMeshTransformModifier* modifier = nullptr;
    int function = 0;
    if (node != nullptr && ZKHavokHKXNodeUtil::getAttributeValue(node, "hkRolloverFunction", function))
    {
        float parameter = 0.0f;
        bool const hasParameter =
            ZKHavokHKXNodeUtil::getAttributeValue(node, "hkRolloverParameter", parameter);
        // A missing parameter is passed as null rather than as 0, so the factory can tell it from
        // a parameter that was set to 0. The pointer leads to a local and is good only during the
        // call.
        modifier = mModifiers.createTransformModifier(static_cast<ZKMeshTransformModificationEnum>(function),
                                                      hasParameter ? &parameter : nullptr);
    }
    return new (ZKGModelMeshRigid::kAllocBucket)
        ZKGModelMeshRigid(context.hkx, source, attachment, bounds, modifier);
}

void ZKGRenderMeshesLoader::finalizeMesh(ZKGModelMeshHavok& mesh, hkxMeshSection const& section,
                                         int index) const
{
    // Fewer materials than sections can be loaded; a section past the end gets none set here.
    if (static_cast<std::size_t>(index) < mMaterials.size())
    {
        mesh.setMaterial(mMaterials[static_cast<std::size_t>(index)]);
    }
    auto const* const subMaterial =
        static_cast<zkSubMaterialIndex const*>(lastUserChannel(section, "zkSubMaterialIndex"));
    // Without the user channel the index is 1, not 0.
    mesh.setSubMaterialIndex(subMaterial != nullptr ? subMaterial->m_subMaterialIndex : 1);
    // Pass 1 starts switched off and comes back only if the material has the "ShadowCaster" flag
    // and its value is true. A mesh without a material or without the flag casts no shadow.
    mesh.enablePass(1, false);
    // Static, so the semantic is built on the first call and reused for every later section.
    static RALEffectSemantic const sShadowCaster("ShadowCaster");
    bool casts = false;
    if (mesh.getMaterial() != nullptr &&
        ZKGModelMeshHavok::readMaterialFlag(*mesh.getMaterial(), sShadowCaster, casts))
    {
        mesh.enablePass(1, casts);
    }
    // A mesh without bounds gets a default vector as its centre, so the mesh is given a centre in
    // either case.
    mesh.setLocalMeshCenter(mesh.getBounds() != nullptr ? mesh.getBounds()->getCenter() : ZKUVector3());
    // Each section of the mesh receives the same list, which loadMeshGroup empties only after its
    // last section.
    mesh.setHiddenTypes(mHiddenTypes);
}
