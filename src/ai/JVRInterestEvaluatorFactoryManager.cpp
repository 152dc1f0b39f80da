/*
 * Maps each evaluator kind to the factory that makes it. The constructor registers a factory for
 * every kind in the enumeration, and addFactory() can replace or remove one later. create() looks
 * up the kind and delegates to its factory; the result belongs to the caller, who gives it back
 * through destroy(). The map holds raw pointers, so the manager itself must delete the factories.
 */
#include "ai/JVRInterestEvaluatorFactoryManager.h"

#include "ai/JVRActivePerformancePointEvaluator.h"
#include "ai/JVRAmbientEvaluator.h"
#include "ai/JVRAnimalEvaluator.h"
#include "ai/JVRDistanceEvaluator.h"
#include "ai/JVRDrinkLocationEvaluator.h"
#include "ai/JVRFleeLocationEvaluator.h"
#include "ai/JVRGrazeLocationEvaluator.h"
#include "ai/JVRHideLocationEvaluatorFactory.h"
#include "ai/JVRIncomingObjectEvaluator.h"
#include "ai/JVRInterestEvaluatorFactory.h"
#include "ai/JVRInterestEvaluatorInteractionFactory.h"
#include "ai/JVRNeedSatisfierEvaluator.h"
#include "ai/JVRPacePointEvaluator.h"
#include "ai/JVRPerformancePointEvaluator.h"
#include "ai/JVRReachableLocationEvaluator.h"
#include "ai/JVRReachableLocationNoOtherInteractionEvaluator.h"
#include "ai/JVRSleepLocationEvaluator.h"
#include "ai/JVRSocialEvaluator.h"
#include "ai/JVRSolicitPlayEvaluator.h"
#include "ai/JVRTapTargetEvaluator.h"
#include "ai/JVRWorldTouchEvaluator.h"

JVRInterestEvaluatorFactoryManager::JVRInterestEvaluatorFactoryManager(IZKInteractionManager& interactions,
                                                                       IZKUTimekeeper const& time,
                                                                       IZKPropertyMap const&)
    : mInteractions(interactions), mTime(time)
{
    // Must run after the initialiser list, because some factories are handed mInteractions and
    // mTime. Both objects must outlive the factories and the evaluators that use them.
    registerFactories();
}

JVRInterestEvaluatorFactoryManager::~JVRInterestEvaluatorFactoryManager()
{
    // Only factories are freed here. Evaluators are not tracked, so whoever holds one must destroy
    // it while the manager still exists.
    for (auto const& [kind, factory] : mFactories)
    {
        delete factory;
    }
}

void JVRInterestEvaluatorFactoryManager::registerFactories()
{
    // The factories live in the general bucket, like the map's nodes, while the template factory
    // places its evaluators in the AI bucket.
    constexpr eAllocBucket bucket = kAllocBucketGeneral;
    // Evaluators in this first group are default-constructed and need no game services. Each call
    // uses a different kind, so the order of registration does not matter.
    addFactory(JVRInterestEvaluatorFactoryTypes::kAmbient,
               new (bucket) JVRInterestEvaluatorFactory<JVRAmbientEvaluator>());
    addFactory(JVRInterestEvaluatorFactoryTypes::kDistance,
               new (bucket) JVRInterestEvaluatorFactory<JVRDistanceEvaluator>());
    addFactory(JVRInterestEvaluatorFactoryTypes::kWorldTouch,
               new (bucket) JVRInterestEvaluatorFactory<JVRWorldTouchEvaluator>());
    addFactory(JVRInterestEvaluatorFactoryTypes::kSolicitPlay,
               new (bucket) JVRInterestEvaluatorFactory<JVRSolicitPlayEvaluator>());
    addFactory(JVRInterestEvaluatorFactoryTypes::kSocial,
               new (bucket) JVRInterestEvaluatorFactory<JVRSocialEvaluator>());
    addFactory(JVRInterestEvaluatorFactoryTypes::kFleeLocation,
               new (bucket) JVRInterestEvaluatorFactory<JVRFleeLocationEvaluator>());
    addFactory(JVRInterestEvaluatorFactoryTypes::kIncomingObject,
               new (bucket) JVRInterestEvaluatorFactory<JVRIncomingObjectEvaluator>());
    addFactory(JVRInterestEvaluatorFactoryTypes::kGrazeLocation,
               new (bucket) JVRInterestEvaluatorFactory<JVRGrazeLocationEvaluator>());
    addFactory(JVRInterestEvaluatorFactoryTypes::kReachableLocation,
               new (bucket) JVRInterestEvaluatorFactory<JVRReachableLocationEvaluator>());
    addFactory(JVRInterestEvaluatorFactoryTypes::kDrinkLocation,
               new (bucket) JVRInterestEvaluatorFactory<JVRDrinkLocationEvaluator>());
    addFactory(JVRInterestEvaluatorFactoryTypes::kPacePoint,
               new (bucket) JVRInterestEvaluatorFactory<JVRPacePointEvaluator>());
    addFactory(JVRInterestEvaluatorFactoryTypes::kAnimal,
               new (bucket) JVRInterestEvaluatorFactory<JVRAnimalEvaluator>());
    // From here on the factories also receive the interaction manager. A new kind whose evaluator
    // has no default constructor cannot use the plain template above.
    addFactory(JVRInterestEvaluatorFactoryTypes::kActivePerformancePoint,
               new (bucket)
                   JVRInterestEvaluatorInteractionFactory<JVRActivePerformancePointEvaluator>(mInteractions));
    addFactory(JVRInterestEvaluatorFactoryTypes::kPerformancePoint,
               new (bucket)
                   JVRInterestEvaluatorInteractionFactory<JVRPerformancePointEvaluator>(mInteractions));
    addFactory(JVRInterestEvaluatorFactoryTypes::kTapTarget,
               new (bucket) JVRInterestEvaluatorInteractionFactory<JVRTapTargetEvaluator>(mInteractions));
    addFactory(JVRInterestEvaluatorFactoryTypes::kReachableLocationNoOtherInteraction,
               new (bucket)
                   JVRInterestEvaluatorInteractionFactory<JVRReachableLocationNoOtherInteractionEvaluator>(
                       mInteractions));
    addFactory(JVRInterestEvaluatorFactoryTypes::kSleepLocation,
               new (bucket) JVRInterestEvaluatorInteractionFactory<JVRSleepLocationEvaluator>(mInteractions));
    addFactory(JVRInterestEvaluatorFactoryTypes::kNeedSatisfier,
               new (bucket) JVRInterestEvaluatorInteractionFactory<JVRNeedSatisfierEvaluator>(mInteractions));
    // Hide locations also need the clock, to time how long an occupied point stays refused, so
    // they have a factory class of their own.
    addFactory(JVRInterestEvaluatorFactoryTypes::kHideLocation,
               new (bucket) JVRHideLocationEvaluatorFactory(mInteractions, mTime));
}

// Takes ownership of the factory, which must come from new because it is later deleted here or in
// the destructor.
void JVRInterestEvaluatorFactoryManager::addFactory(Kind kind, IJVRInterestEvaluatorFactory* factory)
{
    auto const found = mFactories.find(kind);
    if (found != mFactories.end())
    {
        delete found->second;
        // The old entry has to go before the insertion below: emplace() leaves an existing key
        // untouched, so the map would keep the deleted factory and the new one would leak.
        mFactories.erase(found);
    }
    // Null is never stored, so create() can call any factory it finds without a further check. For
    // example, addFactory(kSocial, nullptr) makes create(kSocial) return null.
    if (factory != nullptr)
    {
        mFactories.emplace(kind, factory);
    }
}

IJVRInterestEvaluator* JVRInterestEvaluatorFactoryManager::create(Kind kind) const
{
    auto const found = mFactories.find(kind);
    return found == mFactories.end() ? nullptr : found->second->create();
}

void JVRInterestEvaluatorFactoryManager::destroy(IJVRInterestEvaluator* evaluator) const
{
    // Null is accepted, as delete ignores it; the evaluator container relies on this for its empty
    // slots.
    delete evaluator;
}
