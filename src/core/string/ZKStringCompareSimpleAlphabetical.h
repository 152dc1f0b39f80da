#pragma once
#include "core/string/IStringCompare.h"

// Unit order with A-Z and a-z taken as equal; a null text orders first.
class ZKStringCompareSimpleAlphabetical : public IStringCompare
{
public:
    int compare(char const* a, char const* b) override;
    int compare(char16_t const* a, char16_t const* b) override;
};
