/*
 * A listener object connects the global console reporter to a command registry for as long as it
 * lives, and these tests check that link. send() passes a line and a reply buffer through
 * gpConsoleEventReporter and returns what the buffer then holds. Covered are the reply texts, the
 * given line length, and a reply longer than its buffer.
 */
#include "core/console/ZKUConsoleInputEventListener.h"
#include "core/console/ZKUCommandRegistry.h"
#include "core/platform/PAL.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
std::u16string send(char16_t const* text, char16_t* buffer, unsigned long capacity)
{
    std::u16string line = text;
    gpConsoleEventReporter->handleConsoleCommand(line.data(), line.size(), buffer, capacity);
    return buffer;
}

TEST(ZKUConsoleInputEventListenerTest, ReceivesReportedLinesWhileItLives)
{
    ZKUCommandRegistry registry;
    std::array<char16_t, 64> buffer{};
    char16_t* reply = buffer.data();
    {
        ZKUConsoleInputEventListener const listener(registry);
        EXPECT_EQ(send(u"help", reply, buffer.size()), u"help <commandname>");
        EXPECT_EQ(send(u"foo -x 1", reply, buffer.size()), u"No handler was found for foo");

        std::u16string line = u"help help and more";
        // The length 4 covers just the first "help" of the line.
        gpConsoleEventReporter->handleConsoleCommand(line.data(), 4, reply, buffer.size());
        EXPECT_EQ(std::u16string(reply), u"help <commandname>") << "only the given units are read";
    }
    // The final zero lets send() read the untouched buffer as a string, and the # marks would show
    // a write.
    buffer.fill(u'#');
    buffer.back() = u'\0';
    send(u"help", reply, buffer.size());
    EXPECT_EQ(buffer[0], u'#') << "the reporter is the null listener again";
}

TEST(ZKUConsoleInputEventListenerTest, ALongReplyIsCutAndTerminatedInsideTheBuffer)
{
    ZKUCommandRegistry registry;
    ZKUConsoleInputEventListener const listener(registry);
    std::array<char16_t, 8> buffer;
    buffer.fill(u'#');
    char16_t* reply = buffer.data();
    // The first five units hold the reply, the sixth its terminator; the rest stay untouched.
    EXPECT_EQ(send(u"help", reply, 6), u"help ");
    EXPECT_EQ(buffer[6], u'#');

    buffer.fill(u'#');
    std::u16string line = u"help";
    gpConsoleEventReporter->handleConsoleCommand(line.data(), line.size(), reply, 0);
    EXPECT_EQ(buffer[0], u'#') << "no room, not even for a terminator";
    // No expectation follows: the call just has to return with a null buffer despite the capacity
    // of 16.
    char16_t* none = nullptr;
    gpConsoleEventReporter->handleConsoleCommand(line.data(), line.size(), none, 16);
}
} // namespace
