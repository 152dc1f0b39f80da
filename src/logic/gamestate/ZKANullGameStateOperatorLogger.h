/*
 * Implements the logger interface with empty bodies, so that operators and components can report
 * each step without asking whether logging is wanted. An operator sets its id once, then brackets
 * each run with header and footer and ends with a dump; components append their messages in
 * between. Nothing is stored, so there is no state to reset between messages.
 */
#pragma once
#include "logic/gamestate/IZKAGameStateOperatorLogger.h"

// The logger of every operator: it writes nothing.
class ZKANullGameStateOperatorLogger final : public IZKAGameStateOperatorLogger
{
public:
    // Receives the message's type id just before the component runs.
    void appendMessageHeader(unsigned int) override {}
    void appendMessageFooter() override {}
    void appendAddToListMessage(ZKPropertyKey const&, ZKPropertyKey const&) override {}
    void appendCheckListMessage(ZKPropertyKey const&, ZKPropertyKey const&) override {}
    void appendClearListMessage(ZKPropertyKey const&) override {}
    void appendSelectMapMessage(ZKPropertyKey const&) override {}
    void appendSelectDataSourceMessage(ZKDataSourceType) override {}
    void appendAddToValueMessage(int, ZKPropertyKey const&, int, int) override {}
    void appendAddToValueMessage(float, ZKPropertyKey const&, float, float) override {}
    void appendAddToValueMessage(unsigned int, ZKPropertyKey const&, unsigned int, unsigned int) override {}
    void appendCompareDataMessage(bool, ZKPropertyKey const&) override {}
    void appendCompareValueMessage(ZKPropertyKey const&, int, int) override {}
    void appendCompareValueMessage(ZKPropertyKey const&, float, float) override {}
    void appendCompareValueMessage(ZKPropertyKey const&, unsigned int, unsigned int) override {}
    void appendSetValueMessage(ZKPropertyKey const&, int) override {}
    void appendSetValueMessage(ZKPropertyKey const&, float) override {}
    void appendSetValueMessage(ZKPropertyKey const&, unsigned int) override {}
    void appendDivideValueMessage(int, ZKPropertyKey const&, int, ZKPropertyKey const&, int,
                                  ZKPropertyKey const&) override
    {
    }
    void appendDivideValueMessage(float, ZKPropertyKey const&, float, ZKPropertyKey const&, float,
                                  ZKPropertyKey const&) override
    {
    }
    // The multiply component's T selects the overload: coefficient, multiplicand and result, each
    // followed by its key. Int and float match exactly. Another T would need its own overload;
    // unsigned int, for example, converts equally well to int and to float, so the call would be
    // ambiguous.
    void appendMultiplyValueMessage(int, ZKPropertyKey const&, int, ZKPropertyKey const&, int,
                                    ZKPropertyKey const&) override
    {
    }
    void appendMultiplyValueMessage(float, ZKPropertyKey const&, float, ZKPropertyKey const&, float,
                                    ZKPropertyKey const&) override
    {
    }
    void dumpToLog() override {}
    // Called from the operator's constructor, before any message is handled.
    void setOperatorId(ZKIdentifier const&) override {}
};
