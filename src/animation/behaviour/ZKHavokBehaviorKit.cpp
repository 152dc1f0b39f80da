/*
 * Registers the graph-node classes, publishes one skeleton controller maker through a static slot,
 * and then makes behaviours and behaviour components on request. Both products are new objects
 * handed to the caller; the error handler and the report writer are only borrowed, so they must
 * outlive the kit.
 */
#include "animation/behaviour/ZKHavokBehaviorKit.h"

#include "animation/behaviour/ZKHavokBehavior.h"
#include "animation/behaviour/ZKHavokBehaviorComponent.h"
#include "animation/behaviour/ZKLightWeightBehaviorComponent.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "core/file/ZKRawResource.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "resource/IZKUResourceManager.h"

ZKHavokBehaviorKit::ZKHavokBehaviorKit(IZKErrorHandler& errors, ISALReportWriter* reports)
    : mErrors(errors), mpReports(reports), mRegisteredClasses(ZKGraphNodeClasses::getNumClasses()), mControllers(errors)
{
    ZKGraphNodeClasses::registerClasses();
    // The factory is given the address of a member, so the destructor has to take it back before
    // the member is gone.
    ZKHavokControllerFactory::setSkeletonControllerMaker(&mControllers);
}

ZKHavokBehaviorKit::~ZKHavokBehaviorKit()
{
    // With two kits the later one's maker replaces the earlier one's; the check keeps the end of
    // the earlier kit from removing it.
    if (ZKHavokControllerFactory::getSkeletonControllerMaker() == &mControllers)
    {
        ZKHavokControllerFactory::setSkeletonControllerMaker(nullptr);
    }
}

ZKURefCountedPtr<IZKBehavior> ZKHavokBehaviorKit::loadBehavior(IZKUResourceManager const& resources,
                                                                ZKUResourceName const& file)
{
    ZKURefCountedConstPtr<ZKRawResource> const project =
        resources.loadTypedConst<ZKRawResource>(file, true, kResourceTypeRaw);
    if (!project)
    {
        ZKString name;
        name.convert(file.getStr().c_str());
        ZKString text;
        text.printf("Behaviour project \"%s\" does not load.", name.c_str());
        mErrors.report(text.c_str());
        return nullptr;
    }
    return ZKURefCountedPtr<IZKBehavior>(
        new ZKHavokBehavior(ZKURefCountedConstPtr<IZKUResource>(project.get()), mErrors, false));
}

IZKBehaviorComponent* ZKHavokBehaviorKit::createBehaviorComponent(ComponentArgs const& args)
{
    if (args.controllerType == kControllerLightWeight)
    {
        return new ZKLightWeightBehaviorComponent(args);
    }
    auto* const component = new ZKHavokBehaviorComponent(args);
    component->setReportWriter(mpReports);
    return component;
}
