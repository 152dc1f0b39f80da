// The game's sound player in the running program on the sample disc: what the tools ask for reaches
// the sound kit.
#include "core/message/IZKUMessageHandler.h"
#include "core/platform/IALButton.h"
#include "core/platform/IIALInputState.h"
#include "game/app/LandedExhibitTest.h"
#include "game/app/SoundPostTrace.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/camera/QXCameraMgr.h"
#include "game/tools/QXInputInitializer.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRCamera.h"
#include "sound/IZKSoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The kit's trace is on before the program's sound starts.
struct TracedSounds
{
    SoundPostTrace const trace;
};

class SoundPlayerSampleDiscTest : public TracedSounds, public LandedExhibitTest
{
protected:
    // Player 0 takes a tool from the tool well.
    void takeTool(char const* tool)
    {
        ZKURefCountedPtr<IZKPropertyMap> const click =
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
        click->setProperty(kPlayerIDToken, 0, kAllocBucketGeneral);
        click->setProperty(kToolIDToken, ZKIdentifier(ZKStringToken(tool)), kAllocBucketGeneral);
        services.getMessageHandler().dispatchMessage(
            ZKPropertyMapMessage(QXMessageTypes::ToolWellCursorClicked, click));
    }
    // Frames of player 0's input with the pointer on the animal and A held or not, each followed by
    // the sound manager's frame.
    void frames(int count, bool held)
    {
        QXInputInitializer& input = services.getInputInitializer();
        IIALInputState& state = input.getInputState(0);
        for (int frame = 0; frame < count; ++frame)
        {
            state.setPointerValid(true);
            state.setPointerPosition(kAnimalX, kAnimalY);
            state.setButtonState(IALButton::Wii_A, held, 0);
            input.update();
            services.getSoundManager()->update();
        }
    }
    static long count(std::vector<std::string> const& names, char const* name)
    {
        return std::ranges::count(names, name);
    }
};
} // namespace

// The kit's listener stands at the landed camera. Taking the brush, then the hose, clicks once each; the
// brush sweeps while A is held on the animal and stops when it is let go; the hose sprays, and the surface it
// lands on is set as the kit's global switch through "TriggerGlobalSoundEvent".
TEST_F(SoundPlayerSampleDiscTest, TheToolsClicksSweepsSprayAndSurfaceSwitchReachTheKit)
{
    ZKRCamera const* const camera = services.getCameraMgr().getCurrentCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(services.getSoundManager()->getListenerPosition(), camera->getApparentPosition());

    SoundPostTrace::posts();
    takeTool("Brush");
    frames(10, true);
    frames(2, false);
    std::vector<std::string> const brushed = SoundPostTrace::posts();
    EXPECT_EQ(count(brushed, "Play_Tool_UI_SelectTool"), 1);
    EXPECT_EQ(count(brushed, "Play_Tool_Brush"), 1);
    EXPECT_EQ(count(brushed, "Stop_Tool_Brush"), 1);

    takeTool("Hose");
    frames(10, true);
    frames(2, false);
    // Beside the music's and the ambience's state groups, which their banks' events set by id.
    std::vector<std::string> states = SoundPostTrace::states();
    std::erase_if(states, [](std::string const& state) { return state.find("Hose_") == std::string::npos; });
    std::vector<std::string> const sprayed = SoundPostTrace::posts();
    EXPECT_EQ(count(sprayed, "Play_Tool_UI_SelectTool"), 1);
    EXPECT_EQ(count(sprayed, "Play_Tool_Hose"), 1);
    EXPECT_EQ(count(sprayed, "Stop_Tool_Hose"), 1);
    EXPECT_EQ(states, (std::vector<std::string>{"Hose_Surface=Default"}));
}
