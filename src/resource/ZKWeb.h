#pragma once
#include "core/string/ZKString.h"

// The host of the form-post endpoint that automated test and performance reports go to.
class ZKWeb
{
public:
    // Empty until a tool sets it; nothing on the console sends to it.
    static inline ZKString sHost;
};
