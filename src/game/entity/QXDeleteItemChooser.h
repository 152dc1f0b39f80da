#pragma once
#include "entity/IZKDescriptionChooser.h"

// Empties a slot: nothing, with the slot's "Variation" back at the first candidate.
class QXDeleteItemChooser : public IZKDescriptionChooser
{
public:
    ZKUResourceName chooseDescription(IZKEntity& slot) override;
};
