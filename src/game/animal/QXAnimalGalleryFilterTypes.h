#pragma once

// The gallery's lists of animals: all unlocked ones (the player's own first), the star animals, and
// the player's own ones; each oldest first.
enum eAnimalGalleryFilterTypes
{
    kFilterUnlocked = 0,
    kFilterStar = 1,
    kFilterMine = 2,
    kFilterCount = 3
};
