#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "property/keys/ZKHighLevelBehaviors.h"
#include "property/keys/ZKNeedTypeEnum.h"
#include "property/keys/ePerceptionInfoTypes.h"

class IZKBehaviorComponent;
class JVRPerformancePointManager;
class ZKPerceptionInfo;
class ZKPerceptionInfoContainer;

// What the attention model hands every interest evaluator: the animal, the record being scored for
// which slot, and live pointers into the animal's variable table (the table keeps values in place).
struct EvaluatorInfo
{
    ZKEntityHandle entity;
    ZKURefCountedPtr<IZKBehaviorComponent> behaviour;
    ZKURefCountedPtr<ZKPerceptionInfoContainer> container;
    JVRPerformancePointManager const& performancePoints;
    ZKPerceptionInfo* object = nullptr;
    // The best record of the slot so far in this scoring; null before the first positive score.
    ZKPerceptionInfo* slotBest = nullptr;
    ZKPerceptionInfo* pointOfInterest = nullptr;
    ZKPerceptionInfo* slotOccupant = nullptr;
    ePerceptionInfoTypes slot = ePerceptionInfo_None;
    bool decayTimeFactor = false;
    ZKNeedTypeEnum::eNeedTypeEnum const* topNeed = nullptr;
    float const* distanceScale = nullptr;
    bool const* hasPartialRoute = nullptr;
    bool const* inWater = nullptr;
    ZKHighLevelBehaviors::eHighLevelBehaviors const* currentHighLevelBehavior = nullptr;
};
