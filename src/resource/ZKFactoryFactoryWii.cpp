#include "resource/ZKFactoryFactoryWii.h"

#include "core/file/FALFactoryWii.h"
#include "core/memory/ZKMemoryOperators.h"
#include "input/ZKDeviceMapperWii.h"
#include "property/value/ZKPropertyMapFactory.h"

IFALFactory* ZKFactoryFactoryWii::createFALFactory() const
{
    return new (kAllocBucketLoading) FALFactoryWii();
}

IZKDeviceMapper* ZKFactoryFactoryWii::createDeviceMapper() const
{
    return new (kAllocBucketLoading) ZKDeviceMapperWii();
}

ZKPropertyMapFactory* ZKFactoryFactoryWii::createPropertyMapFactory() const
{
    return new (kAllocBucketGeneral) ZKPropertyMapFactory();
}
