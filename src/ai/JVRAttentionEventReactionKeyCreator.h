#pragma once
#include "core/string/ZKIdentifier.h"
#include "logic/rules/IZKActionMapKeyCreator.h"

// The key of a reaction is its "ControllerName"; a reaction without one is left out.
class JVRAttentionEventReactionKeyCreator final : public IZKActionMapKeyCreator<ZKIdentifier>
{
public:
    bool createKey(IZKPropertyMap const& element, ZKIdentifier& out) override;
};
