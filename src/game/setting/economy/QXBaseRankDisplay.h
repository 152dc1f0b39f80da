#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IQXRankView;
class IZKGUILayout;
class IZKPropertyVector;

// Turns an exhibit's rank into the six values a screen's rank widget takes, sent as one command:
// hearts the whole rank needs, hearts collected in it, the rank counted from 1, whether it is the
// last rank, a value the display leaves at 0, and the loc-id token of the rank's title.
class QXBaseRankDisplay
{
public:
    QXBaseRankDisplay();
    virtual ~QXBaseRankDisplay() = default;
    QXBaseRankDisplay(QXBaseRankDisplay const&) = delete;
    QXBaseRankDisplay& operator=(QXBaseRankDisplay const&) = delete;

    virtual void displayRank(IZKGUILayout& layout, IQXRankView const& view, char const* command);
    // needed: "HeartsPerStar" times "StarsToNextRank"; collected: the stars towards the rank in
    // hearts, plus the hearts towards the next star.
    virtual void getRange(IQXRankView const& view, unsigned int& needed, unsigned int& collected) const;
    virtual float getPercentComplete(IQXRankView const& view) const;

    // The values as last sent; null only when no memory could be had for them.
    ZKURefCountedPtr<IZKPropertyVector> const& getValues() const { return mValues; }

private:
    ZKURefCountedPtr<IZKPropertyVector> mValues;
};
