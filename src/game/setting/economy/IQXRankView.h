#pragma once

class ZKARank;
class ZKATieredValue;

// An exhibit's rank, stars and hearts as the screens show them.
class IQXRankView
{
public:
    virtual ~IQXRankView() = default;
    // Null only for an exhibit whose rank list is empty.
    virtual ZKARank const* getFirstRank() const = 0;
    virtual ZKARank const* getRank() const = 0;
    // Stars collected towards the next rank.
    virtual ZKATieredValue const& getStarsToRank() const = 0;
    // Hearts collected towards the next star.
    virtual ZKATieredValue const& getToStars() const = 0;
    // Every star ever earned in the exhibit.
    virtual unsigned int getStarCount() const = 0;
    virtual unsigned long getRankCount() const = 0;
};
