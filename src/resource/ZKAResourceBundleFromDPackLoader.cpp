/*
 * Creates bundles and mounts their packages one at a time, in the order they were requested.
 * create queues a record, and updateResourceLoading works on the one at mpCurrent until its drive
 * is mounted or has failed, then moves on and, if mounted, tells the callback. After that,
 * setupResourceLoadingFromBundle and repeated calls of loadNextResourcesFromBundle bring in the
 * members. Records stay in mQueue until destroy, so those before mpCurrent are past mounting.
 */
#include "resource/ZKAResourceBundleFromDPackLoader.h"

#include "core/file/IZKFileAbstractionLayer.h"
#include "core/file/IZKUFileSystem.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKStaticString.h"
#include "resource/IZKAResourceBundleLoadedCallback.h"
#include "resource/ZKAResourceBundle.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

ZKAResourceBundleFromDPackLoader::ZKAResourceBundleFromDPackLoader(IZKUFileSystem& fileSystem,
                                                                   IZKUSynchronousFileFactory& fileFactory,
                                                                   bool lowestPriority,
                                                                   IZKErrorHandler& errors)
    : mFileSystem(fileSystem), mFileFactory(fileFactory), mErrors(errors), mLowestPriority(lowestPriority)
{
}

ZKAResourceBundleFromDPackLoader::~ZKAResourceBundleFromDPackLoader()
{
    // Frees the records and drives only; bundles are deleted in destroy, which the holder must
    // call for each one.
    for (BundleData* record : mQueue)
    {
        dismountFileSysDrive(*record);
        delete record;
    }
}

IZKUResourceBundle* ZKAResourceBundleFromDPackLoader::create(ZKUnicodeString id,
                                                             ZKUnicodeString const& fileName,
                                                             IZKAResourceBundleLoadedCallback* callback)
{
    auto* ids = new (kAllocBucketLoading) IZKUResourceBundle::ResourceIDs;
    if (ids == nullptr)
    {
        return nullptr;
    }
    IZKUResourceBundle* bundle = new (kAllocBucketLoading) ZKAResourceBundle(id, fileName, ids);
    if (bundle == nullptr)
    {
        delete ids;
        return nullptr;
    }
    auto* record = new (kAllocBucketLoading) BundleData{bundle, callback, nullptr};
    if (record == nullptr)
    {
        // From here on the bundle owns ids, so deleting the bundle frees both.
        delete bundle;
        return nullptr;
    }
    mQueue.push_back(record);
    // A null mpCurrent means that every earlier record is past mounting, so the new one starts at
    // once; otherwise it waits its turn.
    if (mpCurrent == nullptr)
    {
        mpCurrent = record;
    }
    return bundle;
}

void ZKAResourceBundleFromDPackLoader::destroy(IZKUResourceBundle* bundle)
{
    auto const found = find(bundle);
    if (found != mQueue.end())
    {
        BundleData* record = *found;
        // Must come before the erase: the successor is found by looking up mpCurrent in the queue,
        // and without that entry the packages behind it would not be mounted.
        if (record == mpCurrent)
        {
            advanceToNextBundleInQueue();
        }
        mQueue.erase(found);
        dismountFileSysDrive(*record);
        delete record;
    }
    // Runs even when no record was found for the bundle.
    delete bundle;
}

bool ZKAResourceBundleFromDPackLoader::updateResourceLoading()
{
    if (mpCurrent == nullptr)
    {
        return false;
    }
    // The drive is made on the first call for this record and kept over later calls while mounting
    // goes on.
    if (mpCurrent->drive == nullptr)
    {
        mpCurrent->drive = new (kAllocBucketLoading)
            ZKAMemoryMappedDPackDrive(IZKFileAbstractionLayer::getInstance(kVirtualDevicePackages),
                                      mFileFactory, mpCurrent->bundle->getFilename(), mLowestPriority);
    }
    // A drive that could not be allocated is treated like a package that could not be read.
    ZKAMemoryMappedDPackDrive::eState const state = mpCurrent->drive != nullptr
                                                        ? mpCurrent->drive->mountDrive(mFileSystem)
                                                        : ZKAMemoryMappedDPackDrive::kStateFailed;
    if (state == ZKAMemoryMappedDPackDrive::kStateMounted)
    {
        // Moving on before the callback leaves the queue consistent whatever the callback does.
        BundleData const mounted = *mpCurrent;
        advanceToNextBundleInQueue();
        if (mounted.callback != nullptr)
        {
            mounted.callback->bundleLoaded(mounted.bundle);
        }
    }
    else if (state == ZKAMemoryMappedDPackDrive::kStateFailed)
    {
        failCurrent();
    }
    // With a single package queued this is true while it mounts and false on the call that mounts
    // or fails it, unless the callback queues another.
    return mpCurrent != nullptr;
}

void ZKAResourceBundleFromDPackLoader::setupResourceLoadingFromBundle(IZKUResourceBundle* bundle)
{
    auto const found = find(bundle);
    if (found != mQueue.end() && (*found)->drive != nullptr)
    {
        (*found)->drive->setupResourceLoading();
    }
}

bool ZKAResourceBundleFromDPackLoader::loadNextResourcesFromBundle(IZKUResourceBundle* bundle,
                                                                   IZKUResourceManager& manager,
                                                                   IZKUSKUManager& skus,
                                                                   ResourceMap& resources)
{
    auto const found = find(bundle);
    // A record without a drive has not started, has failed or is finished, and one at mpCurrent is
    // still mounting. In each case the answer is false and resources is left untouched.
    if (found == mQueue.end() || (*found)->drive == nullptr || *found == mpCurrent)
    {
        return false;
    }
    BundleData& record = **found;
    bool const remaining = record.drive->loadNextResources(manager, &skus, resources);
    // The drive is given up as soon as the last members are loaded, while the record stays queued
    // until destroy.
    if (!remaining)
    {
        dismountFileSysDrive(record);
    }
    return remaining;
}

ZKAResourceBundleFromDPackLoader::Queue::iterator
ZKAResourceBundleFromDPackLoader::find(IZKUResourceBundle const* bundle)
{
    return std::ranges::find_if(mQueue,
                                [bundle](BundleData const* record) { return record->bundle == bundle; });
}

void ZKAResourceBundleFromDPackLoader::dismountFileSysDrive(BundleData& record)
{
    if (record.drive != nullptr)
    {
        // Dismounted before it is deleted, so the file system is not left with a freed drive.
        // Clearing the pointer lets destroy call this again after loading has already done so.
        mFileSystem.dismountDrive(record.drive);
        delete record.drive;
        record.drive = nullptr;
    }
}

void ZKAResourceBundleFromDPackLoader::advanceToNextBundleInQueue()
{
    auto const found = std::ranges::find(mQueue, mpCurrent);
    // In a queue of three, the second is followed by the third, and the third by null, which means
    // nothing is left to mount.
    mpCurrent = found != mQueue.end() && std::next(found) != mQueue.end() ? *std::next(found) : nullptr;
}

void ZKAResourceBundleFromDPackLoader::failCurrent()
{
    // mpCurrent must not be null here; updateResourceLoading has checked it.
    BundleData& record = *mpCurrent;
    ZKStaticString<256> path;
    path.convert(record.bundle->getFilename().c_str());
    char text[300];
    // The prefix takes 27 characters, which leaves 272 for the path in the 300-byte buffer;
    // snprintf cuts anything longer.
    std::snprintf(text, sizeof(text), "Package could not be read: %s", path.c_str());
    mErrors.report(text);
    // This state is what ZKAPrecacher::hasFailedBundles looks for. The callback is not told of the
    // failure, and the bundle itself lives on until destroy.
    record.bundle->setLoadState(IZKUResourceBundle::kFailed);
    dismountFileSysDrive(record);
    advanceToNextBundleInQueue();
}
