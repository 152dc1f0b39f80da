#pragma once
#include "flashkit/GFxState.h"

class GFxMovieView;

// Told of a movie's user events (the kit raises none of its own in these movies).
class GFxUserEventHandler : public GFxState
{
public:
    GFxUserEventHandler() : GFxState(State_UserEventHandler) {}
    virtual void HandleEvent(GFxMovieView* movie, int event) = 0;
};
