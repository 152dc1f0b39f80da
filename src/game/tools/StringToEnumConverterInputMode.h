#pragma once
#include "core/string/StringToEnumConverter.h"

// The names of the input modes in data files ("ZKIM_THROW" is 10). A name outside the table is 0
// ("ZKIM_MODAL"); the modes without a name convert to the empty token.
class StringToEnumConverterInputMode : public StringToEnumConverter
{
public:
    StringToEnumConverterInputMode();
};
