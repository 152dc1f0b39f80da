// The render tests' skeleton creation: a scene without a skeleton gets one root bone and one
// attachment per node that holds a mesh, made from the kit and engine memory the scene-file
// resource frees them to. The running program links the animation subsystem's own.
#include "animation/ZKGSkeletonCreationUtil.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaBoneAttachment.h"
#include "animkit/hkaSkeleton.h"
#include "core/memory/ZKMemory.h"
#include "physkit/hkClass.h"
#include "physkit/hkThreadMemory.h"
#include "physkit/hkxNode.h"
#include "physkit/hkxScene.h"
#include "render/scene/ZKGHKXResource.h"

#include <cstring>
#include <new>
#include <vector>

namespace
{
// The pointer arrays below use this bucket of engine memory, while the records come from the
// thread's kit memory under a memory class. A new array or record must keep to its own helper, so
// that each block goes back to the allocator that made it.
constexpr eAllocBucket kBucket = static_cast<eAllocBucket>(16);

// T() is run in the fresh chunk, and the attachment loop below relies on it leaving
// m_numAttachments at zero.
template <class T> T* makeKitRecord(int memoryClass)
{
    return new (hkThreadMemory::getInstance().allocateChunk(static_cast<int>(sizeof(T)), memoryClass)) T();
}

// The memory is raw, so the caller must write each of the n elements before it is read.
template <class T> T* makeEngineArray(int n)
{
    return static_cast<T*>(zkAllocateMemory(sizeof(T) * static_cast<unsigned long>(n), kBucket));
}

void collectMeshNodes(hkxNode* node, std::vector<hkxNode*>& out)
{
    if (node == nullptr)
        return;
    // A null class counts as no mesh. The children are visited either way, so meshes below a mesh
    // node are found too, parents before children.
    if (node->m_object.m_class != nullptr && std::strcmp(node->m_object.m_class->getName(), "hkxMesh") == 0)
        out.push_back(node);
    for (hkInt32 i = 0; i < node->m_numChildren; ++i)
        collectMeshNodes(node->m_children[i], out);
}

hkaSkeleton* makeStaticSkeleton()
{
    auto* skeleton = makeKitRecord<hkaSkeleton>(ZKGHKXResource::kSkeletonMemoryClass);
    skeleton->m_bones = makeEngineArray<hkaBone*>(1);
    skeleton->m_bones[0] = makeKitRecord<hkaBone>(ZKGHKXResource::kSkeletonMemoryClass);
    skeleton->m_bones[0]->m_lockTranslation = true;
    skeleton->m_numBones = 1;
    skeleton->m_parentIndices = makeEngineArray<hkInt16>(1);
    // -1 marks the bone as a root. Bones, parents and poses share the bone's index, so their three
    // counts must stay equal.
    skeleton->m_parentIndices[0] = -1;
    skeleton->m_numParentIndices = 1;
    skeleton->m_referencePose = new (hkThreadMemory::getInstance().allocateChunk(
        static_cast<int>(sizeof(hkQsTransform)), ZKGHKXResource::kReferencePoseMemoryClass)) hkQsTransform();
    skeleton->m_numReferencePose = 1;
    return skeleton;
}
} // namespace

// Returns true just when a new container was made; on false the container reference is left
// untouched.
bool ZKGSkeletonCreationUtil::verifyAndFixSceneSkeleton(hkxScene* scene, hkaAnimationContainer*& container,
                                                        ZKUnicodeString const&)
{
    if (scene == nullptr || (container != nullptr && container->m_numSkeletons > 0))
        return false;
    auto* made = makeKitRecord<hkaAnimationContainer>(ZKGHKXResource::kContainerMemoryClass);
    made->m_skeletons = makeEngineArray<hkaSkeleton*>(1);
    made->m_skeletons[0] = makeStaticSkeleton();
    made->m_numSkeletons = 1;
    std::vector<hkxNode*> meshNodes;
    collectMeshNodes(scene->m_rootNode, meshNodes);
    // Without mesh nodes no zero-length array is requested and the attachment count stays at zero.
    if (!meshNodes.empty())
    {
        made->m_attachments = makeEngineArray<hkaBoneAttachment*>(static_cast<int>(meshNodes.size()));
        for (hkxNode* node : meshNodes)
        {
            auto* attachment = makeKitRecord<hkaBoneAttachment>(ZKGHKXResource::kSkeletonMemoryClass);
            attachment->m_attachment = node->m_object;
            attachment->m_name = node->m_name;
            attachment->m_boneIndex = 0;
            // The count is also the write index: three mesh nodes fill slots 0 to 2 and leave it
            // at 3, the size allocated above.
            made->m_attachments[made->m_numAttachments++] = attachment;
        }
    }
    container = made;
    return true;
}
