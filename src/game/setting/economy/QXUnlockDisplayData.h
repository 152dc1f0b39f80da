#pragma once
#include "core/string/ZKUnicodeString.h"

// What a screen shows of one locked thing: the text of the task that opens it, whether it is
// locked and new, and its price in tokens.
struct QXUnlockDisplayData
{
    ZKUnicodeString requirementText;
    bool locked = false;
    bool isNew = false;
    unsigned int cost = 0;
};
