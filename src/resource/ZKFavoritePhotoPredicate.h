#pragma once
#include "logic/IZKPredicate.h"
#include "resource/IZKPhoto.h"
#include "resource/IZKPhotoInfo.h"

// The photos the player marked as favourites.
class ZKFavoritePhotoPredicate : public IZKPredicate<IZKPhoto>
{
public:
    bool check(IZKPhoto const& photo) const override { return photo.getPhotoInfo().isFavorite(); }
};
