#pragma once
#include "property/keys/ZKPropertyKey.h"

// Names that the game logic's actions, comparisons and updaters share.
class ZKPropertyConstant
{
public:
    static ZKStringToken const kZeroString;      // "zero"
    static ZKPropertyKey const kZeroPropertyKey; // "zero"
    static ZKPropertyKey const kOnePropertyKey;  // "one"
};
