#pragma once
#include "flashkit/GRefCountBase.h"

// A state object the host installs on the loader, a movie definition or a view.
class GFxState : public GRefCountBase
{
public:
    enum StateType
    {
        State_None = 0,
        State_RenderConfig = 1,
        State_FileOpener = 2,
        State_Translator = 3,
        State_Log = 4,
        State_ImageLoader = 5,
        State_URLBuilder = 6,
        State_UserEventHandler = 7,
        State_ExternalInterface = 8,
        State_ImageCreator = 9,
        State_FontMap = 10,
        State_FontLib = 11,
        State_Count = 12
    };

    explicit GFxState(StateType type) : mStateType(type) {}
    StateType GetStateType() const { return mStateType; }

private:
    StateType mStateType;
};
