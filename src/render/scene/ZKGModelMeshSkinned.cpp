/*
 * Blends a mesh's vertices on the processor into a device mesh and offers that mesh to the render
 * lists. collectGeometry comes first in a frame and records the frame number, skeleton and world
 * transform that later steps use. prepare then makes the device mesh if there is none, fetches the
 * pose, builds the joint matrices in the single skinning memory pool and writes the vertices,
 * after which submit draws them. The order matters, because each step reads what the one before
 * left in the members or the pool. When the device is lost the mesh is dropped, and a later
 * prepare builds and fills it again.
 */
#include "render/scene/ZKGModelMeshSkinned.h"

#include "animation/ZKGAnimationController.h"
#include "animation/ZKRSkeleton.h"
#include "animkit/hkaMeshBinding.h"
#include "animkit/hkaSkeleton.h"
#include "console/OS.h"
#include "core/math/ZKULineSegment.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKString.h"
#include "render/IZKRMeshBounds.h"
#include "render/IZKRProcessList.h"
#include "render/ZKRBufferCollider.h"
#include "render/ZKRCamera.h"
#include "render/ZKRCollisionResult.h"
#include "render/ZKRFastOutputFormat.h"
#include "render/ZKRProcessMap.h"
#include "render/ZKRVertexConverter.h"
#include "render/ZKRVertexDescription.h"
#include "render/device/IRALDevice.h"
#include "render/device/IRALMesh.h"
#include "render/device/RALDeviceLostOrResetMessage.h"
#include "render/device/RALMsg.h"
#include "render/material/IZKRMaterial.h"
#include "render/scene/ZKFastSkinnerMemoryPool.h"
#include "render/scene/ZKGHKXResource.h"

#include <algorithm>
#include <cstring>

namespace
{
using Format = ZKRFastVertexFormat;
// The slots below this one, 0 to 3, are tested against their cameras; this one only receives an
// extra entry when one of them took the mesh.
constexpr ZKRProcessEnum kSkinningSlot = 4;

// A component size of 0 marks a stream the file does not have, so the element count is used only
// when the stream exists.
unsigned int texCoordSets(Format const& format)
{
    Format::BufferAttributes const& tex = format.GetVertexFormat()[Format::VE_TexCoord];
    return tex.componentSize != 0 ? tex.elements : 0;
}

// The kernels read raw floats, so the size, the shape and an unquantized load type must all match.
// Two texture coordinate sets, for example, are 2 components in 2 elements.
bool isFloatStream(Format::BufferAttributes const& a, unsigned int components, unsigned int elements)
{
    return a.componentSize == 4 && a.components == components && a.elements == elements &&
           a.quantization.getLoadType() == 0;
}

// Gives null for a stream the format lacks, which lets callers test the pointer, as
// fillHardwareVertexBuffer does to choose the tangent kernel.
unsigned char const* stream(Format const& format, Format::VE_Types_Enum type)
{
    return format.GetVertexFormat()[type].componentSize != 0
               ? static_cast<unsigned char const*>(format.GetRawBuffer(type))
               : nullptr;
}
} // namespace

ZKGModelMeshSkinned::ZKGModelMeshSkinned(ZKURefCountedConstPtr<ZKGHKXResource> hkx,
                                         ZKURefCountedPtr<IZKRMeshSource> source,
                                         hkaMeshBinding const* binding, hkaSkeleton* skeleton,
                                         IZKRMeshBounds* bounds)
    : ZKGModelMeshHavok(std::move(hkx), std::move(source), bounds),
      ZKUListener(*IZKUMessageHandler::getMessageManager()), mpBinding(binding), mpKitSkeleton(skeleton)
{
    // Must be paired with the unsubscribe in the destructor, or the message bus would keep a
    // listener that no longer exists.
    getMessageHandler().subscribeToMessage(RALMsg::DeviceLostOrReset, this);
}

ZKGModelMeshSkinned::~ZKGModelMeshSkinned()
{
    getMessageHandler().unsubscribeToMessage(RALMsg::DeviceLostOrReset, this);
    clearBuffers();
}

void ZKGModelMeshSkinned::decideMeshTransform(ZKUTransform const& world, ZKRSkeleton const*,
                                              ZKUTransform& out) const
{
    out = world;
}

void ZKGModelMeshSkinned::collectGeometry(int frameId, ZKRProcessMap& processMap, ZKUTransform const& world,
                                          ZKRSkeleton const* skeleton)
{
    // Recorded before any early return, so doBuffersRequireRefresh compares against the newest
    // frame even when the mesh is culled everywhere.
    mCurrentFrame = frameId;
    if (!sAllowSkinning || mRefused || getMaterial() == nullptr)
    {
        return;
    }
    // Stays false when every pass skips or culls the mesh; the skinning slot then gets no entry.
    bool added = false;
    for (ZKRProcessEnum slot = 0; slot < kSkinningSlot; ++slot)
    {
        if (!takesPart(processMap, slot))
        {
            continue;
        }
        IZKRProcessList& list = *processMap[slot].list;
        ZKRCamera const* const camera = list.GetCamera();
        if (camera != nullptr && isCulled(camera->getWorldFrustum(), world))
        {
            continue;
        }
        // Passes without a skeleton of their own (the water's) keep the entity's.
        if (skeleton != nullptr)
        {
            mpSkeleton = skeleton;
        }
        // The lists keep a pointer to the transform until the frame is drawn.
        mWorld = world;
        setWorldMeshCenter(mWorld);
        list.Add(ZKRProcessListEntry(this, getMaterial(), &mWorld, getWorldMeshCenter(), nullptr));
        added = true;
    }
    // One entry is enough however many passes took the mesh, since the vertices are skinned once
    // for all of them. It carries neither material nor transform.
    if (added && processMap[kSkinningSlot].list != nullptr)
    {
        processMap[kSkinningSlot].list->Add(
            ZKRProcessListEntry(this, nullptr, nullptr, ZKUVector3(), nullptr));
    }
}

// The clone shares the resource, mesh source, binding and kit skeleton, but gets its own copy of
// the bounds because the constructor takes ownership of them. Device mesh, frame numbers and the
// refused state are not carried over, so the clone checks itself and builds its own buffers on its
// first prepare.
ZKURefCountedPtr<ZKRModelMesh> ZKGModelMeshSkinned::clone()
{
    IZKRMeshBounds const* const bounds = getBounds();
    auto* const copy = new (kCloneAllocBucket)
        ZKGModelMeshSkinned(ZKURefCountedConstPtr<ZKGHKXResource>(getHKXResource()), getMeshSource(),
                            mpBinding, mpKitSkeleton, bounds != nullptr ? bounds->clone() : nullptr);
    ZKURefCountedPtr<ZKRModelMesh> result(copy);
    cloneBaseParams(*copy);
    return result;
}

bool ZKGModelMeshSkinned::rayPick(ZKUTransform const& world, ZKRSkeleton const*,
                                  ZKULineSegment const& segment, ZKRCollisionResult* result) const
{
    unsigned short* indices = nullptr;
    void* vertices = nullptr;
    // mLastPreparedFrame starts at -1, so a mesh that was never prepared is turned away before its
    // device mesh is locked.
    if (mLastPreparedFrame < 0 || !lockDevice(indices, vertices))
    {
        return false;
    }
    ZKULineSegment local;
    // The skinned vertices are in model space, so the segment is brought there for the test and a
    // hit position is taken back to world space afterwards.
    segment.convertToModelSpace(world, local);
    IZKRMeshSource const& source = *getMeshSource();
    ZKRFastOutputFormat output;
    output.pData = static_cast<float const*>(vertices);
    // Counted in floats, not bytes: a vertex without tangents and with one texture coordinate set
    // has a stride of 8.
    output.stride = outputFloats();
    output.channelOffset = 3;
    output.numTexCoordSets = texCoordSets(*source.getFastVertexFormat());
    output.vertexCount = source.getNumVertices();
    // The lock may succeed without giving indices; the source's own index data then serves, as it
    // describes the same triangles. Three indices make one triangle, so 300 indices are tested as
    // 100.
    bool const hit = ZKRBufferCollider().outListRayPick(local, result, 0,
                                                        indices != nullptr ? indices : source.getIndexData(),
                                                        0, source.getNumIndices() / 3, output);
    if (hit && result != nullptr && result->mpPosition != nullptr)
    {
        *result->mpPosition = world.transformPosition(*result->mpPosition);
    }
    unlockDevice();
    return hit;
}

bool ZKGModelMeshSkinned::prepare(IRALDevice& device)
{
    if (mRefused)
    {
        return false;
    }
    // Later passes of the same frame leave here without skinning again. After a device loss mpMesh
    // is null, so the mesh is rebuilt even if this frame was already prepared.
    if (mpMesh != nullptr && !doBuffersRequireRefresh())
    {
        return true;
    }
    if (!init_prepare(device))
    {
        return false;
    }
    // The pose must be in the pool before updateBoneCache reads it. A failure returns before the
    // frame is marked as prepared, so the next call tries again unless the mesh was refused.
    if (sAllowSkinningPrepare && (!DMA_SetupBuffers() || !updateBoneCache()))
    {
        return false;
    }
    update_prepare(mNeedsFullFill);
    return true;
}

void ZKGModelMeshSkinned::submit(IRALDevice& device) const
{
    if (mpMesh != nullptr)
    {
        mpMesh->prepare(device);
        mpMesh->submit(device);
    }
}

// Both counts come back as 0 whether or not the lock succeeds, so they say nothing about the size
// of the mesh.
bool ZKGModelMeshSkinned::lockBuffers(unsigned short*& indices, int& indexCountOut, void*& vertices,
                                      int& vertexCountOut)
{
    indexCountOut = 0;
    vertexCountOut = 0;
    return lockDevice(indices, vertices);
}

// Tells the device mesh about the changes once it is unlocked. rayPick only reads the vertices and
// therefore uses unlockDevice instead.
void ZKGModelMeshSkinned::unlockBuffers()
{
    unlockDevice();
    if (mpMesh != nullptr)
    {
        mpMesh->processChanges(true, false);
    }
}

void ZKGModelMeshSkinned::processMessage(ZKUMessage const& message)
{
    // The type id is tested first because the cast to the device message holds only for that id.
    // Only the loss drops the mesh; a reset needs nothing here, as init_prepare makes a new mesh
    // on demand.
    if (message.getTypeId() == RALMsg::DeviceLostOrReset &&
        !static_cast<RALDeviceLostOrResetMessage const&>(message).isReset())
    {
        clearBuffers();
    }
}

bool ZKGModelMeshSkinned::init_prepare(IRALDevice& device)
{
    if (mpMesh != nullptr)
    {
        return true;
    }
    IZKRMeshSource const& source = *getMeshSource();
    Format const* const format = source.getFastVertexFormat();
    if (format == nullptr)
    {
        refuse("has no vertex format");
        return false;
    }
    mpVertexDescription = ZKRVertexConverter::SetupDecideVertexType(
        static_cast<int>(texCoordSets(*format)), format->hasComponent(kZKRVertexComponent_Color),
        format->hasComponent(kZKRVertexComponent_Normal), format->hasComponent(kZKRVertexComponent_Tangent));
    // checkSkinnable runs once per object, so a mesh rebuilt after a device loss skips it. A mesh
    // that failed it does not get here again, because prepare stops at mRefused.
    if (mpVertexDescription == nullptr || (!mChecked && !checkSkinnable(*mpVertexDescription)))
    {
        return false;
    }
    IRALVertexDescription* const description = mpVertexDescription->getRALDescription(device);
    if (description == nullptr)
    {
        return false;
    }
    mpMesh = device.createMesh(source.getNumVertices(), source.getNumIndices(), description,
                               static_cast<unsigned short>(mpVertexDescription->getVertexSize()), false);
    // A new device mesh has no content yet, so the next fill must also write the indices and
    // texture coordinates that later frames leave alone.
    mNeedsFullFill = mpMesh != nullptr;
    return mpMesh != nullptr;
}

// Creates the pool when needed, which updateBoneCache relies on when it uses the instance without
// a null test. A skeleton without a controller gives no pose, so prepare fails for now but the
// mesh is not refused.
bool ZKGModelMeshSkinned::DMA_SetupBuffers()
{
    ZKFastSkinner::MemoryPool* const pool = ZKFastSkinner::MemoryPool::CreateInstanceIfNeeded();
    ZKGAnimationController* const controller =
        mpSkeleton != nullptr ? mpSkeleton->getFirstController() : nullptr;
    if (pool == nullptr || controller == nullptr)
    {
        return false;
    }
    pool->fetchPose(controller->getPose(), mCurrentFrame);
    pool->setupNextSlot(getMeshSource()->getFastVertexFormat());
    return true;
}

bool ZKGModelMeshSkinned::updateBoneCache()
{
    ZKFastSkinner::MemoryPool& pool = *ZKFastSkinner::MemoryPool::GetInstance();
    // Only bones that have both a pose and a binding transform can be combined. With 60 posed
    // bones and 50 transforms, 50 matrices are built and the highest joint index the vertices may
    // use is 49.
    unsigned int const bones = std::min(
        pool.GetInputBoneCount(), static_cast<unsigned int>(mpBinding->m_numBoneFromSkinMeshTransforms));
    // This repeats the test of checkSkinnable against the actual pose, which may have fewer bones
    // than the binding. A pose that is too short refuses the mesh for good, not just for this
    // frame.
    if (bones > ZKFastSkinner::MemoryPool::kBoneCapacity || mMaxJointIndex >= static_cast<long>(bones))
    {
        refuse("needs more bones than the pose or the skinning buffer holds");
        return false;
    }
    // Unlike the case above, a missing buffer is not held against the mesh; a later prepare tries
    // again.
    if (pool.GetLocalBoneBuffer() == nullptr)
    {
        return false;
    }
    ZKFastSkinner::buildJointMatrices(pool.GetInputBoneBuffer(), bones,
                                      mpBinding->m_boneFromSkinMeshTransforms, pool.GetLocalBoneBuffer());
    return true;
}

void ZKGModelMeshSkinned::update_prepare(bool firstFill)
{
    unsigned short* indices = nullptr;
    void* vertices = nullptr;
    int indexCount = 0;
    int vertexCount = 0;
    if (lockBuffers(indices, indexCount, vertices, vertexCount))
    {
        if (firstFill)
        {
            fillHardwareIndexBuffer(indices, indexCount);
        }
        if (sAllowSkinningPrepare)
        {
            fillHardwareVertexBuffer(vertices, firstFill);
        }
        // Cleared only after a successful lock, so a full fill that could not happen stays due for
        // the next new frame. The frame number below is stored either way.
        mNeedsFullFill = false;
    }
    unlockBuffers();
    mLastPreparedFrame = mCurrentFrame;
}

void ZKGModelMeshSkinned::fillHardwareVertexBuffer(void* vertices, bool firstFill)
{
    ZKFastSkinner::Streams const in = inputStreams();
    auto* const out = static_cast<float*>(vertices);
    unsigned int const stride = outputFloats();
    bool const tangents = in.tangents != nullptr;
    // Skinning does not change texture coordinates, so they are copied only into a new device mesh
    // and must survive the later fills.
    if (firstFill && (in.texCoordSets == 1 || in.texCoordSets == 2))
    {
        // Position and normal take 6 floats, tangent and binormal 6 more. With one set and no
        // tangents the stride is 8, so vertex 2 gets its coordinates at float 2 * 8 + 6 = 22.
        unsigned int const offset = tangents ? 12 : 6;
        for (unsigned int v = 0; v < in.vertexCount; ++v)
        {
            std::memcpy(out + v * stride + offset,
                        in.texCoords + static_cast<std::size_t>(v) * in.texCoordStride,
                        in.texCoordSets * 2 * sizeof(float));
        }
    }
    ZKFastSkinner::JointMatrix const* const joints =
        ZKFastSkinner::MemoryPool::GetInstance()->GetLocalBoneBuffer();
    // Meshes with tangents have a single kernel, so sSkinnerType has no effect on them.
    if (tangents)
    {
        ZKFastSkinner::skinTangents(joints, in, out, stride);
        return;
    }
    // The first fill is forced to the strided kernel, which writes position and normal into each
    // vertex and leaves the texture coordinates just copied in place.
    switch (firstFill ? 2 : sSkinnerType)
    {
    case 0:
    case 1:
    case 2:
        ZKFastSkinner::skinStrided(joints, in, out, stride);
        break;
    case 3:
        ZKFastSkinner::skinPacked(joints, in, out);
        break;
    case 5:
        ZKFastSkinner::skinStreamed(joints, in, out);
        break;
    case 4:
        OSReport("The skinning kernel 4 is not built; the vertices stay as they were.\n");
        break;
    default:
        OSReport("ERROR: Invalid Skinner!\n");
        break;
    }
}

void ZKGModelMeshSkinned::clearBuffers()
{
    delete mpMesh;
    mpMesh = nullptr;
}

bool ZKGModelMeshSkinned::checkSkinnable(ZKRVertexDescription const& description)
{
    // Set before the tests, so the outcome stands whether they pass or fail.
    mChecked = true;
    Format const& format = *getMeshSource()->getFastVertexFormat();
    Format::MeshBufferAttributes const& a = format.GetVertexFormat();
    bool const tangents = a[Format::VE_Tangent].componentSize != 0;
    unsigned int const sets = texCoordSets(format);
    if (!isFloatStream(a[Format::VE_Position], 3, 1) || !isFloatStream(a[Format::VE_Normal], 3, 1) ||
        (tangents && !isFloatStream(a[Format::VE_Tangent], 3, 1)))
    {
        refuse("has positions, normals or tangents that are not three floats");
        return false;
    }
    // Two elements of four 4-byte components make 32 bytes per vertex: the four weights and the
    // four joint indices.
    if (a[Format::VE_SkinWeights].componentSize != 4 || a[Format::VE_SkinWeights].components != 4 ||
        a[Format::VE_SkinWeights].elements != 2)
    {
        refuse("has no joint weights of four weights and four indices");
        return false;
    }
    // Without tangents a vertex needs one or two sets; with tangents it may also have none.
    // Whatever sets exist must be pairs of plain floats.
    if ((!tangents && sets != 1 && sets != 2) ||
        (sets != 0 && !isFloatStream(a[Format::VE_TexCoord], 2, sets)))
    {
        refuse("has texture coordinates the skinned vertices cannot hold");
        return false;
    }
    // Compares the layout chosen by the converter with what the kernels write: one set without
    // tangents is 8 floats, so the description must say 32 bytes.
    if (description.getVertexSize() != outputFloats() * sizeof(float))
    {
        refuse("has a vertex layout the skinner does not write");
        return false;
    }
    // A missing binding counts as 0 joints, so a mesh whose vertices name any joint is refused
    // here and updateBoneCache can use mpBinding directly.
    unsigned int const joints = mpBinding != nullptr && mpBinding->m_boneFromSkinMeshTransforms != nullptr
                                    ? static_cast<unsigned int>(mpBinding->m_numBoneFromSkinMeshTransforms)
                                    : 0;
    // Done after the layout tests, since it reads the weight stream in the form they confirmed.
    // The result is kept for updateBoneCache to compare with every pose.
    mMaxJointIndex = ZKFastSkinner::maxJointIndex(inputStreams());
    if (joints > ZKFastSkinner::MemoryPool::kBoneCapacity || mMaxJointIndex >= static_cast<long>(joints))
    {
        refuse("uses joints past its binding or the skinning buffer's 101");
        return false;
    }
    return true;
}

// The text must continue the sentence after the mesh name, as in "has no vertex format". Nothing
// in this class clears mRefused, so collectGeometry and prepare turn the mesh away from then on.
void ZKGModelMeshSkinned::refuse(char const* problem)
{
    mRefused = true;
    ZKStringToken const name = getName();
    OSReport("Skinned mesh \"%s\" %s; it is not drawn.\n", name.empty() ? "" : name.getStr().c_str(),
             problem);
}

// The pointers lead into the source's own buffers, so they are good only while the mesh source
// lives. The vertex format must exist, which init_prepare has tested before the fill gets here.
ZKFastSkinner::Streams ZKGModelMeshSkinned::inputStreams() const
{
    Format const& format = *getMeshSource()->getFastVertexFormat();
    Format::MeshBufferAttributes const& a = format.GetVertexFormat();
    ZKFastSkinner::Streams in;
    in.vertexCount = format.getVertexCount();
    in.positions = stream(format, Format::VE_Position);
    in.positionStride = a[Format::VE_Position].stride;
    in.normals = stream(format, Format::VE_Normal);
    in.normalStride = a[Format::VE_Normal].stride;
    in.tangents = stream(format, Format::VE_Tangent);
    in.tangentStride = a[Format::VE_Tangent].stride;
    in.weights = stream(format, Format::VE_SkinWeights);
    in.weightStride = a[Format::VE_SkinWeights].stride;
    in.texCoords = stream(format, Format::VE_TexCoord);
    in.texCoordStride = a[Format::VE_TexCoord].stride;
    in.texCoordSets = texCoordSets(format);
    return in;
}

// Three floats each for position and normal, three each for tangent and binormal if present, and
// two per texture coordinate set. Tangents with two sets give 6 + 6 + 4 = 16.
unsigned int ZKGModelMeshSkinned::outputFloats() const
{
    Format const& format = *getMeshSource()->getFastVertexFormat();
    bool const tangents = format.GetVertexFormat()[Format::VE_Tangent].componentSize != 0;
    return 6 + (tangents ? 6 : 0) + 2 * texCoordSets(format);
}

// Missing vertices count as failure, while missing indices do not, so callers that need indices
// must test them. The device mesh takes its arguments in the opposite order, vertices first.
bool ZKGModelMeshSkinned::lockDevice(unsigned short*& indices, void*& vertices) const
{
    return mpMesh != nullptr && mpMesh->lock(vertices, indices) && vertices != nullptr;
}

void ZKGModelMeshSkinned::unlockDevice() const
{
    if (mpMesh != nullptr)
    {
        mpMesh->unlock();
    }
}
