#pragma once
#include "entity/IZKDescriptionChooser.h"

// Always the one description it was made for.
class QXExactItemChooser : public IZKDescriptionChooser
{
public:
    explicit QXExactItemChooser(ZKUResourceName const& description) : mDescription(description) {}

    ZKUResourceName chooseDescription(IZKEntity&) override { return mDescription; }

private:
    ZKUResourceName mDescription;
};
