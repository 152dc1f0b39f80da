#pragma once
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"

// What the screens show of a task.
struct ZKGameTaskUIData
{
    ZKStringToken titleLocID;
    ZKStringToken descriptionLocID;
    unsigned int starsTotal = 0;
    unsigned int tokenAward = 0;
    ZKString iconName;
};
