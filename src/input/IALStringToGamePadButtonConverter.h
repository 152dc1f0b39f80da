#pragma once
#include "core/string/StringToEnumConverter.h"

// Button names of data files ("Wii_A", "LeftMouse", "F1", ...) and their IALButton codes. A name
// outside the table is the key of its first character ("Q" is 81); the empty name is 0.
class IALStringToGamePadButtonConverter : public StringToEnumConverter
{
public:
    IALStringToGamePadButtonConverter();

protected:
    unsigned int convertStringNotInMap(ZKStringToken const& name) const override;
};
