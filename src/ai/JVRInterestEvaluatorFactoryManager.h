#pragma once
#include "core/memory/ZKAllocator.h"

#include <map>

class IJVRInterestEvaluator;
class IJVRInterestEvaluatorFactory;
class IZKInteractionManager;
class IZKPropertyMap;
class IZKUTimekeeper;

// The kinds of interest evaluator.
namespace JVRInterestEvaluatorFactoryTypes
{
enum eFactoryTypes : int
{
    kDistance = 0,
    kWorldTouch = 1,
    kSolicitPlay = 2,
    kSocial = 3,
    kAmbient = 4,
    kAnimal = 5,
    kFleeLocation = 6,
    kIncomingObject = 7,
    kHideLocation = 8,
    kReachableLocation = 9,
    kReachableLocationNoOtherInteraction = 10,
    kGrazeLocation = 11,
    kDrinkLocation = 12,
    kSleepLocation = 13,
    kPacePoint = 14,
    kPerformancePoint = 15,
    kTapTarget = 16,
    kNeedSatisfier = 17,
    kActivePerformancePoint = 18,
};
}

// Makes and destroys interest evaluators by kind; owns one factory per kind.
class JVRInterestEvaluatorFactoryManager
{
public:
    using Kind = JVRInterestEvaluatorFactoryTypes::eFactoryTypes;

    // The variable table is not read.
    JVRInterestEvaluatorFactoryManager(IZKInteractionManager& interactions, IZKUTimekeeper const& time,
                                       IZKPropertyMap const& variableTable);
    virtual ~JVRInterestEvaluatorFactoryManager();
    JVRInterestEvaluatorFactoryManager(JVRInterestEvaluatorFactoryManager const&) = delete;
    JVRInterestEvaluatorFactoryManager& operator=(JVRInterestEvaluatorFactoryManager const&) = delete;

    // Replaces (and deletes) the kind's factory; a null factory leaves the kind without one.
    void addFactory(Kind kind, IJVRInterestEvaluatorFactory* factory);
    // Null for a kind without factory.
    IJVRInterestEvaluator* create(Kind kind) const;
    void destroy(IJVRInterestEvaluator* evaluator) const;

private:
    void registerFactories();

    std::map<Kind, IJVRInterestEvaluatorFactory*, std::less<Kind>,
             ZKAllocator<std::pair<Kind const, IJVRInterestEvaluatorFactory*>, kAllocBucketGeneral>>
        mFactories;
    IZKInteractionManager& mInteractions;
    IZKUTimekeeper const& mTime;
};
