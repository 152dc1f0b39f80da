#include "game/app/QXStartupArgs.h"
#include "core/platform/SALWii.h"

#include <gtest/gtest.h>

namespace
{

QXStartupArgs parse(char const* line)
{
    QXStartupArgs args;
    args.parseStartupArgs(ZKString(line));
    return args;
}

TEST(QXStartupArgsTest, SwitchesInAnyCaseAndTheirValues)
{
    QXStartupArgs const empty = parse("");
    EXPECT_FALSE(empty.getAutoplay());
    EXPECT_FALSE(empty.getAutomate());
    EXPECT_FALSE(empty.getMemoryIntegrity());
    EXPECT_FALSE(empty.getToolStartup());
    EXPECT_TRUE(empty.getAutomationScriptName().empty());
    EXPECT_FALSE(empty.getStartupLocation().isValid());

    QXStartupArgs const all = parse("-AutoPlay stray -MEMORYINTEGRITY -automate Tests/Walk.XML");
    EXPECT_TRUE(all.getAutoplay());
    EXPECT_TRUE(all.getMemoryIntegrity());
    EXPECT_TRUE(all.getAutomate());
    EXPECT_EQ(all.getAutomationScriptName(), "tests/walk.xml");
}

TEST(QXStartupArgsTest, ASwitchWithoutItsValueSetsNothing)
{
    QXStartupArgs const args = parse("-autoplay -automate");
    EXPECT_TRUE(args.getAutoplay());
    EXPECT_FALSE(args.getAutomate());
    EXPECT_TRUE(args.getAutomationScriptName().empty());
    EXPECT_FALSE(parse("-startupsetting").getStartupLocation().isValid());
    EXPECT_FALSE(parse("-startupinstance").getStartupLocation().isValid());
}

TEST(QXStartupArgsTest, StartupLocationKeepsTheInstanceCaseAndLowersTheSetting)
{
    SALWii sal; // converts the setting name to wide text
    SAL::setInstance(&sal);
    QXStartupArgs const args = parse("-startupsetting Zoo_Hub -startupinstance PandaExhibit");
    ZKStartupLocation const& location = args.getStartupLocation();
    EXPECT_TRUE(location.isValid());
    EXPECT_EQ(location.getSettingName().getStr(), ZKUnicodeString(u"zoo_hub"));
    EXPECT_EQ(location.getInstanceName(), ZKStringToken("PandaExhibit"));

    QXStartupArgs const repeated =
        parse("-automate first -automate Second -startupinstance A -startupinstance B");
    EXPECT_EQ(repeated.getAutomationScriptName(), "second");
    EXPECT_EQ(repeated.getStartupLocation().getInstanceName(), ZKStringToken("B"));
    SAL::setInstance(nullptr);
}
} // namespace
