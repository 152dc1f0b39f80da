/*
 * Checks that the registry answers "help" itself, hands other lines to the handler registered
 * under their first word, and keeps one handler per name. EchoHandler replies with a fixed text,
 * so the reply tells which handler ran. run() builds the command from a line, checks the handled
 * result and returns the reply.
 */
#include "core/console/ZKUCommandRegistry.h"
#include "core/console/ZKUCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct EchoHandler : IZKUCommandHandler
{
    // The pointer is kept, not a copy, so the text must outlive the handler; the tests pass
    // literals.
    explicit EchoHandler(char16_t const* text) : text(text) {}
    void handleCommand(ZKUCommand const&, ZKUnicodeString& reply) override { reply = text; }
    char16_t const* text;
};

// The reply starts empty, so an unhandled line that returns u"" shows that nothing was written.
std::u16string run(ZKUCommandRegistry const& registry, char16_t const* line, bool expectHandled = true)
{
    ZKUnicodeString reply;
    EXPECT_EQ(registry.processCommand(ZKUCommand(ZKUnicodeString(line)), reply), expectHandled);
    return reply.c_str();
}

TEST(ZKUCommandRegistryTest, AnswersHelpItself)
{
    ZKUCommandRegistry registry;
    EchoHandler gui(u"opened");
    ASSERT_TRUE(registry.addCommandHandler(u"opengui", &gui, u"opens a layout"));
    EXPECT_EQ(run(registry, u"help"), u"help <commandname>");
    EXPECT_EQ(run(registry, u"help help"), u"help <commandname>");
    EXPECT_EQ(run(registry, u"help opengui"), u"opens a layout");
    EXPECT_EQ(run(registry, u"help nothing"), u"No help found for nothing");
    EXPECT_EQ(run(registry, u"opengui -n Main"), u"opened");
    EXPECT_EQ(run(registry, u"foo", false), u"");
}

TEST(ZKUCommandRegistryTest, ANameHasOneHandlerWhichOnlyItselfCanRemove)
{
    ZKUCommandRegistry registry;
    EchoHandler first(u"first"), second(u"second");
    EXPECT_TRUE(registry.addCommandHandler(u"cmd", &first, u"1"));
    EXPECT_FALSE(registry.addCommandHandler(u"cmd", &second, u"2"));
    EXPECT_FALSE(registry.addCommandHandler(u"other", nullptr, u"3"));
    EXPECT_EQ(run(registry, u"cmd"), u"first");

    // Removal needs both the name and the handler registered under it.
    EXPECT_FALSE(registry.removeCommandHandler(u"cmd", &second));
    EXPECT_FALSE(registry.removeCommandHandler(u"absent", &first));
    EXPECT_EQ(run(registry, u"cmd"), u"first");
    EXPECT_TRUE(registry.removeCommandHandler(u"cmd", &first));
    EXPECT_EQ(run(registry, u"cmd", false), u"");
    EXPECT_EQ(run(registry, u"help cmd"), u"No help found for cmd");
    // The name is free again, so the handler refused above is now accepted.
    EXPECT_TRUE(registry.addCommandHandler(u"cmd", &second, u"2"));
    EXPECT_EQ(run(registry, u"cmd"), u"second");
}
} // namespace
