#pragma once
#include "logic/IZKComparer.h"
#include "resource/IZKPhoto.h"

// Newest photo first: ids only grow.
class ZKRecentPhotoComparer : public IZKComparer<IZKPhoto>
{
public:
    bool compare(IZKPhoto const& a, IZKPhoto const& b) const override { return a.getId() > b.getId(); }
};
