#pragma once
#include "core/console/ZKUWideStringKey.h"
#include "core/string/ZKUnicodeString.h"
#include "core/string/ZKUnicodeStringTokenizer.h"
#include "property/value/ZKUMapImpl.h"

// One console line: tokens split at blanks (empty ones kept, no quoting), token 0 the command
// name, and named arguments. "-name value" gives name the value; "-name" followed by another
// "-..." token or by nothing gives it "". A repeated name keeps its last value.
class ZKUCommand
{
public:
    using Tokens = ZKUnicodeStringTokenizer::Tokens;

    explicit ZKUCommand(ZKUnicodeString const& line);

    ZKUnicodeString const& getCommandID() const { return mTokens.front(); }
    Tokens const& getTokenizedCommand() const { return mTokens; }
    // Copies the argument's value into value; false, leaving value alone, when it was not given.
    bool getArg(ZKUnicodeString const& name, ZKUnicodeString& value) const;

private:
    static constexpr eAllocBucket kAllocBucketArguments = kAllocBucketConsoleArgs;

    void parseArguments();

    ZKUnicodeString mLine;
    // Never empty: a blank line is one empty token.
    Tokens mTokens;
    ZKUMapImpl<ZKUWideStringKey, ZKUnicodeString, kAllocBucketArguments> mArguments;
};
