/*
 * Builds the perception side of an animal's AI: an attention model, then the controller that
 * receives it. The constructor sets up the droppings manager and its caps first, so
 * createController has one to pass on. That manager and mRecords are members handed to each
 * controller made here, which is how animals share them. Unusable droppings data leaves the
 * factory working with a cap of 0, while an animal that lacks a needed component yields a null
 * controller.
 */
#include "ai/JVRPerceptionControllerFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRPerceptionController.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKHeadlookInfo.h"
#include "entity/IZKMovementInfo.h"
#include "entity/ZKInstanceCappedEntityManager.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "game/setting/IZKSettingManager.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "resource/IZKUResourceManager.h"

JVRPerceptionControllerFactory::JVRPerceptionControllerFactory(IZKUMessageHandler& bus,
                                                               Services const& services)
    : mBus(bus), mServices(services), mRecords(services.time)
{
    createPoopManager();
}

// Defined here because the header only forward-declares ZKInstanceCappedEntityManager, and
// unique_ptr needs the complete type to destroy it.
JVRPerceptionControllerFactory::~JVRPerceptionControllerFactory() = default;

void JVRPerceptionControllerFactory::createPoopManager()
{
    // The manager is made before the file is loaded, so getPoopManager() has an object to return
    // even when the load fails.
    mPoop =
        std::make_unique<ZKInstanceCappedEntityManager>(mBus, mServices.settings, mServices.time, nullptr);
    ZKURefCountedConstPtr<IZKPropertyMap> const poop = mServices.resources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(u"Economy/Inventory/Poop.xml"), true, kResourceTypePMap);
    // Null stands for both a failed load and a missing entry; the message below tests poop again
    // to tell the two apart.
    int const* const maxDrops = poop ? poop->getPropertyPointerConst<int>(kMaxDropsToken) : nullptr;
    if (maxDrops == nullptr)
    {
        ZKString text;
        text.printf("AI: \"%s\" %s; animals leave no droppings", kPoopFile,
                    poop ? "has no \"MaxDrops\"" : "does not load");
        mServices.errors.report(text.c_str());
    }
    // Zero and negative values both end as 0: a "MaxDrops" of 12 gives 12, while -3 gives 0.
    mMaxDrops = maxDrops != nullptr && *maxDrops > 0 ? *maxDrops : 0;
    mPoop->setTotalInstanceCap(mMaxDrops);
    ZKURefCountedPtr<IZKPropertyVector> const kinds =
        poop ? poop->getPropertyVector(kPropertyVectorValueToken, nullptr) : nullptr;
    for (unsigned long i = 0; kinds && i < kinds->size(); ++i)
    {
        ZKPropertyValue const* const element = (*kinds)[i];
        ZKStringToken const* const kind = element != nullptr ? element->tryGet<ZKStringToken>() : nullptr;
        if (kind != nullptr)
        {
            // Each kind gets the whole total as its own cap, not a share of it: with 12 and three
            // kinds, each is capped at 12. Elements that are not string tokens are skipped.
            mPoop->setInstanceCap(*kind, ZKIdentifier(), 0, mMaxDrops);
        }
    }
}

// Callers must handle null. An entity that is already gone returns null without a report; the
// other failures are reported first.
IZKUpdateable* JVRPerceptionControllerFactory::createController(Args const& args)
{
    IZKEntity* const animal = args.entity.operator->();
    if (animal == nullptr)
    {
        return nullptr;
    }
    auto const* const behaviour =
        animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
    auto const* const headlook =
        animal->getCheckedPointer<ZKURefCountedPtr<IZKHeadlookInfo>>(kHeadlookInfoToken);
    auto const* const movement =
        animal->getCheckedPointer<ZKURefCountedPtr<IZKMovementInfo>>(kMovementInfoToken);
    char const* missing = nullptr;
    // The three tests keep the first name found, so an animal lacking both "HeadlookInfo" and
    // "MovementInfo" is reported for "HeadlookInfo" alone. Each test covers an absent property and
    // a present but null pointer.
    missing = behaviour == nullptr || !*behaviour ? "\"BehaviorComponent\"" : missing;
    missing = missing == nullptr && (headlook == nullptr || !*headlook) ? "\"HeadlookInfo\"" : missing;
    missing = missing == nullptr && (movement == nullptr || !*movement) ? "\"MovementInfo\"" : missing;
    if (missing != nullptr || mServices.settings.getSetting() == nullptr)
    {
        ZKString text;
        text.printf("AI %s: no perception without %s", animal->getName().getStr().c_str(),
                    missing != nullptr ? missing : "a current setting");
        mServices.errors.report(text.c_str());
        return nullptr;
    }
    // The checks above are what make these dereferences valid. The attention model comes first
    // because the controller's constructor takes it.
    auto* const attention = new (JVRAllocBuckets::kAI) JVRAttentionModel(
        args.bus, args.entity, mServices.time, args.perception, *behaviour, *headlook, args.variableTable,
        mServices.interactions, mServices.performancePoints, mServices.reports);
    JVRPerceptionController::Services const services{
        args.bus,         mServices.time,       mServices.settings,          mServices.resources,
        mRecords,         mServices.navigation, mServices.performancePoints, *mPoop,
        mServices.errors, mServices.reports,         mServices.attachments};
    return new (JVRAllocBuckets::kControllers)
        JVRPerceptionController(services, mServices.guids.generateID(), args.entity, args.perception,
                                *movement, behaviour->get(), args.variableTable, attention);
}
