/*
 * Creates the platform services for the Wii build, each call returning a new object that the
 * factory does not keep. Most methods just pick a concrete class; createMemoryQuery alone looks at
 * settings and at the running memory manager. Placement new names the bucket an object is charged
 * to: the memory query and the byte swizzler use the queries bucket, the rest the loading bucket.
 */
#include "resource/ZKFactoryFactoryWii.h"

#include "core/file/FALFactoryWii.h"
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"
#include "core/memory/SALMemoryAllocatorFactoryWii.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/memory/ZKMemoryQueryNull.h"
#include "core/memory/ZKMemoryQueryWii.h"
#include "input/ZKDeviceMapperWii.h"
#include "input/ZKUForceFeedbackManagerNull.h"
#include "input/ZKUInputConfigurerFactoryWii.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "resource/IZKAUserSettings.h"
#include "resource/ZKANullMissingResourceLogger.h"
#include "resource/ZKNullByteSwizzler.h"
#include "resource/ZKWebFactoryNull.h"

IZKWebFactory* ZKFactoryFactoryWii::createWebFactory() const
{
    return new (kAllocBucketLoading) ZKWebFactoryNull();
}

IFALFactory* ZKFactoryFactoryWii::createFALFactory() const
{
    return new (kAllocBucketLoading) FALFactoryWii();
}

IZKDeviceMapper* ZKFactoryFactoryWii::createDeviceMapper() const
{
    return new (kAllocBucketLoading) ZKDeviceMapperWii();
}

IZKAMissingResourceLogger* ZKFactoryFactoryWii::createMissingResourceLogger() const
{
    return new (kAllocBucketLoading) ZKANullMissingResourceLogger();
}

IZKAMissingResourceLogger* ZKFactoryFactoryWii::createUnusedResourceLogger() const
{
    // The same null class serves for missing and for unused resources, but as separate objects, so
    // each can be deleted on its own.
    return new (kAllocBucketLoading) ZKANullMissingResourceLogger();
}

ISALMemoryAllocatorFactory* ZKFactoryFactoryWii::createMemoryAllocatorFactory() const
{
    return new (kAllocBucketLoading) SALMemoryAllocatorFactoryWii();
}

ZKPropertyMapFactory* ZKFactoryFactoryWii::createPropertyMapFactory() const
{
    return new (kAllocBucketLoading) ZKPropertyMapFactory();
}

IZKMemoryQuery* ZKFactoryFactoryWii::createMemoryQuery(IZKAUserSettings const& settings) const
{
    // The manager may be absent, or may hold an allocator of another type; the cast turns both
    // cases into a null allocator.
    IZKMemoryManager* manager = IZKMemoryManager::getInstance();
    auto const* allocator =
        manager != nullptr ? dynamic_cast<MemAllocatorWii const*>(manager->getMemoryAllocator()) : nullptr;
    // The allocator test has to stay even when tracking is on, because the Wii query takes the
    // allocator by reference and a null one cannot be dereferenced.
    if (settings.getIsInTool() || !settings.getTrackResourceMemory() || allocator == nullptr)
    {
        return new (kAllocBucketQueries) ZKMemoryQueryNull();
    }
    return new (kAllocBucketQueries) ZKMemoryQueryWii(*allocator);
}

IZKByteSwizzler* ZKFactoryFactoryWii::createByteSwizzler() const
{
    // A swizzler is still supplied where bytes need no swapping, so users can hold a reference and
    // call it unconditionally.
    return new (kAllocBucketQueries) ZKNullByteSwizzler();
}

// Both parameters are ignored: the null manager's factory is returned even when useNull is false.
IZKUForceFeedbackManagerFactory* ZKFactoryFactoryWii::createForceFeedbackManagerFactory(IZKSoundManager&,
                                                                                        bool) const
{
    return new (kAllocBucketLoading) ZKUForceFeedbackManagerNullFactory();
}

IZKUInputConfigurerFactory* ZKFactoryFactoryWii::createInputConfigurerFactory(IZKUMessageHandler& bus) const
{
    return new (kAllocBucketLoading) ZKUInputConfigurerFactoryWii(bus);
}
