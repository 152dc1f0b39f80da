#pragma once
#include "flashkit/GFxState.h"

class GFxMovieView;
class GFxValue;

// Receives a movie's calls to the game; an answer goes back through the view's
// SetExternalInterfaceRetVal before Callback returns.
class GFxExternalInterface : public GFxState
{
public:
    GFxExternalInterface() : GFxState(State_ExternalInterface) {}
    virtual void Callback(GFxMovieView* movie, char const* methodName, GFxValue const* args,
                          unsigned argCount) = 0;
};
