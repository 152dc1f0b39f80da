/*
 * Makes a new configurer on each call, passing on the stored bus, which must therefore outlive the
 * factory's use.
 */
#include "input/ZKUInputConfigurerFactoryWii.h"

#include "core/memory/ZKMemoryOperators.h"
#include "input/ZKUInputConfigurerWii.h"

IZKUInputConfigurer* ZKUInputConfigurerFactoryWii::createInputConfigurer() const
{
    return new (static_cast<eAllocBucket>(65)) ZKUInputConfigurerWii(mBus);
}
