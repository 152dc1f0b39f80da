/*
 * Threads one map through the children in order; after a null the later children do not run, but
 * changes already made by earlier ones remain.
 */
#include "logic/gamestate/ZKACompoundOperatorComponent.h"

ZKURefCountedConstPtr<IZKPropertyMap>
ZKACompoundOperatorComponent::operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                      IZKGameStateTracker& tracker)
{
    ZKURefCountedConstPtr<IZKPropertyMap> current = map;
    for (IZKGameStateOperatorComponent* child : mChildren)
    {
        current = child->operate(current, tracker);
        if (!current)
        {
            break;
        }
    }
    return current;
}
