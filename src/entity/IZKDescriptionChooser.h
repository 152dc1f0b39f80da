#pragma once
#include "core/file/ZKUResourceName.h"

class IZKEntity;

// Decides which entity description a slot entity gets on one kind of request. The invalid, empty
// name means "nothing": the slot is to stay or become empty.
class IZKDescriptionChooser
{
public:
    virtual ~IZKDescriptionChooser() = default;
    virtual ZKUResourceName chooseDescription(IZKEntity& slot) = 0;
};
