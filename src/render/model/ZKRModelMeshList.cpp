/*
 * Keeps a model's meshes and the subset of them that is drawn. mMeshes holds them all,
 * mRenderableMeshes those that collectGeometry and drawBounds walk, and mHiddenMeshes those
 * switched off one by one. hideToggleableMeshes rebuilds the subset from the active types and the
 * hidden list, while setMeshVisible edits it directly. Picking, material changes and world-space
 * bounds cover all the meshes, drawn or not.
 */
#include "render/model/ZKRModelMeshList.h"

#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKStringToken.h"
#include "render/ZKRCollisionResult.h"
#include "render/model/IZKRMeshProcessor.h"

#include <algorithm>
#include <limits>

namespace
{
using Meshes = ZKRModelMeshList::Meshes;

// Compares addresses, not names, so two meshes of one name count as separate entries.
Meshes::iterator findByPointer(Meshes& meshes, ZKRModelMesh const& mesh)
{
    return std::ranges::find_if(meshes,
                                [&](ZKURefCountedPtr<ZKRModelMesh> const& m) { return m.get() == &mesh; });
}

// Hiding or showing a mesh twice in a row adds it once, so the single erase in removeIfPresent is
// enough to undo it.
void appendUnlessPresent(Meshes& meshes, ZKRModelMesh& mesh)
{
    if (findByPointer(meshes, mesh) == meshes.end())
    {
        meshes.emplace_back(&mesh);
    }
}

void removeIfPresent(Meshes& meshes, ZKRModelMesh const& mesh)
{
    auto const found = findByPointer(meshes, mesh);
    if (found != meshes.end())
    {
        meshes.erase(found);
    }
}
} // namespace

ZKRModelMeshList::ZKRModelMeshList(ZKUResourceName const& name, ZKURefCountedConstPtr<IZKRModel> sourceModel)
    : IZKRModel(name), mSourceModel(std::move(sourceModel))
{
    mMeshes.reserve(4);
    mRenderableMeshes.reserve(4);
}

bool ZKRModelMeshList::isHiddenMesh(ZKRModelMesh const& mesh) const
{
    return std::ranges::any_of(mHiddenMeshes,
                               [&](ZKURefCountedPtr<ZKRModelMesh> const& m) { return m.get() == &mesh; });
}

// With types 2 and 5 active, a mesh hidden during 5 and 9 is not renderable. With no active types,
// only the hidden list decides.
bool ZKRModelMeshList::isMeshCurrentlyRenderable(ZKRModelMesh const& mesh) const
{
    return std::ranges::none_of(mActiveHiddenTypes,
                                [&](int type) { return mesh.isHiddenDuringType(type); }) &&
           !isHiddenMesh(mesh);
}

// The mesh must not be null, as it is dereferenced at once. Whether it is drawn depends on the
// active types and the hidden list at this moment.
void ZKRModelMeshList::addMesh(ZKURefCountedPtr<ZKRModelMesh> const& mesh)
{
    mMeshes.push_back(mesh);
    if (isMeshCurrentlyRenderable(*mesh))
    {
        mRenderableMeshes.push_back(mesh);
    }
}

void ZKRModelMeshList::collectGeometry(int frameId, ZKRProcessMap& processMap, ZKUTransform const& world,
                                       ZKRSkeleton const* skeleton)
{
    for (ZKURefCountedPtr<ZKRModelMesh> const& mesh : mRenderableMeshes)
    {
        mesh->collectGeometry(frameId, processMap, world, skeleton);
    }
}

ZKURefCountedPtr<IZKRModel> ZKRModelMeshList::clone() const
{
    // A copy passes on its own source instead of itself, so copies of copies all refer to the
    // first model and no chain of models builds up.
    ZKURefCountedConstPtr<IZKRModel> const source =
        mSourceModel ? mSourceModel : ZKURefCountedConstPtr<IZKRModel>(this);
    ZKURefCountedPtr<ZKRModelMeshList> const copy =
        new (kAllocBucket) ZKRModelMeshList(getResourceName(), source);
    // The active types, and below them the hidden entry, must be in place before addMesh runs,
    // because it consults both to decide whether the mesh copy is drawn.
    copy->mActiveHiddenTypes = mActiveHiddenTypes;
    for (ZKURefCountedPtr<ZKRModelMesh> const& mesh : mMeshes)
    {
        ZKURefCountedPtr<ZKRModelMesh> const meshCopy = mesh->clone();
        if (isHiddenMesh(*mesh))
        {
            // The entry must be the copy, not the original, since hidden meshes are recognised by
            // address.
            copy->mHiddenMeshes.push_back(meshCopy);
        }
        copy->addMesh(meshCopy);
    }
    return copy;
}

void ZKRModelMeshList::processMeshes(IZKRMeshProcessor const& processor)
{
    for (ZKURefCountedPtr<ZKRModelMesh>& mesh : mMeshes)
    {
        ZKURefCountedPtr<ZKRModelMesh> const processed = processor.process(mesh);
        if (processed != mesh)
        {
            // Has to come before mesh is overwritten, because the search needs the old pointer.
            // Replacing in place keeps the drawing order.
            std::ranges::replace(mRenderableMeshes, mesh, processed);
        }
        mesh = processed;
    }
}

void ZKRModelMeshList::processMeshSources(IZKRMeshSourceProcessor const& processor)
{
    for (ZKURefCountedPtr<ZKRModelMesh> const& mesh : mMeshes)
    {
        mesh->processMeshSource(processor);
    }
}

void ZKRModelMeshList::hideToggleableMeshes(HiddenTypes const& types)
{
    // Stored first, because isMeshCurrentlyRenderable reads it in the loop below. The rebuilt
    // subset follows the order of mMeshes.
    mActiveHiddenTypes = types;
    mRenderableMeshes.clear();
    for (ZKURefCountedPtr<ZKRModelMesh> const& mesh : mMeshes)
    {
        if (isMeshCurrentlyRenderable(*mesh))
        {
            mRenderableMeshes.push_back(mesh);
        }
    }
}

// Changes the meshes but not the renderable list, so the new type takes effect when
// hideToggleableMeshes next rebuilds it.
void ZKRModelMeshList::addHiddenType(int type)
{
    for (ZKURefCountedPtr<ZKRModelMesh> const& mesh : mMeshes)
    {
        HiddenTypes types = mesh->getHiddenTypes();
        types.push_back(type);
        mesh->setHiddenTypes(std::move(types));
    }
}

// Applies to every mesh of that name, unlike findMesh, which stops at the first.
void ZKRModelMeshList::setMeshVisible(ZKStringToken const& name, bool visible)
{
    for (ZKURefCountedPtr<ZKRModelMesh> const& mesh : mMeshes)
    {
        if (mesh->getName() == name)
        {
            setMeshVisible(*mesh, visible);
        }
    }
}

void ZKRModelMeshList::setMeshVisible(ZKRModelMesh& mesh, bool visible)
{
    if (visible)
    {
        appendUnlessPresent(mRenderableMeshes, mesh);
        removeIfPresent(mHiddenMeshes, mesh);
    }
    else
    {
        removeIfPresent(mRenderableMeshes, mesh);
        // The hidden list survives the rebuild in hideToggleableMeshes; without this entry the
        // mesh would reappear at the next change of types.
        appendUnlessPresent(mHiddenMeshes, mesh);
    }
}

// Goes by name, so another mesh of the same name also counts as present.
bool ZKRModelMeshList::hasMesh(ZKRModelMesh& mesh)
{
    return static_cast<bool>(findMesh(mesh.getName()));
}

ZKURefCountedPtr<ZKRModelMesh> ZKRModelMeshList::findMesh(ZKStringToken const& name) const
{
    auto const found = std::ranges::find_if(mMeshes, [&](ZKURefCountedPtr<ZKRModelMesh> const& m)
                                            { return m->getName() == name; });
    return found != mMeshes.end() ? *found : nullptr;
}

ZKURefCountedPtr<ZKRModelMesh> ZKRModelMeshList::getMesh(unsigned int index) const
{
    return index < getNumMeshes() ? mMeshes[index] : nullptr;
}

bool ZKRModelMeshList::rayPick(ZKUTransform const& world, ZKRSkeleton const* skeleton,
                               ZKULineSegment const& segment, ZKRCollisionResult& result) const
{
    if (result.mpDistance == nullptr)
    {
        return false;
    }
    for (ZKURefCountedPtr<ZKRModelMesh> const& mesh : mMeshes)
    {
        rayPickMesh(*mesh, world, skeleton, segment, result);
    }
    // The caller must start the distance at the float maximum, which stands for no hit. Started at
    // 100, the call would return true even if every mesh was missed.
    return *result.mpDistance != std::numeric_limits<float>::max();
}

void ZKRModelMeshList::rayPickMesh(ZKRModelMesh const& mesh, ZKUTransform const& world,
                                   ZKRSkeleton const* skeleton, ZKULineSegment const& segment,
                                   ZKRCollisionResult& result) const
{
    // The mesh writes into these locals, so a farther hit cannot overwrite the nearer one already
    // in result. Only the values the caller supplied pointers for are requested.
    ZKUVector3 position;
    ZKUVector3 normal;
    ZKUVector2 texCoord0;
    ZKUVector2 texCoord1;
    ZKRCollisionResult own;
    own.mpPosition = result.mpPosition != nullptr ? &position : nullptr;
    own.mpNormal = result.mpNormal != nullptr ? &normal : nullptr;
    own.mpTexCoord0 = result.mpTexCoord0 != nullptr ? &texCoord0 : nullptr;
    own.mpTexCoord1 = result.mpTexCoord1 != nullptr ? &texCoord1 : nullptr;
    // With the nearest hit so far at 8, one at 12 is dropped and one at 5 replaces it. On equal
    // distances the earlier mesh stays.
    if (mesh.rayPick(world, skeleton, segment, &own) && own.mDistance < *result.mpDistance)
    {
        result.copyResult(own);
    }
}

// Nothing here removes duplicates, so a material used by two meshes can appear twice.
void ZKRModelMeshList::findMaterials(Materials& out)
{
    for (ZKURefCountedPtr<ZKRModelMesh> const& mesh : mMeshes)
    {
        mesh->getMaterials(out);
    }
}

void ZKRModelMeshList::replaceMaterial(ZKURefCountedPtr<IZKRMaterial> const& from,
                                       ZKURefCountedPtr<IZKRMaterial> const& to)
{
    for (ZKURefCountedPtr<ZKRModelMesh> const& mesh : mMeshes)
    {
        mesh->replaceMaterial(from, to);
    }
}

void ZKRModelMeshList::assignMaterial(ZKURefCountedPtr<IZKRMaterial> const& material)
{
    for (ZKURefCountedPtr<ZKRModelMesh> const& mesh : mMeshes)
    {
        mesh->assignMaterial(material);
    }
}

void ZKRModelMeshList::runMaterialOp(IZKRMaterialOp& op)
{
    for (ZKURefCountedPtr<ZKRModelMesh> const& mesh : mMeshes)
    {
        mesh->runMaterialOp(op);
    }
}

void ZKRModelMeshList::drawBounds(IZKRShapeDraw& shapeDraw, ZKUTransform const& world,
                                  ZKRSkeleton const* skeleton) const
{
    for (ZKURefCountedPtr<ZKRModelMesh> const& mesh : mRenderableMeshes)
    {
        mesh->drawBounds(shapeDraw, world, skeleton);
    }
}

bool ZKRModelMeshList::collectWorldSpaceBounds(ZKUTransform const& world, IZKRMeshBounds& out) const
{
    // A model without meshes has no bounds to give and returns false.
    bool all = !mMeshes.empty();
    for (ZKURefCountedPtr<ZKRModelMesh> const& mesh : mMeshes)
    {
        // The call stands left of the && so that each mesh adds its bounds even after another has
        // failed; the other way round, the first failure would skip the rest.
        all = mesh->collectWorldSpaceBounds(world, out) && all;
    }
    return all;
}

void ZKRModelMeshList::getMeshTransformModifiers(TransformModifiers& out)
{
    // The first mesh serves only as a hint for reserving memory. A wrong guess costs some space or
    // a reallocation, since the loop below asks each mesh itself.
    if (!mMeshes.empty() && mMeshes.front()->getTransformModifier() != nullptr)
    {
        out.reserve(out.size() + mMeshes.size());
    }
    for (ZKURefCountedPtr<ZKRModelMesh> const& mesh : mMeshes)
    {
        if (IZKRMeshTransformModifier* const modifier = mesh->getTransformModifier())
        {
            out.push_back(modifier);
        }
    }
}
