/*
 * Splits a console line once, at construction, and collects its named arguments from the tokens,
 * so later lookups need only the map.
 */
#include "core/console/ZKUCommand.h"

namespace
{
bool isArgumentName(ZKUnicodeString const& token)
{
    return !token.empty() && token.c_str()[0] == u'-';
}
} // namespace

ZKUCommand::ZKUCommand(ZKUnicodeString const& line)
    : mLine(line), mTokens(ZKUnicodeStringTokenizer().tokenize(line, u' ', false))
{
    parseArguments();
}

bool ZKUCommand::getArg(ZKUnicodeString const& name, ZKUnicodeString& value) const
{
    auto const found = mArguments.find(name);
    if (found == mArguments.end())
    {
        return false;
    }
    value = found->value;
    return true;
}

void ZKUCommand::parseArguments()
{
    // Starts past the command name; a token taken as a value comes round again and is skipped
    // because it lacks the dash.
    for (std::size_t i = 1; i < mTokens.size(); ++i)
    {
        ZKUnicodeString const& token = mTokens[i];
        if (!isArgumentName(token))
        {
            continue;
        }
        ZKUnicodeString name;
        token.substr(name, 1, token.length() - 1);
        // A value cannot begin with a dash: "-x -5" gives x "" and makes 5 another name.
        bool const hasValue = i + 1 < mTokens.size() && !isArgumentName(mTokens[i + 1]);
        mArguments.insert(name, hasValue ? mTokens[i + 1] : ZKUnicodeString::kEmpty, true);
    }
}
