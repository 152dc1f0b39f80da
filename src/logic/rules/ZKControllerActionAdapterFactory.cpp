/*
 * Creates a controller for the description's entity and wraps it in an action, so that rules can
 * run it. A null description creates neither. The controller belongs to this function until the
 * adapter's constructor takes it.
 */
#include "logic/rules/ZKControllerActionAdapterFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKController.h"
#include "entity/IZKControllerFactoryManager.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKControllerActionAdapter.h"

IZKAction* ZKControllerActionAdapterFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    ZKEntityHandle entity = ZKComparisonDescription::readEntity(*description);
    // Controller factories take their description as changeable; none of them changes it.
    ZKURefCountedPtr<IZKPropertyMap> const shared(const_cast<IZKPropertyMap*>(description.get()));
    IZKController* const controller = mControllers.createController(mBus, entity, shared);
    IZKAction* const adapter = new (kAllocBucketGeneral) ZKControllerActionAdapter(controller);
    // With no adapter nobody else would free the controller, so it is deleted here; if the
    // controller is null as well, the delete does nothing.
    if (adapter == nullptr)
    {
        delete controller;
    }
    return adapter;
}
