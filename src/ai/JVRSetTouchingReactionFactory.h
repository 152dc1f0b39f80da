#pragma once
#include "logic/rules/IZKActionFactory.h"

// Builds "SetTouchingReaction" from "EnableTouchReactions" (default False) and the event names
// "EventPrefixStartTouch", "EventPrefixStopTouch" and "FirstTimeEvent" (default empty), over the
// description's animal's "TouchReactionInfo".
class JVRSetTouchingReactionFactory final : public IZKActionFactory
{
public:
    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;
};
