#pragma once
#include "hkbase/hkBaseTypes.h"

// A named value; the value's class ("hkxSparselyAnimatedInt", "hkxAnimatedFloat", ...) tells
// its type.
struct hkxAttribute
{
    char const* m_name = nullptr;
    hkVariant m_value;
};
