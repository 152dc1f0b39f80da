#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/message/ZKUListener.h"

class IZKPropertyMap;
class JVRBehaviorStateMachine;
class ZKWorldToScreenCalculator;

// An animal's lines in the developer text, over its head while the head is on the screen: its
// active leaf state and high-level behaviour, its three needs, and its trust and energy.
class JVRAIDevText final : public ZKUListener
{
public:
    // states may be null (no state line).
    JVRAIDevText(IZKUMessageHandler& bus, ZKEntityHandle const& entity, IZKPropertyMap const& variableTable,
                 JVRBehaviorStateMachine const* states, ZKWorldToScreenCalculator const& screen);
    ~JVRAIDevText() override;
    JVRAIDevText(JVRAIDevText const&) = delete;
    JVRAIDevText& operator=(JVRAIDevText const&) = delete;

    void processMessage(ZKUMessage const& message) override;

private:
    ZKEntityHandle mEntity;
    IZKPropertyMap const& mVariableTable;
    JVRBehaviorStateMachine const* mpStates;
    ZKWorldToScreenCalculator const& mScreen;
};
