/*
 * Turns console lines into commands and compares their tokens, command name and named arguments
 * with a table. The loop builds one command per row and makes the three comparisons on it. A
 * separate test covers lookups that find nothing.
 */
#include "core/console/ZKUCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using Args = std::vector<std::pair<std::u16string, std::u16string>>;

std::vector<std::u16string> tokensOf(ZKUCommand const& command)
{
    std::vector<std::u16string> tokens;
    for (ZKUnicodeString const& token : command.getTokenizedCommand())
    {
        tokens.emplace_back(token.c_str());
    }
    return tokens;
}

TEST(ZKUCommandTest, SplitsAtBlanksAndNamesArguments)
{
    struct Case
    {
        char16_t const* line;
        std::vector<std::u16string> tokens;
        Args args;
    };
    // A token with a leading dash after the first one names an argument; its value is the next
    // token, or empty if that is missing or has a dash too. Each blank splits, so two in a row
    // give an empty token, and quotes do not group: "x y" becomes two tokens and b gets the first.
    // A repeated name keeps its last value, here 2.
    Case const cases[] = {
        {u"opengui -n Main", {u"opengui", u"-n", u"Main"}, {{u"n", u"Main"}}},
        {u"opengui -n", {u"opengui", u"-n"}, {{u"n", u""}}},
        {u"opengui -n -x", {u"opengui", u"-n", u"-x"}, {{u"n", u""}, {u"x", u""}}},
        {u"cmd -a 1 -a 2", {u"cmd", u"-a", u"1", u"-a", u"2"}, {{u"a", u"2"}}},
        {u"cmd  -b \"x y\"", {u"cmd", u"", u"-b", u"\"x", u"y\""}, {{u"b", u"\"x"}}},
        {u"cmd loose -c  tail", {u"cmd", u"loose", u"-c", u"", u"tail"}, {{u"c", u""}}},
        {u"-a b", {u"-a", u"b"}, {}},
        {u"", {u""}, {}},
    };
    for (Case const& c : cases)
    {
        ZKUCommand const command{ZKUnicodeString(c.line)};
        std::u16string const line = c.line;
        EXPECT_EQ(tokensOf(command), c.tokens) << std::string(line.begin(), line.end());
        EXPECT_EQ(std::u16string(command.getCommandID().c_str()), c.tokens.front());
        for (auto const& [name, expected] : c.args)
        {
            // Starting from "unset" proves that an empty value is really written.
            ZKUnicodeString value(u"unset");
            EXPECT_TRUE(command.getArg(name.c_str(), value)) << std::string(line.begin(), line.end());
            EXPECT_EQ(std::u16string(value.c_str()), expected) << std::string(line.begin(), line.end());
        }
    }
}

TEST(ZKUCommandTest, AMissingArgumentLeavesTheValueAlone)
{
    ZKUCommand const command{ZKUnicodeString(u"cmd -a 1 b")};
    ZKUnicodeString value(u"kept");
    EXPECT_FALSE(command.getArg(u"b", value));
    EXPECT_FALSE(command.getArg(u"cmd", value));
    EXPECT_EQ(value, u"kept");
}
} // namespace
