/*
 * Keeps the graph found at construction but looks up the record at each execute(), so the event
 * raised is the one in the slot at that moment.
 */
#include "logic/rules/ZKPerceptionInfoSendPerformanceEventAction.h"

#include "entity/ZKPerceptionInfo.h"
#include "logic/rules/ZKBehaviorGraphAction.h"

ZKPerceptionInfoSendPerformanceEventAction::ZKPerceptionInfoSendPerformanceEventAction(
    ZKURefCountedConstPtr<IZKPropertyMap> description)
    : mSlot(std::move(description)), mGraph(ZKBehaviorGraphAction::readGraph(mSlot.getDescription()))
{
}

void ZKPerceptionInfoSendPerformanceEventAction::execute()
{
    ZKPerceptionInfo const* const record = mSlot.get();
    // The null test has to stay first, as the event is read through record.
    if (record != nullptr && mGraph && !record->behaviorEvent.empty())
    {
        mGraph->addEvent(record->behaviorEvent);
    }
}
