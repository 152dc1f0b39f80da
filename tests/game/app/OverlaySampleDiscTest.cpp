// An entity overlay over the animal of the running exhibit, in process on the program's services after
// the opening flight: one show, then each update places it where the renderer projects the animal,
// and off screen once the camera looks away.
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUListener.h"
#include "entity/IZKEntity.h"
#include "game/app/LandedExhibitTest.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/camera/QXCameraMgr.h"
#include "game/entity/world/QXEntityOverlayUpdater.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "render/ZKRCamera.h"
#include "render/ZKRRenderer.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The actions forced on the overlay's layout, with the position each update carried.
class OverlayLog : public ZKUListener
{
public:
    explicit OverlayLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKUIMessageVals::ForceGUIAction, this);
    }
    // Pairs with the subscription in the constructor, so the handler is not left holding a pointer
    // to a destroyed log.
    ~OverlayLog() override { getMessageHandler().unsubscribeToMessage(ZKUIMessageVals::ForceGUIAction, this); }
    void processMessage(ZKUMessage const& message) override
    {
        // The cast is unchecked: it relies on the subscription above being to a message type that
        // is sent as a ZKGUIMessage.
        auto const& gui = static_cast<ZKGUIMessage const&>(message);
        if (!(gui.getGUILayoutName() == "AnimalOverlay"))
        {
            return;
        }
        ZKURefCountedPtr<IZKPropertyMap> const map = gui.getVal();
        actions.emplace_back(map->getString(kGUIActionToForceToken).c_str());
        ZKURefCountedPtr<IZKPropertyVector> const arguments = map->getPropertyVector(kGUIActionToForceParametersToken);
        // Positions are taken from parameters 1 and 2 of a three-parameter action; other actions
        // are logged by name alone, so xs and ys can be shorter than actions.
        if (arguments->size() == 3)
        {
            xs.push_back((*arguments)[1]->get<float>());
            ys.push_back((*arguments)[2]->get<float>());
        }
    }
    std::vector<std::string> actions;
    std::vector<float> xs;
    std::vector<float> ys;
};
} // namespace

TEST_F(LandedExhibitTest, AnOverlayOnTheAnimalFollowsTheRenderersProjectionAndLeavesTheScreenBehindTheCamera)
{
    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    ZKRRenderer const* const renderer = services.getRenderer();
    ASSERT_NE(renderer, nullptr);
    ZKRCamera* const camera = services.getCameraMgr().getCurrentCamera();
    ASSERT_NE(camera, nullptr);
    // Created before the overlay is given its entity, so the show action is caught.
    OverlayLog log(services.getMessageHandler());
    QXEntityOverlayUpdater overlay(services.getMessageHandler(), *renderer, ZKStringToken("AnimalOverlay"),
                                   "ShowOverlay", "UpdateOverlay", 0);
    overlay.setCameraManager(&services.getCameraMgr());
    ZKEntityHandle const tracked(animal, services.getSettingManager().getSetting()->getEntityManager());
    overlay.setEntity(tracked, nullptr);
    // Setting the same entity a second time must not show the overlay again: the log expects one
    // ShowOverlay, then one UpdateOverlay for each of the three updates, four actions in all.
    overlay.setEntity(tracked, nullptr);
    for (int frame = 0; frame < 3; ++frame)
    {
        overlay.update();
    }
    ASSERT_EQ(log.actions, (std::vector<std::string>{"ShowOverlay", "UpdateOverlay", "UpdateOverlay", "UpdateOverlay"}));
    float u = 0.0f;
    float v = 0.0f;
    // The expected position is projected afresh and compared with the last update's. The bounds of
    // 0 and 1 on u then confirm that the animal is horizontally in view, so the later off-screen
    // result comes from turning the camera.
    renderer->uniScreenCoordsFromWorldPoint(animal->getWorldTranslation(), u, v);
    EXPECT_FLOAT_EQ(log.xs.back(), u);
    EXPECT_FLOAT_EQ(log.ys.back(), v);
    EXPECT_GT(u, 0.0f);
    EXPECT_LT(u, 1.0f);

    // Turned about, the camera has the animal behind it.
    camera->setViewDir(-camera->getViewDir(), false);
    overlay.update();
    // Exact equality fits here because the off-screen position is a named constant, not a computed
    // projection.
    EXPECT_EQ(log.xs.back(), QXEntityOverlayUpdater::kOffScreen);
    EXPECT_EQ(log.ys.back(), QXEntityOverlayUpdater::kOffScreen);
}
