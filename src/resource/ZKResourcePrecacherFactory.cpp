/*
 * Builds a precacher with a freshly generated id, passing on the manager that its constructor
 * loads from.
 */
#include "resource/ZKResourcePrecacherFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "resource/ZKResourcePrecacher.h"

IZKController* ZKResourcePrecacherFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle&,
                                                            ZKURefCountedPtr<IZKPropertyMap> description)
{
    // The constructor takes its data by reference, so a null description is replaced by an empty
    // map, which gives a precacher holding nothing.
    if (!description)
    {
        description = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    }
    return new (kAllocBucketGeneral)
        ZKResourcePrecacher(handler, mGUIDGenerator.generateID(), *description, mResources);
}
