#pragma once

// Answers how many of something the game allows.
class IQXCounter
{
public:
    enum CountType
    {
        kGalleryPhotos = 0,
        kExhibitPhotos = 1,
    };

    virtual ~IQXCounter() = default;
    // 0 for a type the counter does not know.
    virtual int getCount(CountType type) const = 0;
};
