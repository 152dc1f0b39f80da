// The rollover tools on the sample exhibit, in process on the program's services after the opening
// flight: a fast sweep of the hand over the lawn throws up grass bits where it passes and wobbles a
// rock it crosses; the poop vacuum, chosen in the tool well, takes a dropping away once the pointer
// has rested on it for the blocking time.
#include "ai/JVRMsg.h"
#include "console/OS.h"
#include "game/app/InputModeMessage.h"
#include "game/app/QXTimeHandler.h"
#include "core/math/ZKUVector2.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/platform/IIALInputState.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/render/ZKEntityMeshTransformModifier.h"
#include "entity/render/ZKEntityRendererModel.h"
#include "entity/render/ZKViewRenderer.h"
#include "game/app/LandedExhibitTest.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/camera/QXCameraMgr.h"
#include "game/setting/IZKSetting.h"
#include "game/tools/QXCursorRayPicker.h"
#include "game/tools/QXInputInitializer.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRCamera.h"
#include "render/ZKRRenderer.h"
#include "render/IZKRModel.h"
#include "render/model/IZKRMeshTransformModifier.h"
#include "render/particle/ZKRParticleManager.h"
#include "render/particle/ZKRParticleSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What the poop vacuum's delayed responses send: "Remove <GUID>", "PoopVacActivated", "PlayUISound
// <name>", each with the frame it came in.
class PoopLog : public ZKUListener
{
public:
    explicit PoopLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        for (unsigned int const type : types())
            bus.subscribeToMessage(type, this);
    }
    ~PoopLog() override
    {
        for (unsigned int const type : types())
            getMessageHandler().unsubscribeToMessage(type, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        std::string entry = "PoopVacActivated";
        if (message.getTypeId() == ZKAMsg::RemoveSpawnedEntity)
            entry = "Remove " + std::to_string(static_cast<ZKUGUIDMessage const&>(message).getGUID());
        else if (message.getTypeId() == ZKUMsg::PlayUISound)
            entry = std::string("PlayUISound ") +
                    static_cast<ZKUStringTokenMessage const&>(message).getValue().getStr().c_str();
        sent.push_back(std::to_string(frame) + " " + entry);
    }
    std::vector<std::string> sent;
    int frame = 0;

private:
    static std::vector<unsigned int> types()
    {
        return {ZKAMsg::RemoveSpawnedEntity, JVRMsg::PoopVacActivated, ZKUMsg::PlayUISound};
    }
};

class RolloverSampleDiscTest : public LandedExhibitTest
{
protected:
    void setMode(int mode) { sendInputMode(services.getMessageHandler(), mode, {0}); }
    // One frame of player 0's input with the pointer at the pixel and A held or not.
    void frame(int x, int y, bool held)
    {
        QXInputInitializer& input = services.getInputInitializer();
        IIALInputState& state = input.getInputState(0);
        state.setPointerValid(true);
        state.setPointerPosition(x, y);
        state.setButtonState(IALButton::Wii_A, held, 0);
        input.update();
    }
    ZKUVector2 pixelOf(ZKUVector3 const& world) const
    {
        ZKUVector2 pixel;
        services.getCameraMgr().getCurrentCamera()->projectPoint(world, pixel);
        return pixel;
    }
    // The name of the nearest entity under player 0's cursor this frame.
    std::string picked() const
    {
        auto const& outputs = services.getInputInitializer().getCursorRayPicker(0).getOutputs();
        if (outputs.empty())
            return "";
        ZKEntityHandle entity = outputs.front().entity;
        return entity.isValid() ? entity->getName().getStr().c_str() : "";
    }
    ZKRParticleSystem const* grassBits() const
    {
        for (ZKURefCountedPtr<ZKRParticleSystem> const& system : services.getRenderer()->getParticleManager().getSystems())
            // Resource names are kept in lower case.
            if (system->getResourceName() == ZKUResourceName(u"particles/grassbits.psys"))
                return system.get();
        return nullptr;
    }
};
} // namespace

TEST_F(RolloverSampleDiscTest, AFastSweepThrowsUpGrassWhereItCrossesTheLawnAndWobblesTheRock)
{
    IZKEntity* const rocks = sampleExhibitEntity(services, "Rocks");
    ASSERT_NE(rocks, nullptr);
    // The rock by the east fence asks its scene for a wobbler; the rocks' model carries it.
    auto* const drawn = dynamic_cast<ZKEntityRendererModel*>(services.getViewRenderer().getRendererForEntity(*rocks));
    ASSERT_NE(drawn, nullptr);
    IZKRModel::TransformModifiers wobblers;
    drawn->getModel()->getMeshTransformModifiers(wobblers);
    ASSERT_EQ(wobblers.size(), 1u);
    setMode(ZKIM_GENERAL);

    // Across the lawn in the foreground at 30 px a frame: each frame that sees a fast pointer moves
    // the grass bits to the lawn under it.
    int const y = 400;
    int x = 20;
    frame(x, y, false);
    int fast = 0;
    int moved = 0;
    ZKUVector3 last(0, -100, 0);
    for (int step = 0; step < 20; ++step)
    {
        fast += services.getInputInitializer().getCursorMotionInfos().get(0).speed > 10000.0f ? 1 : 0;
        x += 30;
        frame(x, y, false);
        EXPECT_EQ(picked(), "Ground") << x << "," << y;
        ZKRParticleSystem const* const system = grassBits();
        if (system != nullptr && system->getTransform().getTranslation() != last)
        {
            ++moved;
            last = system->getTransform().getTranslation();
        }
    }
    // The first frame also saw the jump to the starting point.
    EXPECT_EQ(fast, 20);
    EXPECT_EQ(moved, fast);
    // At rest the bits stay where they were.
    for (int still = 0; still < 5; ++still)
        frame(x, y, false);
    ASSERT_NE(grassBits(), nullptr);
    EXPECT_EQ(grassBits()->getTransform().getTranslation(), last);

    // Across the rock by the east fence: it is bent while the sweep crosses it.
    ZKUVector2 const rock = pixelOf(ZKUVector3(9, 0.42f, -4));
    ZKEntityTransformModificationInfo const* const before =
        services.getMeshTransformModifier().findModification(rocks->getId());
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->getPendingAmount(), 0.0f);
    bool overRock = false;
    for (int dx = -60; dx <= 60; dx += 30)
    {
        frame(static_cast<int>(rock.x) + dx, static_cast<int>(rock.y), false);
        overRock = overRock || picked() == "Rocks";
    }
    EXPECT_TRUE(overRock);
    ZKEntityTransformModificationInfo const* const after =
        services.getMeshTransformModifier().findModification(rocks->getId());
    ASSERT_NE(after, nullptr);
    EXPECT_GT(after->getPendingAmount() + after->getAmount(), 0.0f);
    // The frame's mesh-modifier step hands the amount to the wobbler, which rocks the rock.
    ZKUTransform bent;
    bool rocking = false;
    for (int step = 0; step < 5; ++step)
    {
        services.getMeshTransformModifier().update();
        rocking = rocking || (wobblers.front()->applyModifiedTransform(ZKUTransform::identity(), bent) &&
                              bent.getRow(0) != ZKUVector3(1.0f, 0.0f, 0.0f));
    }
    EXPECT_TRUE(rocking);
}

TEST_F(RolloverSampleDiscTest, ThePoopVacuumTakesADroppingAwayOnceAfterTheBlockingTime)
{
    IZKSetting* const setting = services.getSettingManager().getSetting();
    ASSERT_NE(setting, nullptr);
    ZKURefCountedPtr<IZKPropertyMap> const creation(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    creation->setProperty(kDescriptionToken, ZKStringToken("Objects/Exhibit/Mound.dsc"), kAllocBucketGeneral);
    creation->setProperty(kPositionToken, ZKUVector3(-1.0f, 0.0f, 3.0f), kAllocBucketGeneral);
    ZKEntityHandle mound = setting->getEntityManager()->createEntity(creation, ZKIdentifier(), 0);
    ASSERT_TRUE(mound.isValid());
    ZKUVector2 const at = pixelOf(ZKUVector3(-1.0f, 0.1f, 3.0f));

    // The tool well's choice, as the panel sends it.
    ZKURefCountedPtr<IZKPropertyMap> const tool(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    tool->setProperty(kPlayerIDToken, 0, kAllocBucketGeneral);
    tool->setProperty(kToolIDToken, ZKIdentifier(ZKStringToken("PoopVac")), kAllocBucketGeneral);
    services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ToolWellCursorClicked, tool));
    frame(static_cast<int>(at.x), static_cast<int>(at.y), false);
    EXPECT_EQ(services.getInputInitializer().getInputModeMgr(0).getCurrentMode(), ZKIM_POOPVAC);
    EXPECT_EQ(picked(), "Mound");

    // The first frame holding A gains the mound; the timer on it passes 5 s after 151 more frames of
    // the game's frame time (1/30 s on the console).
    float const step = services.getGameTime().getFrameDeltaInSeconds();
    int expected = 1;
    for (float timer = 0.0f; !(timer > 5.0f); timer += step)
        ++expected;
    PoopLog log(services.getMessageHandler());
    for (log.frame = 1; log.frame <= 160; ++log.frame)
        frame(static_cast<int>(at.x), static_cast<int>(at.y), true);
    // The press itself calls out once (the vacuum's own call plays no sound); the removal, the call
    // and the chime come once the blocking time has passed.
    std::string const when = std::to_string(expected) + " ";
    EXPECT_EQ(log.sent, (std::vector<std::string>{"1 PoopVacActivated",
                                                  when + "Remove " + std::to_string(mound.getGUID()),
                                                  when + "PoopVacActivated", when + "PlayUISound Play_UI_Chime"}));
    EXPECT_NEAR(step, 1.0f / 30.0f, 0.001f);
    // The setting's spawner had the mound destroyed: it is gone after the entities' next update.
    setting->getEntityManager()->update();
    EXPECT_FALSE(mound.isValid());
    EXPECT_EQ(setting->getEntityManager()->getEntityByGUID(mound.getGUID()), nullptr);
}
