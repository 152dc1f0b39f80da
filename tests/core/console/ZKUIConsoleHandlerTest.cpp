/*
 * Checks that the opengui command becomes a GUI message on the bus, or a reply when the layout
 * name is missing. The fixture owns the registry and a recording bus; a ZKUIConsoleHandler made in
 * a test registers itself, run() sends it lines through the registry, and the test then inspects
 * mBus.sent. Handlers are locals of the tests, so they are destroyed before the bus and registry
 * they were given.
 */
#include "core/console/ZKUIConsoleHandler.h"
#include "core/console/ZKUCommand.h"
#include "core/console/ZKUCommandRegistry.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/platform/SALWii.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records the GUI messages dispatched to it.
struct RecordingBus : IZKUMessageHandler
{
    struct Sent
    {
        unsigned int type;
        ZKStringToken layout;
        bool hasProperties;
    };

    void update() override {}
    void dispatchMessage(ZKUMessage const& message) override
    {
        // The cast is unchecked, so a test on this bus must dispatch nothing but ZKGUIMessage
        // objects.
        auto const& gui = static_cast<ZKGUIMessage const&>(message);
        // The map always holds the name; layout data is anything beside it.
        sent.push_back({gui.getTypeId(), gui.getGUILayoutName(), gui.getVal()->size() > 1});
    }
    void enqueueMessage(ZKUMessage const*) override {}
    void subscribeToMessage(unsigned int, ZKUListener*) override {}
    void unsubscribeToMessage(unsigned int, ZKUListener*) override {}
    void subscribeToTargetedMessage(unsigned int, unsigned int, ZKUListener*) override {}
    void unsubscribeToTargetedMessage(unsigned int, unsigned int, ZKUListener*) override {}
    void dispatchTargetedMessage(unsigned int, ZKUMessage const&) override {}

    std::vector<Sent> sent;
};

class ZKUIConsoleHandlerTest : public testing::Test
{
protected:
    // The old id is saved in the initializer list, before the body overwrites the global; the
    // destructor puts it back for other tests.
    ZKUIConsoleHandlerTest() : mOpenGUI(ZKUIMessageVals::OpenGUI)
    {
        SAL::setInstance(&mSal);
        ZKUIMessageVals::OpenGUI = 10007;
    }
    ~ZKUIConsoleHandlerTest() override
    {
        ZKUIMessageVals::OpenGUI = mOpenGUI;
        // Members are destroyed after this body, so the global pointer is cleared while mSal still
        // exists.
        SAL::setInstance(nullptr);
    }

    std::u16string run(char16_t const* line)
    {
        ZKUnicodeString reply;
        EXPECT_TRUE(mRegistry.processCommand(ZKUCommand(ZKUnicodeString(line)), reply));
        return reply.c_str();
    }

    unsigned int const mOpenGUI;
    SALWii mSal;
    RecordingBus mBus;
    ZKUCommandRegistry mRegistry;
};

TEST_F(ZKUIConsoleHandlerTest, OpensTheNamedLayoutAtOnce)
{
    ZKUIConsoleHandler const handler(mBus, mRegistry);
    EXPECT_EQ(run(u"opengui -n Main"), u"");
    ASSERT_EQ(mBus.sent.size(), 1u);
    EXPECT_EQ(mBus.sent[0].type, 10007u);
    EXPECT_TRUE(mBus.sent[0].layout == ZKStringToken("Main"));
    EXPECT_FALSE(mBus.sent[0].hasProperties);

    EXPECT_EQ(run(u"opengui -n -x"), u"") << "an empty name is still a request";
    ASSERT_EQ(mBus.sent.size(), 2u);
    EXPECT_TRUE(mBus.sent[1].layout.empty());
}

TEST_F(ZKUIConsoleHandlerTest, RepliesWhatIsMissingAndRegistersForItsLifetime)
{
    {
        ZKUIConsoleHandler const handler(mBus, mRegistry);
        // Without -n there is no name to open and a reply comes back; "opengui -n" has an empty
        // name, which is sent. That makes one message out of three lines.
        for (char16_t const* line : {u"opengui", u"opengui -n", u"opengui Main"})
        {
            std::u16string const expected = line == std::u16string(u"opengui -n")
                                                ? u""
                                                : u"You need to specify the name of GUI layout to open.";
            EXPECT_EQ(run(line), expected);
        }
        EXPECT_EQ(run(u"help opengui"),
                  u"(opengui -n <NameOfGUILayout>):opengui is used to load and display a game GUI by name.");
    }
    // The handler's scope has ended, so the line is unhandled; run() would not do here because it
    // expects true.
    ZKUnicodeString reply;
    EXPECT_FALSE(mRegistry.processCommand(ZKUCommand(ZKUnicodeString(u"opengui -n Main")), reply));
    EXPECT_EQ(mBus.sent.size(), 1u) << "only \"opengui -n\" sent a request";
}
} // namespace
