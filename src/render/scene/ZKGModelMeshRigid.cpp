/*
 * Places, draws and picks an unskinned mesh section. For a frame, collectGeometry decides one
 * transform and adds the mesh to the process lists; prepare then makes or refreshes the device
 * mesh, and submit draws it. The device mesh and its vertex descriptions sit in data shared by the
 * clones, while the transform, modifier, bounds and billboard flag belong to each mesh. The device
 * mesh is made over the file's own vertex memory, so that memory has to stay loaded, which the
 * reference to the scene resource ensures.
 */
#include "render/scene/ZKGModelMeshRigid.h"

#include "animation/ZKGSkeletonAttachment.h"
#include "core/math/ZKULineSegment.h"
#include "core/memory/ZKMemoryOperators.h"
#include "render/IZKRMeshBounds.h"
#include "render/IZKRProcessList.h"
#include "render/ZKRBufferCollider.h"
#include "render/ZKRCamera.h"
#include "render/ZKRCollisionResult.h"
#include "render/ZKRProcessMap.h"
#include "render/ZKRVertexConverter.h"
#include "render/ZKRVertexDescription.h"
#include "render/device/IRALDevice.h"
#include "render/device/IRALMesh.h"
#include "render/device/IRALVertexDescription.h"
#include "render/device/RALEffectSemantic.h"
#include "render/material/IZKRMaterial.h"
#include "render/model/IZKRMeshTransformModifier.h"
#include "render/scene/ZKGHKXResource.h"

#include "console/OS.h"

// Used for a mesh fresh from a file: it makes the shared data that later clones will reuse, then
// delegates to the constructor that clone calls.
ZKGModelMeshRigid::ZKGModelMeshRigid(ZKURefCountedConstPtr<ZKGHKXResource> hkx,
                                     ZKURefCountedPtr<IZKRMeshSource> source,
                                     hkaBoneAttachment const* attachment, IZKRMeshBounds* bounds,
                                     IZKRMeshTransformModifier* modifier)
    : ZKGModelMeshRigid(std::move(hkx), std::move(source),
                        new (ZKGModelMeshRigidSharedData::kAllocBucket) ZKGModelMeshRigidSharedData(
                            attachment != nullptr ? new (ZKGModelMeshRigidSharedData::kAllocBucket)
                                                        ZKGSkeletonAttachment(attachment, 0)
                                                  : nullptr),
                        bounds, modifier)
{
}

ZKGModelMeshRigid::ZKGModelMeshRigid(ZKURefCountedConstPtr<ZKGHKXResource> hkx,
                                     ZKURefCountedPtr<IZKRMeshSource> source,
                                     ZKURefCountedPtr<ZKGModelMeshRigidSharedData> shared,
                                     IZKRMeshBounds* bounds, IZKRMeshTransformModifier* modifier)
    : ZKGModelMeshHavok(std::move(hkx), std::move(source), bounds), mShared(std::move(shared)),
      mpModifier(modifier)
{
}

ZKGModelMeshRigid::~ZKGModelMeshRigid()
{
    delete mpModifier;
}

// Works in a fixed order: bone attachment, then modifier, then billboard, each starting from the
// result of the step before. mInstanceTransform is the working space, so out may be that same
// member, as it is in collectGeometry.
void ZKGModelMeshRigid::decideMeshTransform(ZKUTransform const& world, ZKRSkeleton const* skeleton,
                                            ZKUTransform& out) const
{
    ZKUTransform attached;
    ZKUTransform const* current = &world;
    // If there is no attachment or skeleton, or the attachment cannot be followed, the mesh falls
    // back to the world transform.
    if (mShared->mpAttachment != nullptr && skeleton != nullptr &&
        mShared->mpAttachment->followAttachment(*skeleton, world, attached))
    {
        current = &attached;
    }
    if (mpModifier != nullptr)
    {
        // The scene keeps a rigid mesh's vertices in its model's space: the modifier turns the mesh
        // about its own centre, not about the model's origin.
        ZKUTransform toCentre;
        toCentre.setTranslation(getLocalMeshCenter());
        ZKUTransform atCentre;
        toCentre.mult(*current, atCentre);
        if (mpModifier->applyModifiedTransform(atCentre, mInstanceTransform))
        {
            ZKUTransform fromCentre;
            fromCentre.setTranslation(-getLocalMeshCenter());
            // A vertex at the centre is first moved to the origin, where a turn leaves it in
            // place. With a centre of (2, 0, 0) and an identity transform, that vertex stays at
            // (2, 0, 0) while the rest turns about it. A modifier that returns false skips this,
            // and current stays as it was.
            fromCentre.mult(mInstanceTransform, mInstanceTransform);
            current = &mInstanceTransform;
        }
    }
    if (!mBillboard)
    {
        out = *current;
        return;
    }
    // The rotation is changed on a copy, because current may still point to the caller's world
    // transform.
    mInstanceTransform = *current;
    if (mpCamera != nullptr)
    {
        mInstanceTransform.setRotationToBillboard(mpCamera->getViewDir(), mpCamera->getUp(),
                                                  mpCamera->getRight());
    }
    else
    {
        // Outside a pass there is no camera to face: the mesh keeps no rotation of its own.
        ZKUVector3 const position = mInstanceTransform.getTranslation();
        // The translation is saved beforehand because makeIdentity clears it; any scale is lost
        // along with the rotation.
        mInstanceTransform.makeIdentity();
        mInstanceTransform.setTranslation(position);
    }
    out = mInstanceTransform;
}

void ZKGModelMeshRigid::collectGeometry(int, ZKRProcessMap& processMap, ZKUTransform const& world,
                                        ZKRSkeleton const* skeleton)
{
    if (getMaterial() == nullptr)
    {
        return;
    }
    bool decided = false;
    for (ZKRProcessEnum slot = 0; slot < 4; ++slot)
    {
        if (!takesPart(processMap, slot))
        {
            continue;
        }
        IZKRProcessList& list = *processMap[slot].list;
        ZKRCamera const* const camera = list.GetCamera();
        // The entries of all slots receive the address of the same transform, so deciding it again
        // would change what earlier slots were given. If slots 1 and 3 take part, the camera of
        // slot 1 turns a billboard for both.
        if (!decided)
        {
            mpCamera = camera;
            decideMeshTransform(world, skeleton, mInstanceTransform);
            // The camera is set only for the call above, so picking or drawing bounds later finds
            // null and takes the path without a camera.
            mpCamera = nullptr;
            decided = true;
        }
        // A list without a camera cannot cull, so the mesh is added to it unconditionally.
        if (camera != nullptr && isCulled(camera->getWorldFrustum(), mInstanceTransform))
        {
            continue;
        }
        setWorldMeshCenter(mInstanceTransform);
        list.Add(
            ZKRProcessListEntry(this, getMaterial(), &mInstanceTransform, getWorldMeshCenter(), nullptr));
    }
}

ZKURefCountedPtr<ZKRModelMesh> ZKGModelMeshRigid::clone()
{
    IZKRMeshBounds const* const bounds = getBounds();
    // Bounds and modifier are deleted by each mesh's destructor and must be cloned; the shared
    // data is reference counted and passed on as it is.
    auto* const copy = new (kCloneAllocBucket) ZKGModelMeshRigid(
        ZKURefCountedConstPtr<ZKGHKXResource>(getHKXResource()), getMeshSource(), mShared,
        bounds != nullptr ? bounds->clone() : nullptr, mpModifier != nullptr ? mpModifier->clone() : nullptr);
    ZKURefCountedPtr<ZKRModelMesh> result(copy);
    // This sets the material through the virtual setMaterial, which also gives the copy its
    // billboard flag.
    cloneBaseParams(*copy);
    return result;
}

bool ZKGModelMeshRigid::rayPick(ZKUTransform const& world, ZKRSkeleton const* skeleton,
                                ZKULineSegment const& segment, ZKRCollisionResult* result) const
{
    ZKUTransform transform;
    decideMeshTransform(world, skeleton, transform);
    ZKULineSegment local;
    // The segment is brought into the space of the stored vertices, which saves transforming every
    // vertex.
    segment.convertToModelSpace(transform, local);
    unsigned short* indices = nullptr;
    void* vertices = nullptr;
    int firstIndex = 0;
    int baseVertex = 0;
    ZKRFastVertexFormat const* const format = getMeshSource()->getFastVertexFormat();
    if (format == nullptr || !lockShared(indices, firstIndex, vertices, baseVertex))
    {
        return false;
    }
    unsigned short const* const used = indices != nullptr ? indices : getMeshSource()->getIndexData();
    // lockShared has set both offsets to 0, so the search begins at the first index and vertex.
    // The count is in triangles: 36 indices make 12.
    bool const hit = ZKRBufferCollider().fastRayPick(local, result, static_cast<unsigned int>(firstIndex),
                                                     used, static_cast<unsigned short>(baseVertex),
                                                     getMeshSource()->getNumIndices() / 3, *format);
    if (hit && result != nullptr && result->mpPosition != nullptr)
    {
        *result->mpPosition = transform.transformPosition(*result->mpPosition);
    }
    // Both a hit and a miss pass through here, so that the successful lock is always matched by an
    // unlock.
    unlockShared();
    return hit;
}

void ZKGModelMeshRigid::setMaterial(ZKURefCountedPtr<IZKRMaterial> material)
{
    // The base must store the material first: the argument is moved from, and the flag below is
    // read through getMaterial.
    ZKGModelMeshHavok::setMaterial(std::move(material));
    static RALEffectSemantic const sIsBillboarding("IsBillboarding");
    bool billboard = false;
    // The flag is worked out again on each change, so a null material or one without the parameter
    // ends billboarding.
    mBillboard =
        getMaterial() != nullptr && readMaterialFlag(*getMaterial(), sIsBillboarding, billboard) && billboard;
}

bool ZKGModelMeshRigid::prepare(IRALDevice& device)
{
    IZKRMeshSource* const source = getMeshSource();
    if (source == nullptr)
    {
        return false;
    }
    // Once one clone has made the mesh from a static source, the others skip the index copy. A
    // source that is not static has its indices written again on each call, into the same device
    // mesh.
    bool const refresh = mShared->mpMesh == nullptr || !source->isStatic();
    if (refresh)
    {
        if (mShared->mpMesh == nullptr && !createDeviceMesh(device))
        {
            return false;
        }
        unsigned short* indices = nullptr;
        void* vertices = nullptr;
        int indexCount = 0;
        int vertexCount = 0;
        if (lockBuffers(indices, indexCount, vertices, vertexCount))
        {
            // The vertices are the file's own: only the indices are written.
            fillHardwareIndexBuffer(indices, indexCount);
            unlockBuffers();
            mShared->mpMesh->processChanges(true, false);
        }
    }
    mShared->mpMesh->prepare(device);
    return true;
}

bool ZKGModelMeshRigid::createDeviceMesh(IRALDevice& device)
{
    IZKRMeshSource const& source = *getMeshSource();
    ZKRFastVertexFormat const* const format = source.getFastVertexFormat();
    if (format == nullptr || format->GetRawBuffer(ZKRFastVertexFormat::VE_Position) == nullptr)
    {
        return false;
    }
    ZKRFastVertexFormat::MeshBufferAttributes const& attributes = format->GetVertexFormat();
    ZKRFastVertexFormat::BufferAttributes const& texCoords = attributes[ZKRFastVertexFormat::VE_TexCoord];
    // A texture coordinate component size of 0 marks the component as absent, so its element count
    // is ignored and 0 is passed.
    mShared->mpVertexDescription = ZKRVertexConverter::SetupDecideVertexType(
        texCoords.componentSize != 0 ? static_cast<int>(texCoords.elements) : 0,
        format->hasComponent(kZKRVertexComponent_Color), format->hasComponent(kZKRVertexComponent_Normal),
        format->hasComponent(kZKRVertexComponent_Tangent));
    if (mShared->mpVertexDescription == nullptr)
    {
        return false;
    }
    unsigned int const vertexSize = mShared->mpVertexDescription->getVertexSize();
    ZKRFastVertexFormat::BufferAttributes const& position = attributes[ZKRFastVertexFormat::VE_Position];
    // With a stride of 32 and a layout of 24 bytes, vertex 1 would be fetched at byte 24 instead
    // of 32.
    if (position.stride != vertexSize)
    {
        // The device reads the file's vertices at the layout's stride: any other would read past them.
        OSReport("A mesh section of %u-byte vertices does not match its %u-byte layout; it is not drawn.\n",
                 position.stride, vertexSize);
        return false;
    }
    // The description is kept in the shared data, so a later attempt after a failed createFastMesh
    // reuses it and does not configure it twice.
    if (mShared->mpDeviceDescription == nullptr)
    {
        mShared->mpDeviceDescription = device.createVertexDescription();
        if (mShared->mpDeviceDescription == nullptr)
        {
            return false;
        }
        format->ConfigureRALDescription(device, *mShared->mpDeviceDescription);
    }
    bool const isStatic = !requiresIndexSorting() && source.isStatic();
    // The raw pointer addresses the position inside the first vertex, and taking off its offset
    // gives the vertex's start: 0x1010 with an offset of 16 becomes 0x1000.
    auto* const base =
        static_cast<unsigned char*>(format->GetRawBuffer(ZKRFastVertexFormat::VE_Position)) - position.offset;
    mShared->mpMesh =
        device.createFastMesh(source.getNumVertices(), source.getNumIndices(), mShared->mpDeviceDescription,
                              static_cast<unsigned short>(vertexSize), isStatic, base);
    return mShared->mpMesh != nullptr;
}

void ZKGModelMeshRigid::submit(IRALDevice& device) const
{
    // Before a successful prepare there is no device mesh, and nothing is drawn.
    if (mShared->mpMesh != nullptr)
    {
        mShared->mpMesh->submit(device);
    }
}

bool ZKGModelMeshRigid::lockBuffers(unsigned short*& indices, int& indexCountOut, void*& vertices,
                                    int& vertexCountOut)
{
    return lockShared(indices, indexCountOut, vertices, vertexCountOut);
}

void ZKGModelMeshRigid::unlockBuffers()
{
    unlockShared();
}

// Const so that rayPick can lock too. True promises vertices only: indices may be null, which
// rayPick and fillHardwareIndexBuffer both check for.
bool ZKGModelMeshRigid::lockShared(unsigned short*& indices, int& indexCountOut, void*& vertices,
                                   int& vertexCountOut) const
{
    indexCountOut = 0;
    vertexCountOut = 0;
    // A mesh recorded for replay gives no indices; the source's serve then.
    return mShared->mpMesh != nullptr && mShared->mpMesh->lock(vertices, indices) && vertices != nullptr;
}

void ZKGModelMeshRigid::unlockShared() const
{
    if (mShared->mpMesh != nullptr)
    {
        mShared->mpMesh->unlock();
    }
}
