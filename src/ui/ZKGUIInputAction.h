#pragma once
#include "core/string/ZKString.h"

// A movie action bound to a GUI button: fired on press (onKeyDown) or on release of button keyId.
struct ZKGUIInputAction
{
    int keyId = -1;
    ZKString action;
    bool onKeyDown = true;
};
