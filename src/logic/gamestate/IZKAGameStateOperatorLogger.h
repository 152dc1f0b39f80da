/*
 * Declares the hook through which operators and their components describe their work: a message
 * header and footer, one call per kind of step in between, and a dump to the log. Steps that
 * handle numbers are overloaded by payload type. Every member is pure virtual, so adding one
 * obliges each concrete logger to implement it.
 */
#pragma once
#include "property/keys/ZKDataSourceType.h"

class ZKIdentifier;
class ZKPropertyKey;

// A tracing hook: operators and their components report each step of handling a message.
class IZKAGameStateOperatorLogger
{
public:
    virtual ~IZKAGameStateOperatorLogger() = default;
    virtual void appendMessageHeader(unsigned int messageTypeId) = 0;
    virtual void appendMessageFooter() = 0;
    // In both list calls the list's key comes first; the two parameters have the same type, so
    // swapped arguments would still compile.
    virtual void appendAddToListMessage(ZKPropertyKey const& listKey, ZKPropertyKey const& propertyKey) = 0;
    virtual void appendCheckListMessage(ZKPropertyKey const& listKey, ZKPropertyKey const& propertyKey) = 0;
    virtual void appendClearListMessage(ZKPropertyKey const& listKey) = 0;
    virtual void appendSelectMapMessage(ZKPropertyKey const& propertyKey) = 0;
    virtual void appendSelectDataSourceMessage(ZKDataSourceType source) = 0;
    // Adding 5 to a variable that holds 10 is reported as increment 5, oldValue 10, newValue 15.
    virtual void appendAddToValueMessage(int increment, ZKPropertyKey const& key, int oldValue,
                                         int newValue) = 0;
    virtual void appendAddToValueMessage(float increment, ZKPropertyKey const& key, float oldValue,
                                         float newValue) = 0;
    virtual void appendAddToValueMessage(unsigned int increment, ZKPropertyKey const& key,
                                         unsigned int oldValue, unsigned int newValue) = 0;
    // Carries the outcome of the comparison, whereas the value comparisons below carry only the
    // two operands.
    virtual void appendCompareDataMessage(bool matched, ZKPropertyKey const& key) = 0;
    // The constant precedes the value it is compared with; both have one type, so the compiler
    // cannot catch a swap.
    virtual void appendCompareValueMessage(ZKPropertyKey const& key, int constant, int value) = 0;
    virtual void appendCompareValueMessage(ZKPropertyKey const& key, float constant, float value) = 0;
    virtual void appendCompareValueMessage(ZKPropertyKey const& key, unsigned int constant,
                                           unsigned int value) = 0;
    virtual void appendSetValueMessage(ZKPropertyKey const& key, int value) = 0;
    virtual void appendSetValueMessage(ZKPropertyKey const& key, float value) = 0;
    virtual void appendSetValueMessage(ZKPropertyKey const& key, unsigned int value) = 0;
    // The divisor comes before the dividend, each followed by its key: 20 / 4 is reported as
    // divisor 4, dividend 20, result 5.
    virtual void appendDivideValueMessage(int divisor, ZKPropertyKey const& divisorKey, int dividend,
                                          ZKPropertyKey const& dividendKey, int result,
                                          ZKPropertyKey const& resultKey) = 0;
    virtual void appendDivideValueMessage(float divisor, ZKPropertyKey const& divisorKey, float dividend,
                                          ZKPropertyKey const& dividendKey, float result,
                                          ZKPropertyKey const& resultKey) = 0;
    // Like division, this exists for int and float only; all-unsigned arguments would make the
    // call ambiguous, so they need a cast.
    virtual void appendMultiplyValueMessage(int coefficient, ZKPropertyKey const& coefficientKey,
                                            int multiplicand, ZKPropertyKey const& multiplicandKey,
                                            int result, ZKPropertyKey const& resultKey) = 0;
    virtual void appendMultiplyValueMessage(float coefficient, ZKPropertyKey const& coefficientKey,
                                            float multiplicand, ZKPropertyKey const& multiplicandKey,
                                            float result, ZKPropertyKey const& resultKey) = 0;
    virtual void dumpToLog() = 0;
    virtual void setOperatorId(ZKIdentifier const& id) = 0;
};
