#pragma once
#include "core/string/StringToEnumConverter.h"

// The graphics library's enumerator names, as effect files write them ("GX_BL_SRCALPHA"), and
// their values. Names match exactly; an unknown one gives 0.
class RALStringToEnumConverterWii : public StringToEnumConverter
{
public:
    RALStringToEnumConverterWii();
};
