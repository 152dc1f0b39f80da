/*
 * Looks the graph up anew at each call and sends through a temporary action, so nothing is kept
 * between events.
 */
#include "logic/rules/ZKSendHavokEventEntityAdapter.h"

#include "entity/IZKEntity.h"
#include "logic/rules/ZKSendHavokEventAction.h"
#include "property/keys/ZKPropKeys.h"

void ZKSendHavokEventEntityAdapter::sendEvent(ZKStringToken const& name)
{
    auto const* const graph =
        mEntity.getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
    if (graph != nullptr && *graph)
    {
        ZKSendHavokEventAction(*graph, name).execute();
    }
}
