// The program's own loop on the baked sample disc: the UI manager precaches every configured layout,
// the intro story opens the strap screen, whose movie is initialised with the screen's size,
// asks to be closed after two seconds, and closes once its outro is over; nothing is reported.
#include "console/OS.h"
#include "console/SC.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMsg.h"
#include "game/app/QXGame.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/gui/QXUIManager.h"
#include "property/value/IZKPropertyMap.h"
#include "property/keys/ZKPropertyKey.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace
{
std::vector<std::string>& strapScreenConsoleLines()
{
    static std::vector<std::string> lines;
    return lines;
}

IZKGUILayout* strapScreenOf(QXServiceLayer const& services)
{
    QXUIManager* const ui = services.getUIManager();
    IZKGUIManager* const manager = ui != nullptr ? ui->getGUIManager() : nullptr;
    return manager != nullptr ? manager->findUILayoutByName(ZKStringToken("WiiStrapScreen")) : nullptr;
}

std::string strapScreenString(IZKGUILayout& layout, char const* key)
{
    IZKPropertyMap const* const data = layout.getLayoutData();
    ZKString const* const value =
        data != nullptr ? data->getCheckedPointer<ZKString>(ZKPropertyKey(ZKStringToken(key))) : nullptr;
    return value != nullptr ? value->c_str() : "";
}

// Counts the frames (turns of the pump) on a clock that moves one capped frame a turn, and notes the
// frame at which the strap screen stops being open.
struct StrapScreenFrameSAL : SampleDiscServices::PumpingSAL
{
    unsigned int getCurrentTime() const override { return frame * QXGame::kFrameRateCap; }
    bool update() override
    {
        ++frame;
        if (strap != nullptr && strap->isOpen())
        {
            wasOpen = true;
        }
        else if (wasOpen && closedAt == 0)
        {
            closedAt = frame;
        }
        return PumpingSAL::update();
    }
    unsigned int frame = 0;
    IZKGUILayout* strap = nullptr;
    bool wasOpen = false;
    unsigned int closedAt = 0;
};

// The GUI messages naming the strap screen, in order, and the frame its CloseGUI came at.
class StrapScreenMessageLog : public ZKUListener
{
public:
    StrapScreenMessageLog(IZKUMessageHandler& bus, StrapScreenFrameSAL const& clock)
        : ZKUListener(1, bus), mClock(clock)
    {
        for (unsigned int type : {ZKUIMessageVals::OpenGUI, ZKUIMessageVals::CloseGUI, ZKUIMessageVals::SetGUIData})
        {
            bus.subscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        auto const* const gui = dynamic_cast<ZKGUIMessage const*>(&message);
        unsigned int const type = message.getTypeId();
        if (gui == nullptr || gui->getGUILayoutName() != ZKStringToken("WiiStrapScreen"))
        {
            // The intro's movie pauses the game, and shut-down closes the cursor's layout.
            return;
        }
        entries.push_back(type == ZKUIMessageVals::OpenGUI ? "OpenGUI" : type == ZKUIMessageVals::CloseGUI ? "CloseGUI" : "SetGUIData");
        if (type == ZKUIMessageVals::CloseGUI)
        {
            closeFrame = mClock.frame;
        }
    }
    std::vector<std::string> entries;
    unsigned int closeFrame = 0;

private:
    StrapScreenFrameSAL const& mClock;
};
} // namespace

TEST(StrapScreenSampleDiscTest, TheStartUpStoryOpensTheStrapScreenWhichClosesItselfAfterItsOutro)
{
    SampleDiscServices start;
    StrapScreenFrameSAL clock;
    SAL::setInstance(&clock);
    strapScreenConsoleLines().clear();
    OSStandInReportHandler const previous =
        OSStandInSetReportHandler([](char const* text) { strapScreenConsoleLines().emplace_back(text); });
    {
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        // The layouts are listed in the order of their names' tokens, which earlier tests in this
        // process may have made.
        EXPECT_TRUE(std::ranges::any_of(start.writer.lines, [](std::string const& line) {
            return line.starts_with("GUI layouts: 22 precached [") && line.find("WiiStrapScreen") != std::string::npos;
        }));
        IZKGUILayout* const strap = strapScreenOf(services);
        ASSERT_NE(strap, nullptr);
        EXPECT_FALSE(strap->isOpen());
        clock.strap = strap;
        StrapScreenMessageLog log(services.getMessageHandler(), clock);

        OSStandInSetFrameLimit(160);
        EXPECT_EQ(services.createAndRunGame(), 0);
        OSStandInSetFrameLimit(0);

        std::vector<std::string> const expected = {"OpenGUI", "SetGUIData", "CloseGUI"};
        EXPECT_EQ(log.entries, expected);
        // The render set-up has the console system layer's default resolution, 608 x 456: not wide.
        EXPECT_EQ(strapScreenString(*strap, "StrapScreenInitialize"), "false 608 456");
        EXPECT_EQ(strapScreenString(*strap, "StrapScreenLanguage"), "US_ENG");
        EXPECT_TRUE(clock.wasOpen);
        EXPECT_FALSE(strap->isOpen());
        ASSERT_NE(clock.closedAt, 0u);
        EXPECT_LE(clock.closedAt - log.closeFrame, 90u);
    }
    OSStandInSetReportHandler(previous);
    SAL::setInstance(&start.sal);
    // Neither the GUI nor the kit had anything to say, and the summary counts no report.
    for (std::string const& line : strapScreenConsoleLines())
    {
        EXPECT_EQ(line.find("GUI"), std::string::npos) << line;
        EXPECT_EQ(line.find("ayout"), std::string::npos) << line;
        EXPECT_EQ(line.find("ovie"), std::string::npos) << line;
    }
    bool summaryClean = false;
    for (std::string const& line : start.writer.lines)
    {
        summaryClean = summaryClean || (line.rfind("Start-up:", 0) == 0 && line.find("reports written 0") != std::string::npos);
    }
    EXPECT_TRUE(summaryClean);
}

TEST(StrapScreenSampleDiscTest, TheStrapScreenComesFromTheConsoleLanguagesFolder)
{
    SampleDiscServices start;
    SCStandInSetLanguage(SC_LANG_GERMAN);
    {
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        IZKGUILayout* const strap = strapScreenOf(services);
        ASSERT_NE(strap, nullptr);
        EXPECT_EQ(strapScreenString(*strap, "StrapScreenLanguage"), "US_GER");
    }
    SCStandInSetLanguage(SC_LANG_ENGLISH);
}
