#pragma once
#include "core/message/ZKUListener.h"
#include "render/scene/ZKFastSkinner.h"
#include "render/scene/ZKGModelMeshHavok.h"

class IRALMesh;
class ZKRVertexDescription;
struct hkaMeshBinding;
struct hkaSkeleton;

// A mesh section skinned on the processor: once per frame value, the first time a render list
// prepares it, its vertices are blended by the pose of the entity skeleton's first animation
// controller into a device mesh of its own (positions, normals, tangents and binormals where the
// file has them, and texture coordinates). Every pass of the frame then draws that mesh. A mesh
// whose data the skinning buffers cannot hold is refused once, with a report, and never drawn.
class ZKGModelMeshSkinned : public ZKGModelMeshHavok, public ZKUListener
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(35);
    static constexpr eAllocBucket kCloneAllocBucket = static_cast<eAllocBucket>(13);

    // The kernel of later frames: 0 to 2 write position and normal into each vertex, 3 writes them
    // back to back, 4 is not built, 5 (the default) writes whole vertices in order.
    static inline int sSkinnerType = 5;
    // When false, meshes are not collected.
    static inline bool sAllowSkinning = true;
    // When false, prepare neither fetches the pose nor skins.
    static inline bool sAllowSkinningPrepare = true;

    // Listens for the device's loss on the message bus. Takes the bounds.
    ZKGModelMeshSkinned(ZKURefCountedConstPtr<ZKGHKXResource> hkx, ZKURefCountedPtr<IZKRMeshSource> source,
                        hkaMeshBinding const* binding, hkaSkeleton* skeleton, IZKRMeshBounds* bounds);
    ~ZKGModelMeshSkinned() override;

    // The world transform: the vertices are skinned into model space.
    void decideMeshTransform(ZKUTransform const& world, ZKRSkeleton const* skeleton,
                             ZKUTransform& out) const override;
    // Adds the mesh to each of slots 0 to 3 it takes part in and whose camera sees it, and then
    // once to the skinning slot's list; remembers the frame and the skeleton.
    void collectGeometry(int frameId, ZKRProcessMap& processMap, ZKUTransform const& world,
                         ZKRSkeleton const* skeleton) override;
    ZKURefCountedPtr<ZKRModelMesh> clone() override;
    // Against the vertices last skinned; no hit before the first skinning or without a device mesh.
    bool rayPick(ZKUTransform const& world, ZKRSkeleton const* skeleton, ZKULineSegment const& segment,
                 ZKRCollisionResult* result) const override;

    bool isSkinned() const override { return true; }
    // Skins on the first call of a new frame value; false while the mesh cannot be drawn.
    bool prepare(IRALDevice& device) override;
    void submit(IRALDevice& device) const override;
    bool lockBuffers(unsigned short*& indices, int& indexCountOut, void*& vertices,
                     int& vertexCountOut) override;
    void unlockBuffers() override;
    void processMessage(ZKUMessage const& message) override;

    bool doBuffersRequireRefresh() const { return mCurrentFrame != mLastPreparedFrame; }
    bool hasDeviceMesh() const { return mpMesh != nullptr; }
    bool isRefused() const { return mRefused; }
    int getLastPreparedFrame() const { return mLastPreparedFrame; }

private:
    // Makes the device mesh when there is none; false when it cannot be made.
    bool init_prepare(IRALDevice& device);
    bool DMA_SetupBuffers();
    bool updateBoneCache();
    void update_prepare(bool firstFill);
    void fillHardwareVertexBuffer(void* vertices, bool firstFill);
    void clearBuffers();
    // Checks once that the buffers can hold the mesh; refuses it otherwise.
    bool checkSkinnable(ZKRVertexDescription const& description);
    void refuse(char const* problem);
    ZKFastSkinner::Streams inputStreams() const;
    unsigned int outputFloats() const;
    bool lockDevice(unsigned short*& indices, void*& vertices) const;
    void unlockDevice() const;

    hkaMeshBinding const* mpBinding;
    hkaSkeleton* mpKitSkeleton;
    ZKRSkeleton const* mpSkeleton = nullptr;
    ZKRVertexDescription* mpVertexDescription = nullptr;
    IRALMesh* mpMesh = nullptr;
    int mLastPreparedFrame = -1;
    int mCurrentFrame = 0;
    ZKUTransform mWorld;
    long mMaxJointIndex = -1;
    bool mChecked = false;
    bool mRefused = false;
    bool mNeedsFullFill = false;
};
