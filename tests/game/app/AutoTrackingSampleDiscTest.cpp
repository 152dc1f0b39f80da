// Auto-tracking in the running exhibit, in process on the program's services: once the opening
// flight has landed, a request to track the animal has the exhibit's stage view zoom in on it and
// follow it as it walks, keeping it inside the tracking box.
#include "console/OS.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/SlotZeroChoice.h"
#include "game/camera/IZKBackdropCameraManager.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Calls back at every physics step with its number; keeps the tracking announcements by GUID.
class TrackingScript : public ZKUListener
{
public:
    TrackingScript(IZKUMessageHandler& bus, std::function<void(int)> step) : ZKUListener(bus), mStep(std::move(step))
    {
        bus.subscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
        bus.subscribeToMessage(ZKAMsg::AutoTrackingStarted, this);
        bus.subscribeToMessage(ZKAMsg::AutoTrackingEnded, this);
    }
    ~TrackingScript() override
    {
        getMessageHandler().unsubscribeToMessage(ZKAMsg::AutoTrackingEnded, this);
        getMessageHandler().unsubscribeToMessage(ZKAMsg::AutoTrackingStarted, this);
        getMessageHandler().unsubscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        if (message.getTypeId() == ZKUMsg::PrePhysicsSimStep)
        {
            mStep(mFrame++);
            return;
        }
        if (message.getTypeId() == ZKAMsg::AutoTrackingEnded)
        {
            announced.emplace_back("Ended");
            return;
        }
        auto const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
        ZKEntityHandle const* const handle = map ? map->getPropertyPointerConst<ZKEntityHandle>(kEntityToken) : nullptr;
        announced.push_back("Started " + std::to_string(handle != nullptr ? handle->getGUID() : 0));
    }
    std::vector<std::string> announced;

private:
    std::function<void(int)> mStep;
    int mFrame = 0;
};

class AutoTrackingSampleDiscTest : public testing::Test
{
protected:
    // Physics steps before the request: the opening flight has landed.
    static constexpr int kLanded = 100;
    // Steps the view is followed for after the request.
    static constexpr int kFollowed = 120;

    AutoTrackingSampleDiscTest() : services(start.args, start.writer, start.factoryFactory, start.serviceFactory) {}

    ZKCameraBase const* activeCamera()
    {
        IZKSetting* const setting = services.getSettingManager().getSetting();
        IZKBackdropCameraManager const* const cameras = setting != nullptr ? setting->getCameraManager() : nullptr;
        return cameras != nullptr ? cameras->getActiveCamera() : nullptr;
    }
    // The angle in radians between where the camera looks and where the entity is.
    static float off(ZKCameraBase const& camera, IZKEntity const& entity)
    {
        ZKUVector3 const to = (entity.getWorldTranslation() - camera.getPosition()).normalized();
        return std::acos(std::clamp(to.dot(camera.getViewDir()), -1.0f, 1.0f));
    }

    SteppedClock const stepped{33};
    SampleDiscServices start;
    QXServiceLayer services;
    SlotZeroChooser const chooser{services.getMessageHandler()};
};
} // namespace

TEST_F(AutoTrackingSampleDiscTest, TheStageViewFollowsTheAnimalItWasAskedToTrack)
{
    IZKEntity* animal = nullptr;
    std::string name;
    int type = -1;
    float offAtRequest = -1.0f;
    float fovAtRequest = 0.0f;
    float mostOffWhileFollowed = 0.0f;
    float fov = 0.0f;
    int followed = 0;
    TrackingScript const script(services.getMessageHandler(), [&](int step) {
        ZKCameraBase const* const camera = activeCamera();
        if (step < kLanded || camera == nullptr)
        {
            return;
        }
        if (step == kLanded)
        {
            animal = sampleExhibitEntity(services, "Animal");
            if (animal == nullptr)
            {
                return;
            }
            name = camera->getName().getStr().c_str();
            type = camera->getCameraType();
            offAtRequest = off(*camera, *animal);
            fovAtRequest = camera->getFOVY();
            ZKURefCountedPtr<IZKPropertyMap> const request(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
            request->setProperty(kEntityToken, ZKEntityHandle(animal, services.getSettingManager().getSetting()->getEntityManager()),
                                 kAllocBucketGeneral);
            services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::StartAutoTracking, request));
            return;
        }
        if (animal == nullptr || step > kLanded + kFollowed)
        {
            return;
        }
        // A second to take the animal up, then the view keeps it inside the outer tracking box (0.4
        // of the field of view from the middle) while it zooms in.
        if (step > kLanded + 30)
        {
            mostOffWhileFollowed = std::max(mostOffWhileFollowed, off(*camera, *animal) / camera->getFOVY());
        }
        fov = camera->getFOVY();
        ++followed;
    });
    OSStandInSetFrameLimit(static_cast<unsigned int>(300 + kLanded + kFollowed));
    EXPECT_EQ(services.createAndRunGame(), 0);
    OSStandInSetFrameLimit(0);

    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(name, "ExhibitCamera");
    EXPECT_EQ(type, 3) << "the stage view";
    EXPECT_EQ(followed, kFollowed);
    EXPECT_EQ(script.announced, std::vector<std::string>{"Started " + std::to_string(animal->getId())});
    EXPECT_LT(mostOffWhileFollowed, 0.4f) << "off the middle by " << offAtRequest << " rad when asked";
    EXPECT_LT(fov, 0.8f * fovAtRequest) << "tracking zooms in on the animal";
}
