#pragma once

class IZKErrorHandler;
class IZKPropertyMap;
class ZKPropertyKey;

// Counts read back from an economy save, which is outside input: a save in flash storage can be
// damaged or edited. A negative or non-finite number stored where a count belongs reads as 0
// rather than as a huge unsigned value, and so, with a report, does a count beyond kLargestCount.
class QXSavedCount
{
public:
    // The largest count a game can reach. The counts saved are rank indices, stars and hearts of one
    // exhibit. Hearts towards a star stop at the exhibit's cap of 99999; stars (in all and towards
    // the next rank) need at least one heart each, and a million hearts is eleven days of unbroken
    // care in one exhibit at a heart a second, where the ranks ask for 5 to 30 hearts a star. A
    // larger count can only come from damage, and a heart count that large would be walked down one
    // star at a time by the next heart.
    static constexpr unsigned int kLargestCount = 1000000;

    static unsigned int read(IZKPropertyMap const& map, ZKPropertyKey const& key, IZKErrorHandler& errors);
};
