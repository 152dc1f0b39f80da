#pragma once
#include "flashkit/GFxUserEventHandler.h"

// Installed on every movie so that its user events go nowhere.
class ZKGFxEmptyUserEventHandler : public GFxUserEventHandler
{
public:
    void HandleEvent(GFxMovieView*, int) override {}
};
