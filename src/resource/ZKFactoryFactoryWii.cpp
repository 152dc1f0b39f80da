#include "resource/ZKFactoryFactoryWii.h"

#include "core/file/FALFactoryWii.h"
#include "core/memory/ZKMemoryOperators.h"
#include "input/ZKDeviceMapperWii.h"

IFALFactory* ZKFactoryFactoryWii::createFALFactory() const
{
    return new (kAllocBucketLoading) FALFactoryWii();
}

IZKDeviceMapper* ZKFactoryFactoryWii::createDeviceMapper() const
{
    return new (kAllocBucketLoading) ZKDeviceMapperWii();
}
