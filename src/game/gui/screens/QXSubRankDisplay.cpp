/*
 * Takes the bar's fill directly from the view's star progress and keeps no state.
 */
#include "game/gui/screens/QXSubRankDisplay.h"

#include "game/setting/economy/IQXRankView.h"
#include "logic/progress/ZKATieredValue.h"
#include "property/value/IZKPropertyVector.h"

float QXSubRankDisplay::getPercentComplete(IQXRankView const& view) const
{
    return view.getToStars().getPercentageComplete();
}
