#pragma once
#include "core/platform/PAL.h"

// The input event listener of automated runs: every event is dropped, so no player sees input.
class ZKAInputStateFillerNull : public NullInputEventListener
{
};
