/*
 * Loads a scene file through the kit and holds the loader together with the containers found in
 * it. loadFile wraps the file in a stream, has the loader read it, looks up the scene and the
 * animation container, and passes both to the skeleton utility, which may make a container itself.
 * mMadeAnimData records which case applies: a made container is freed by hand, while one from the
 * file goes with the loader.
 */
#include "render/scene/ZKGHKXResource.h"

#include "animation/ZKGSkeletonCreationUtil.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaBoneAttachment.h"
#include "animkit/hkaSkeleton.h"
#include "core/memory/ZKMemory.h"
#include "physkit/hkLoader.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkThreadMemory.h"
#include "physkit/hkxScene.h"
#include "render/scene/ZKHavokStreamReader.h"

#include <new>

namespace
{
// A kit record in kit memory: destroyed, then its chunk freed with its size and class.
template <class T> void freeKitRecord(T* record, int memoryClass)
{
    if (record == nullptr)
        return;
    record->~T();
    hkThreadMemory::getInstance().deallocateChunk(record, static_cast<int>(sizeof(T)), memoryClass);
}

void freeMadeSkeleton(hkaSkeleton* skeleton)
{
    if (skeleton == nullptr)
        return;
    // The size is worked out from the pose count, and the loop below needs the bone count, so the
    // skeleton's own record is freed last.
    hkThreadMemory::getInstance().deallocateChunk(
        skeleton->m_referencePose, static_cast<int>(sizeof(hkQsTransform)) * skeleton->m_numReferencePose,
        ZKGHKXResource::kReferencePoseMemoryClass);
    zkDeallocateMemory(skeleton->m_parentIndices);
    for (hkInt32 i = 0; i < skeleton->m_numBones; ++i)
        freeKitRecord(skeleton->m_bones[i], ZKGHKXResource::kSkeletonMemoryClass);
    zkDeallocateMemory(skeleton->m_bones);
    freeKitRecord(skeleton, ZKGHKXResource::kSkeletonMemoryClass);
}
} // namespace

ZKGHKXResource::ZKGHKXResource(ZKUResourceName const& name) : ZKUResource(name, getStaticResourceType()) {}

ZKGHKXResource::~ZKGHKXResource()
{
    // A container read from the file is gone once the loader is, though the pointer to it is not
    // cleared; the flag, not the pointer, therefore decides whether to free it.
    deleteLoader();
    if (mMadeAnimData)
        deleteManuallyCreatedAnimData(mpAnimContainer);
}

bool ZKGHKXResource::loadFile(IZKUSynchronousFile& file)
{
    auto* const stream = new ZKHavokStreamReader(file);
    void* const place =
        hkThreadMemory::getInstance().allocateChunk(static_cast<int>(sizeof(hkLoader)), kLoaderMemoryClass);
    if (place == nullptr)
    {
        // No loader has taken the stream at this point, so dropping the reference from new is all
        // the cleanup needed.
        stream->removeReference();
        return false;
    }
    mpLoader = new (place) hkLoader();
    mpRootContainer = mpLoader->load(stream);
    // Dropped before the result is tested, so success and failure both give up this reference.
    stream->removeReference();
    if (mpRootContainer == nullptr)
    {
        deleteLoader();
        return false;
    }
    auto* const scene = static_cast<hkxScene*>(mpRootContainer->findObjectByType("hkxScene"));
    if (scene == nullptr)
        return true;
    mpAnimContainer =
        static_cast<hkaAnimationContainer*>(mpRootContainer->findObjectByType("hkaAnimationContainer"));
    mMadeAnimData = ZKGSkeletonCreationUtil::verifyAndFixSceneSkeleton(scene, mpAnimContainer,
                                                                       getResourceName().getStr());
    return true;
}

void ZKGHKXResource::deleteManuallyCreatedAnimData(hkaAnimationContainer* container)
{
    if (container == nullptr)
        return;
    // Works from the inside out: the records first, then the arrays that point to them, and the
    // container last, as it holds the counts and arrays.
    for (hkInt32 i = 0; i < container->m_numSkeletons; ++i)
        freeMadeSkeleton(container->m_skeletons[i]);
    zkDeallocateMemory(container->m_skeletons);
    for (hkInt32 i = 0; i < container->m_numAttachments; ++i)
        freeKitRecord(container->m_attachments[i], kSkeletonMemoryClass);
    zkDeallocateMemory(container->m_attachments);
    freeKitRecord(container, kContainerMemoryClass);
}

void ZKGHKXResource::deleteLoader()
{
    // A null loader is accepted, so this can run after a failed load and again in the destructor.
    // Clearing the pointer prevents a second free, and the root container is cleared with it
    // because it belonged to the loader.
    freeKitRecord(mpLoader, kLoaderMemoryClass);
    mpLoader = nullptr;
    mpRootContainer = nullptr;
}
