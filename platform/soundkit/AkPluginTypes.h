#pragma once
// Plug-ins the game registers with the kit: sources, effects and motion devices.
#include "soundkit/AkTypes.h"

enum AkPluginType
{
    AkPluginTypeNone = 0,
    AkPluginTypeCodec = 1,
    AkPluginTypeSource = 2,
    AkPluginTypeEffect = 3,
    AkPluginTypeMotionDevice = 4,
    AkPluginTypeMotionSource = 5,
};

class IAkPlugin;
class IAkPluginParam;
using AkCreatePluginCallback = IAkPlugin* (*)();
using AkCreateParamCallback = IAkPluginParam* (*)();
