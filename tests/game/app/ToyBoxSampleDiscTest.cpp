// The toy box by the fence on the sample exhibit, in process on the program's services once the
// opening flight has landed: the hand's clicks on it reach its dispenser through the cursor's pick.
#include "core/math/ZKUVector2.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "core/platform/IIALInputState.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/IZKEntityOperator.h"
#include "game/app/LandedExhibitTest.h"
#include "game/app/NamedEntityCount.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/camera/QXCameraMgr.h"
#include "game/setting/IZKSetting.h"
#include "game/tools/QXCursorRayPicker.h"
#include "game/tools/QXInputInitializer.h"
#include "input/ZKInteractionTrigger.h"
#include "render/ZKRCamera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The particle systems played at a transform, by name, in order.
class ToyBoxParticleLog : public ZKUListener
{
public:
    explicit ToyBoxParticleLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKUMsg::ParticleTriggerAtTransformEvent, this);
    }
    ~ToyBoxParticleLog() override
    {
        getMessageHandler().unsubscribeToMessage(ZKUMsg::ParticleTriggerAtTransformEvent, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        std::u16string const name(
            static_cast<ZKUParticleAtTransformEventMessage const&>(message).getParticleSystem().getStr().c_str());
        names.emplace_back(name.begin(), name.end());
    }

    std::vector<std::string> names;
};

class ToyBoxSampleDiscTest : public LandedExhibitTest
{
protected:
    // One input frame of player 0 with the pointer at the pixel and A held or not, then the setting's
    // update.
    void frame(ZKUVector2 const& pixel, bool held)
    {
        IIALInputState& state = services.getInputInitializer().getInputState(0);
        state.setPointerValid(true);
        state.setPointerPosition(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        state.setButtonState(IALButton::Wii_A, held, 0);
        services.getInputInitializer().update();
        services.getSettingManager().update();
    }

    void click(ZKUVector2 const& pixel)
    {
        frame(pixel, true);
        frame(pixel, true);
        frame(pixel, false);
        for (int i = 0; i < 5; ++i)
        {
            frame(pixel, false);
        }
    }

    int countEntities(char const* name)
    {
        NamedEntityCount counter(name);
        services.getSettingManager().getSetting()->getEntityManager()->operateOnEntities(counter);
        return counter.count;
    }
};
} // namespace

// The box, a fixed body in front of the ground, is the cursor's first pick and the hand's entity;
// each click hands out a ball with a puff of dust until two are out, then puffs grass and hands out
// none. Clearing the tool well takes the two balls back, and the box hands out again.
TEST_F(ToyBoxSampleDiscTest, ClicksOnTheBoxHandOutTwoBallsThenGrassAndTheToolWellTakesThemBack)
{
    IZKEntity* const box = sampleExhibitEntity(services, "ToyBox");
    ASSERT_NE(box, nullptr);
    ZKUVector2 pixel;
    services.getCameraMgr().getCurrentCamera()->projectPoint(box->getWorldTranslation() + ZKUVector3(0.0f, 0.4f, 0.0f),
                                                             pixel);
    frame(pixel, false);
    IZKWorldRayCast::Hits const& hits = services.getInputInitializer().getCursorRayPicker(0).getOutputs();
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().entity.getConst(), box);
    EXPECT_EQ(services.getInputInitializer().getInteractionTrigger(0).getInteractionEnt(), box);

    int const balls = countEntities("ToyBall");
    ToyBoxParticleLog const log(services.getMessageHandler());
    for (int i = 0; i < 3; ++i)
    {
        click(pixel);
    }
    EXPECT_EQ(log.names, (std::vector<std::string>{"particles/dust.psys", "particles/dust.psys",
                                                   "particles/grassbits.psys"}));
    EXPECT_EQ(countEntities("ToyBall"), balls + 2);

    services.getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::ToolWellRemoveAll));
    frame(pixel, false);
    EXPECT_EQ(countEntities("ToyBall"), balls);
    click(pixel);
    EXPECT_EQ(countEntities("ToyBall"), balls + 1);
    EXPECT_EQ(log.names.back(), "particles/dust.psys");
}
