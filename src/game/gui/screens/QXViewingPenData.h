#pragma once
#include "core/string/ZKStringToken.h"

// The exhibit instance the hubs are showing: the exhibit hub records it, the gallery and the tutorial
// hub read it to return the player to the same exhibit. Empty until an exhibit hub opened.
class QXViewingPenData
{
public:
    ZKStringToken const& getExhibitInstance() const { return mExhibit; }
    void setExhibitInstance(ZKStringToken const& exhibit) { mExhibit = exhibit; }

private:
    ZKStringToken mExhibit;
};
