#pragma once

// How many photos the player may keep and the version of the photographs file.
struct QXPhotoParams
{
    int maxExhibitPhotos = 10;
    int maxGalleryPhotos = 44;
    int saveFileVersion = 1;
};
