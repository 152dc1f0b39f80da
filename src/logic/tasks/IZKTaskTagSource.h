#pragma once
#include "core/string/ZKIdentifier.h"

// The tag a list of tasks is drawn by at the moment, such as the category chosen on a screen.
class IZKTaskTagSource
{
public:
    virtual ~IZKTaskTagSource() = default;
    virtual ZKIdentifier getTag() const = 0;
};
