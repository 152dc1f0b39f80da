#pragma once
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"

// One thing a thought bubble can show: its icon, the entity description it stands for (foods and
// toys), the tool it asks for (tools and sleep) and the unlockable that must be unlocked first.
struct JVRThoughtBubbleItem
{
    ZKStringToken icon;
    ZKStringToken itemTemplate;
    ZKIdentifier toolId;
    ZKIdentifier unlockableId;
};
