/*
 * Builds a one-bone skeleton container for a scene that came without a skeleton.
 * verifyAndFixSceneSkeleton decides whether one is needed; createStaticSkeletonForScene then makes
 * the records, sizes the attachment array from a count of mesh nodes and cameras, and only
 * afterwards walks the node tree to fill it. Counting and filling are separate passes joined by a
 * running index, so a change to which nodes qualify has to be made in both.
 */
#include "animation/ZKGSkeletonCreationUtil.h"

#include "animkit/hkMatrix4.h"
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

#include <cstring>
#include <new>

namespace
{
constexpr auto kBucket = static_cast<eAllocBucket>(16);

// Kit records come from the kit's memory in the classes the scene-file resource frees them to.
template <class T> T* makeKitRecord(int memoryClass)
{
    // The parentheses value-initialise the record. createAttachments can return without writing
    // m_numAttachments, and its caller then reads the value set here.
    return new (hkThreadMemory::getInstance().allocateChunk(static_cast<int>(sizeof(T)), memoryClass)) T();
}

template <class T> T* makeEngineArray(int n)
{
    // This is raw memory with no constructors run, so the caller must assign each of the n
    // elements before anything reads them.
    return static_cast<T*>(zkAllocateMemory(sizeof(T) * static_cast<unsigned long>(n), kBucket));
}

bool objectIs(hkxNode const& node, char const* className)
{
    // The object is a variant whose type is known only by its class record, hence the comparison
    // by name; a node without a class matches nothing.
    return node.m_object.m_class != nullptr && std::strcmp(node.m_object.m_class->getName(), className) == 0;
}

hkaSkeleton* makeStaticSkeleton()
{
    auto* const skeleton = makeKitRecord<hkaSkeleton>(ZKGSkeletonCreationUtil::kSkeletonMemoryClass);
    skeleton->m_bones = makeEngineArray<hkaBone*>(1);
    skeleton->m_bones[0] = makeKitRecord<hkaBone>(ZKGSkeletonCreationUtil::kSkeletonMemoryClass);
    skeleton->m_bones[0]->m_lockTranslation = true;
    skeleton->m_numBones = 1;
    skeleton->m_parentIndices = makeEngineArray<hkInt16>(1);
    // A parent index of -1 marks the bone as a root.
    skeleton->m_parentIndices[0] = -1;
    skeleton->m_numParentIndices = 1;
    auto* const pose = new (hkThreadMemory::getInstance().allocateChunk(
        static_cast<int>(sizeof(hkQsTransform)), ZKGSkeletonCreationUtil::kReferencePoseMemoryClass))
        hkQsTransform();
    pose->setIdentity();
    skeleton->m_referencePose = pose;
    skeleton->m_numReferencePose = 1;
    return skeleton;
}
} // namespace

bool ZKGSkeletonCreationUtil::verifyAndFixSceneSkeleton(hkxScene* scene, hkaAnimationContainer*& container,
                                                        ZKUnicodeString const& name)
{
    if (container != nullptr && container->m_numSkeletons > 0)
    {
        return false;
    }
    // A container that exists but holds no skeletons is replaced as well. With a null scene the
    // container becomes null and the result is still true.
    container = createStaticSkeletonForScene(scene, name);
    return true;
}

hkaAnimationContainer* ZKGSkeletonCreationUtil::createStaticSkeletonForScene(hkxScene* scene,
                                                                             ZKUnicodeString const& name)
{
    if (scene == nullptr)
    {
        return nullptr;
    }
    auto* const container =
        makeKitRecord<hkaAnimationContainer>(ZKGSkeletonCreationUtil::kContainerMemoryClass);
    container->m_skeletons = makeEngineArray<hkaSkeleton*>(1);
    container->m_skeletons[0] = makeStaticSkeleton();
    container->m_numSkeletons = 1;
    // The attachments must exist before the walk below, which writes only into records already
    // made and stops filling at m_numAttachments.
    createAttachments(scene, *container, name);
    if (container->m_numAttachments > 0)
    {
        int index = 0;
        assignStaticBoneTransformsAndMeshes(*container, scene->m_rootNode, index, nullptr);
    }
    return container;
}

void ZKGSkeletonCreationUtil::createAttachments(hkxScene* scene, hkaAnimationContainer& container,
                                                ZKUnicodeString const&)
{
    int count = 0;
    findNumberOfNodesWithMesh(scene->m_rootNode, count);
    // Meshes are counted in the tree but cameras in the scene's own list: 3 mesh nodes and 2
    // listed cameras give 5 attachments.
    count += scene->m_numCameras;
    if (count == 0)
    {
        return;
    }
    container.m_attachments = makeEngineArray<hkaBoneAttachment*>(count);
    for (int i = 0; i < count; ++i)
    {
        hkaBoneAttachment* const attachment =
            makeKitRecord<hkaBoneAttachment>(ZKGSkeletonCreationUtil::kSkeletonMemoryClass);
        // Bone 0 is the only bone of the static skeleton.
        attachment->m_boneIndex = 0;
        container.m_attachments[i] = attachment;
    }
    container.m_numAttachments = count;
}

void ZKGSkeletonCreationUtil::findNumberOfNodesWithMesh(hkxNode const* node, int& count)
{
    if (node == nullptr)
    {
        return;
    }
    count += objectIs(*node, "hkxMesh") ? 1 : 0;
    for (hkInt32 i = 0; i < node->m_numChildren; ++i)
    {
        findNumberOfNodesWithMesh(node->m_children[i], count);
    }
}

// Cameras counted from the scene's list but not met in the tree keep empty attachments, and a
// tree holding more cameras than the list fills no more than were made.
void ZKGSkeletonCreationUtil::assignStaticBoneTransformsAndMeshes(hkaAnimationContainer& container,
                                                                  hkxNode* node, int& index,
                                                                  hkMatrix4 const* parentMatrix)
{
    if (node == nullptr)
    {
        return;
    }
    hkMatrix4 world = parentMatrix != nullptr ? *parentMatrix : hkMatrix4::getIdentity();
    if (node->m_numKeyFrames > 0)
    {
        // The parent is copied first so that setMul does not read the matrix it is writing. A node
        // without key frames skips this and passes its parent's matrix on unchanged.
        hkMatrix4 const parent = world;
        world.setMul(parent, node->m_keyFrames[0]);
    }
    if ((objectIs(*node, "hkxCamera") || objectIs(*node, "hkxMesh")) && index < container.m_numAttachments)
    {
        hkaBoneAttachment& attachment = *container.m_attachments[index];
        attachment.m_attachment = node->m_object;
        attachment.m_boneFromAttachment = world;
        attachment.m_name = node->m_name;
        // The index is shared by reference through the whole recursion and moves only on a match,
        // so siblings and children continue at the next free attachment.
        ++index;
    }
    for (hkInt32 i = 0; i < node->m_numChildren; ++i)
    {
        assignStaticBoneTransformsAndMeshes(container, node->m_children[i], index, &world);
    }
}
