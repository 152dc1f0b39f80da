// The magic-moment camera in the running exhibit, in process on the program's services: once the
// opening flight has landed, the moment's camera request has the stage view hand the exhibit to
// the backdrop's magic-moment camera, which flies to its close-up of the animal, cuts to the side
// view on request, and when the moment ends flies back and hands the exhibit to the stage view.
#include "console/OS.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUFloatMessage.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsgCameraRequest.h"
#include "game/app/LandedExhibitTest.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/render/QXBlurManager.h"
#include "game/app/render/QXSimpleAppRenderer.h"
#include "game/camera/QXCameraMgr.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// The close-up and the side view as the exhibit scene authors them about "MagicMomentAnchor" (the
// scene's origin): eye and focus.
ZKUVector3 const kCloseUpEye(2.2f, 1.6f, 4.5f);
ZKUVector3 const kSideEye(4.5f, 1.2f, 0.5f);
ZKUVector3 const kFocus(0.0f, 0.7f, 0.0f);

class MomentLog : public ZKUListener
{
public:
    explicit MomentLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        for (unsigned int type : types())
        {
            bus.subscribeToMessage(type, this);
        }
    }
    ~MomentLog() override
    {
        for (unsigned int type : types())
        {
            getMessageHandler().unsubscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        if (message.getTypeId() == QXMessageTypes::UpdateMagicMomentBlur)
        {
            ++blurUpdates;
            lastBlur = static_cast<ZKUFloatMessage const&>(message).getValue();
        }
        finished += message.getTypeId() == ZKAMsg::MagicMomentCameraFinished ? 1 : 0;
        resets += message.getTypeId() == ZKAMsg::ResetCameraController ? 1 : 0;
    }

    int blurUpdates = 0;
    float lastBlur = -1.0f;
    int finished = 0;
    int resets = 0;

private:
    static std::array<unsigned int, 3> types()
    {
        return {QXMessageTypes::UpdateMagicMomentBlur, ZKAMsg::MagicMomentCameraFinished,
                ZKAMsg::ResetCameraController};
    }
};

class MagicMomentCameraSampleDiscTest : public LandedExhibitTest
{
protected:
    // Frames of the game's clock and the current camera, 33 ms each.
    void frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            OSStandInPump();
            services.getGameTime().update();
            services.getCameraMgr().update();
        }
    }
    ZKCameraBase const& active() const
    {
        ZKCameraBase const* const camera = sampleExhibitCamera(services);
        EXPECT_NE(camera, nullptr);
        return *camera;
    }
    // Where an authored point about the anchor lands at the animal.
    static ZKUVector3 atAnimal(IZKEntity const& animal, ZKUVector3 const& authored)
    {
        return animal.getWorldTransform().transformPosition(authored *
                                                            animal.getFloat(kEntityScaleToken, 1.0f));
    }
    // The angle in radians between where the camera looks and the point.
    static float off(ZKCameraBase const& camera, ZKUVector3 const& point)
    {
        ZKUVector3 const to = (point - camera.getPosition()).normalized();
        return std::acos(std::clamp(to.dot(camera.getViewDir()), -1.0f, 1.0f));
    }
    void send(ZKUMessage const& message) { services.getMessageHandler().dispatchMessage(message); }
};
} // namespace

TEST_F(MagicMomentCameraSampleDiscTest, TheStageViewHandsOverForTheMomentAndTakesTheExhibitBack)
{
    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    ASSERT_EQ(active().getCameraType(), 3);
    ZKUVector3 const stageEye = active().getPosition();
    ZKUVector3 const stageDir = active().getViewDir();
    MomentLog const log(services.getMessageHandler());
    auto* const frameRenderer = dynamic_cast<QXSimpleAppRenderer*>(services.getAppRenderer());
    ASSERT_NE(frameRenderer, nullptr);
    QXBlurManager const& blur = frameRenderer->getBlurManager();

    // As the moment's controller asks for its camera: the camera id as a token, the animal's handle.
    ZKURefCountedPtr<IZKPropertyMap> const request(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    ZKEntityHandle const handle(animal, services.getSettingManager().getSetting()->getEntityManager());
    request->setProperty(kEntityHandleToken, handle, kAllocBucketGeneral);
    request->setProperty(kCameraIdToken, ZKStringToken("MagicMomentCamera"), kAllocBucketGeneral);
    send(ZKPropertyMapMessage(ZKAMsg::SwitchToMagicMomentCamera, request));

    EXPECT_EQ(active().getName(), ZKStringToken("MagicMomentCamera"));
    EXPECT_EQ(active().getCameraType(), 6);
    EXPECT_EQ(log.resets, 1);
    // Its activation runs one frame of the flight from the stage view.
    EXPECT_LT((active().getPosition() - stageEye).length(), 0.1f) << "the flight starts at the stage view";

    // Halfway through the two-second flight the blur has faded in and the camera is on its way.
    frames(30);
    EXPECT_FLOAT_EQ(log.lastBlur, 1.0f);
    EXPECT_TRUE(blur.isActive()) << "the exhibit blurs behind the animal";
    float const halfway = (active().getPosition() - atAnimal(*animal, kCloseUpEye)).length();
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, (stageEye - atAnimal(*animal, kCloseUpEye)).length());

    // Landed: the close-up carried over to where the animal stands, looking at it.
    frames(32);
    EXPECT_LT((active().getPosition() - atAnimal(*animal, kCloseUpEye)).length(), 1.0e-3f);
    EXPECT_LT(off(active(), atAnimal(*animal, kFocus)), 1.0e-3f);
    EXPECT_FLOAT_EQ(active().getFOVY(), 0.6f);
    EXPECT_EQ(log.finished, 0);

    // A request naming no additional view changes nothing; "Side" cuts to the side view in a second.
    send(ZKUMsgCameraRequest(handle, ZKStringToken("Overhead"), 1.0f));
    frames(2);
    EXPECT_LT((active().getPosition() - atAnimal(*animal, kCloseUpEye)).length(), 1.0e-3f);
    send(ZKUMsgCameraRequest(handle, ZKStringToken("Side"), 1.0f));
    frames(31);
    EXPECT_LT((active().getPosition() - atAnimal(*animal, kSideEye)).length(), 1.0e-3f);
    EXPECT_LT(off(active(), atAnimal(*animal, kFocus)), 1.0e-3f);
    EXPECT_EQ(active().getName(), ZKStringToken("MagicMomentCamera"));

    // The moment ends: two seconds back to the stage view, the blur finished once, the stage view
    // current again where it stood.
    send(ZKUMessage(ZKAMsg::SwitchToStageViewCamera));
    frames(30);
    EXPECT_EQ(active().getCameraType(), 6);
    EXPECT_EQ(log.finished, 1) << "the blur fades out in the first half second";
    EXPECT_FALSE(blur.isActive());
    frames(32);
    EXPECT_EQ(active().getName(), ZKStringToken("ExhibitCamera"));
    EXPECT_EQ(active().getCameraType(), 3);
    EXPECT_LT((active().getPosition() - stageEye).length(), 1.0e-3f);
    EXPECT_GT(active().getViewDir().dot(stageDir), 0.9999f);
    frames(10);
    EXPECT_LT((active().getPosition() - stageEye).length(), 1.0e-3f)
        << "the stage view resumes, no second flight";
    EXPECT_EQ(log.finished, 1);
    EXPECT_EQ(log.resets, 2);
}
