// An embedded camera's clip distances are kept to what the renderer handles, whatever its scene says.
#include "game/camera/QXBackdropCameraLoader.h"

#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaBoneAttachment.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "entity/EntityFakes.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/GameAppTestSupport.h"
#include "game/camera/CameraTestSupport.h"
#include "game/camera/QXBackdrop.h"
#include "game/camera/QXCameraFactory.h"
#include "game/camera/QXCameraMgr.h"
#include "physkit/hkxCamera.h"
#include "physkit/hkxScene.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "render/device/RALSetupInfo.h"
#include "render/scene/IZKGSceneCameras.h"
#include "render/scene/KitRecords.h"
#include "render/scene/ZKGSceneCameraList.h"
#include "render/scene/ZKGSceneHelperList.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

namespace
{
// One scene camera "Wide", seeing from 0.1 to 5000.
struct WideSceneRecords
{
    // Everything is wired by pointers to this object's own members, so it has to stay where it was
    // built: a copy's container would still point into the original.
    WideSceneRecords()
    {
        scene.m_rootNode = records.node("Root");
        camera.m_from = {0, 2, -10, 1};
        camera.m_focus = {0, 0, 0, 1};
        camera.m_up = {0, 1, 0, 0};
        // The test can tell clamping from plain copying only while 0.1 lies below
        // kMinEmbeddedNearClip and 5000 (the far clip) above kMaxEmbeddedFarClip.
        camera.m_near = 0.1f;
        camera.m_far = 5000.0f;
        camera.m_fov = 0.8f;
        attachment.m_name = "Wide";
        // The attachment is untyped data, so the class record goes with the pointer to say that it
        // is an hkxCamera.
        attachment.m_attachment = {&camera, &hkxCameraClass};
        // The container takes an array of pointers. With a single attachment, the address of this
        // one pointer serves as an array of length 1.
        attachments = &attachment;
        container.m_attachments = &attachments;
        container.m_numAttachments = 1;
    }

    KitRecords records;
    hkxScene scene;
    hkxCamera camera;
    hkaBoneAttachment attachment;
    hkaBoneAttachment* attachments = nullptr;
    hkaAnimationContainer container;
};

class WideSceneCameras : public IZKGSceneCameras
{
public:
    ZKGSceneCameraList const& getCameraList() const override { return mCameras; }
    ZKGSceneHelperList const& getHelperList() const override { return mHelpers; }
    void readIntListAttributeForObj(void*, char const*, ZKGHKXFlagFieldAttributeLoader::Field&) const override {}

private:
    // Has to stay the first member: members are initialized in declaration order, and both lists
    // below are built from its container and scene.
    WideSceneRecords mRecords;
    ZKGSceneCameraList mCameras{mRecords.container, mRecords.scene};
    ZKGSceneHelperList mHelpers{mRecords.scene};
};

class WideSceneBodies : public FakePhysicsComponent
{
public:
    // The result points into this component, so it is good for as long as the component lives.
    IZKGSceneCameras const* getSceneCameras() const override { return &mScene; }

private:
    WideSceneCameras mScene;
};

class QXBackdropCameraLoaderTest : public GameAppBusTest
{
};
} // namespace

TEST_F(QXBackdropCameraLoaderTest, AnEmbeddedCamerasClipDistancesAreClamped)
{
    RecordingErrorHandler errors;
    SetDeltaTimekeeper time;
    QXCameraMgr cameras(time);
    QXCameraFactory factory(mBus, 1.333f);
    ZKUGUIDGenerator guids(1);
    RALSetupInfo screen;
    // 640 / 480 is 1.333, the same aspect the factory was given.
    screen.width = 640;
    screen.height = 480;
    QXBackdrop backdrop(mBus, ZKIdentifier(ZKStringToken("Pen")), ZKUnicodeStringToken(u"Backdrops/Pen.pmp"), cameras,
                        nullptr);
    ZKURefCountedPtr<IZKPropertyMap> const entityMap = newMap();
    entityMap->setProperty(kNameToken, ZKStringToken("Scenery"), kAllocBucketGeneral);
    // The entity gets its physics component through the property map, and with it the scene
    // cameras that the loader searches.
    entityMap->setProperty(kPhysicsComponentToken, ZKURefCountedPtr<IZKPhysicsComponent>(new WideSceneBodies),
                           kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const entity(new ZKEntity(entityMap));
    // The camera description names its entity "Scenery", so an entity of that name has to be in
    // the backdrop's group before the loader runs.
    backdrop.addEntityToGroup(entity.get());

    ZKURefCountedPtr<IZKPropertyMap> const camera = newMap();
    camera->setProperty(kTypeToken, ZKStringToken("FirstPerson"), kAllocBucketGeneral);
    camera->setProperty(kCameraTypeToken, ZKStringToken("EmbeddedCameraDesc"), kAllocBucketGeneral);
    camera->setProperty(kGameCameraIDToken, ZKString("Overlook"), kAllocBucketGeneral);
    camera->setProperty(kEntityNameToken, ZKStringToken("Scenery"), kAllocBucketGeneral);
    // "Wide" is the name inside the scene, while "Overlook" above is the ID the finished camera is
    // filed under in the backdrop's set.
    camera->setProperty(kCameraNameToken, ZKString("Wide"), kAllocBucketGeneral);
    QXBackdropCameraLoader loader(mBus, factory, time, guids, screen, errors);
    TestEntityMgr entities(mBus);
    ASSERT_TRUE(loader.createCameraFromPropertyMap(backdrop, entities, *camera, nullptr));

    ZKCameraBase const* const made = backdrop.getCameraSet().findCamera(ZKString("Overlook"));
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->getNearClip(), QXBackdropCameraLoader::kMinEmbeddedNearClip);
    EXPECT_FLOAT_EQ(made->getFarClip(), QXBackdropCameraLoader::kMaxEmbeddedFarClip);
    // Clamping is no failure: the camera is made and nothing is reported.
    EXPECT_TRUE(errors.reports.empty());
    // The local entity pointer is declared after the backdrop and so is released before it. Taking
    // the entity out here means the backdrop no longer lists it by then.
    backdrop.removeEntityFromGroup(entity.get());
}
