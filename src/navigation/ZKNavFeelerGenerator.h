#pragma once
#include "navigation/ZKNavTypes.h"

class ZKNavShape;
class ZKNavigationRep;
class ZKULineSegment;
class ZKUTransform;
struct ZKNavFeeler;

// Makes the feelers of a ledge for the graph it serves: from the middle of an edge, square to it,
// a hook reaching past it from which the feeler looks down.
class ZKNavFeelerGenerator
{
public:
    static constexpr float kMinEdgeSqr = 0.25f;
    static constexpr float kHookReach = 0.70710677f;

    explicit ZKNavFeelerGenerator(ZKNavigationRep const& rep) : mRep(rep) {}

    // Fills feeler from the edge (transformed; moved by the transform's translation when asked) and
    // shapes with the graph's shapes holding its position; null, both left alone, for an edge
    // shorter than 0.5.
    ZKNavFeeler* constructNavFeeler(ZKULineSegment const& segment, float distance,
                                    ZKUTransform const& transform, bool applyTranslation, ZKNavFeeler& feeler,
                                    ZKNavList<ZKNavShape*>& shapes) const;
    // A new default feeler; null when memory runs out.
    ZKNavFeeler* createFeeler() const;

private:
    ZKNavigationRep const& mRep;
};
