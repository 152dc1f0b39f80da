#pragma once
#include "input/ZKInteractionType.h"

class IZKTouch;

// A gesture and the interaction it sends when it happens; whoever holds the list owns the touch.
struct ZKWorldTouch
{
    IZKTouch* touch = nullptr;
    ZKInteractionType interaction;
};
