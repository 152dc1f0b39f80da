/*
 * Builds achievement trackers that share the task system's data sources, giving each a newly
 * generated id and the effect named in its description.
 */
#include "logic/tasks/ZKAchievementTrackerControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "logic/tasks/ZKAchievementTrackerController.h"
#include "property/keys/ZKUPropKeys.h"

// Just the reference to the data sources is kept, not the task system itself; the task system must
// still outlive this factory and its controllers, since it provides that container.
ZKAchievementTrackerControllerFactory::ZKAchievementTrackerControllerFactory(IZKUGUIDGenerator& guidGenerator,
                                                                             ZKATaskSystem const& taskSystem)
    : mDataSources(taskSystem.getDataSources()), mGUIDGenerator(guidGenerator)
{
}

IZKController*
ZKAchievementTrackerControllerFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                        ZKURefCountedPtr<IZKPropertyMap> description)
{
    // Without a description, or without the entry in it, the tracker is still built, with the
    // invalid resource name. The controller keeps its own copy of the name, so it does not depend
    // on the description afterwards.
    ZKUResourceName const& particleSystem =
        description ? description->getPropertyConst<ZKUResourceName>(kParticleSystemToken,
                                                                     ZKUResourceName::sInvalidResourceName)
                    : ZKUResourceName::sInvalidResourceName;
    return new (kAllocBucketGeneral) ZKAchievementTrackerController(handler, mGUIDGenerator.generateID(),
                                                                    mDataSources, entity, particleSystem);
}
