#pragma once
#include "core/string/ZKString.h"

// A render mode's lower-case name and its handle.
struct ZKRNameToModeEntry
{
    ZKString name;
    unsigned int handle = 0;
};
