#pragma once
#include "logic/IZKComparer.h"
#include "resource/IZKPhoto.h"

// Photos by label, unit by unit (so capitals first); a label before every longer one it begins.
class ZKAlphabeticPhotoComparer : public IZKComparer<IZKPhoto>
{
public:
    bool compare(IZKPhoto const& a, IZKPhoto const& b) const override;
};
