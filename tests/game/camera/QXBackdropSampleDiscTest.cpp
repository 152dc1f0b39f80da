// A backdrop's embedded camera, teleport points and light rig over the sample disc's exhibit scene
// and light rigs.
#include "game/camera/QXBackdrop.h"
#include "game/camera/QXBackdropCameraLoader.h"
#include "game/camera/QXBackdropLightrigLoader.h"
#include "game/camera/QXBackdropTeleporterLoader.h"

#include "core/file/ZKUResourceName.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "entity/EntityFakes.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "entity/gameplay/ZKEntityTeleporter.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/CameraTestSupport.h"
#include "game/camera/QXCameraFactory.h"
#include "game/camera/QXCameraMgr.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "render/ZKRLightRig.h"
#include "render/device/RALSetupInfo.h"
#include "render/model/ZKRPropKeys.h"
#include "render/scene/ZKGScene.h"
#include "render/scene/ZKGSceneLoader.h"
#include "resource/IZKAResourceSystem.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

namespace
{
// Bodies made from a scene file, which carries the scene's cameras and helpers.
class BackdropSceneBodies : public FakePhysicsComponent
{
public:
    // Moves the reference in, so the component shares ownership and the scene lives at least as
    // long as the component does.
    explicit BackdropSceneBodies(ZKURefCountedPtr<ZKGScene> scene) : mScene(std::move(scene)) {}
    IZKGSceneCameras const* getSceneCameras() const override { return mScene.get(); }

private:
    ZKURefCountedPtr<ZKGScene> mScene;
};

// Each test builds a description in code, hands it to a loader and reads the result back together
// with the reports in mErrors. Members are constructed in the order of their declaration, several
// of them from earlier ones, so that order matters.
class QXBackdropSampleDiscTest : public ::testing::Test
{
protected:
    QXBackdropSampleDiscTest()
    {
        mScreen.width = 640;
        mScreen.height = 480;
    }

    IZKUResourceManager& resources() const { return mServices.getResourceSystem().getResourceManager(); }

    // The exhibit entity, carrying the exhibit scene, in the world and in the backdrop.
    void addExhibitEntity()
    {
        ZKURefCountedPtr<ZKGScene> const scene =
            ZKGSceneLoader().loadScene(ZKUResourceName(u"models/exhibit/exhibit"), resources());
        // A fatal assertion returns from this helper alone, which is also why the helper has to
        // return void.
        ASSERT_TRUE(scene);
        ZKURefCountedPtr<IZKPropertyMap> const map(mMaps.createPropertyMap(kAllocBucketGeneral));
        // The camera and teleporter descriptions in the tests name their entity "Exhibit", so this
        // token has to stay the same as theirs.
        map->setProperty(kNameToken, ZKStringToken("Exhibit"), kAllocBucketGeneral);
        map->setProperty(kGUIDToken, 7u, kAllocBucketGeneral);
        map->setProperty(kPhysicsComponentToken,
                         ZKURefCountedPtr<IZKPhysicsComponent>(new BackdropSceneBodies(scene)), kAllocBucketGeneral);
        mEntity = new ZKEntity(map);
        mEntities.adopt(mEntity);
        mEntities.addEntityToWorld(*mEntity);
        // The group is given a bare pointer. A test that calls this helper takes the entity out
        // again before it ends, because the fixture releases mEntity before mBackdrop.
        mBackdrop.addEntityToGroup(mEntity.get());
    }

    // Describes a camera that borrows from the scene camera "ExhibitCamera" of the entity
    // "Exhibit". The id is the key for finding the result in the backdrop's camera set. A test
    // that wants another scene camera overwrites kCameraNameToken afterwards.
    ZKURefCountedPtr<IZKPropertyMap> embeddedCamera(char const* type, char const* id) const
    {
        ZKURefCountedPtr<IZKPropertyMap> const camera(mMaps.createPropertyMap(kAllocBucketGeneral));
        camera->setProperty(kTypeToken, ZKStringToken(type), kAllocBucketGeneral);
        camera->setProperty(kCameraTypeToken, ZKStringToken("EmbeddedCameraDesc"), kAllocBucketGeneral);
        camera->setProperty(kGameCameraIDToken, ZKString(id), kAllocBucketGeneral);
        camera->setProperty(kEntityNameToken, ZKStringToken("Exhibit"), kAllocBucketGeneral);
        camera->setProperty(kCameraNameToken, ZKString("ExhibitCamera"), kAllocBucketGeneral);
        return camera;
    }

    SampleDiscServices mStart;
    // Built from four members of mStart, so mStart must be declared first and is destroyed last.
    QXServiceLayer mServices{mStart.args, mStart.writer, mStart.factoryFactory, mStart.serviceFactory};
    ZKPropertyMapFactory const mMaps;
    RecordingErrorHandler mErrors;
    SetDeltaTimekeeper mTime;
    QXCameraMgr mCameras{mTime};
    QXCameraFactory mCameraFactory{mServices.getMessageHandler(), 1.333f};
    ZKUGUIDGenerator mGUIDs{1};
    RALSetupInfo mScreen;
    TestEntityMgr mEntities{mServices.getMessageHandler()};
    QXBackdrop mBackdrop{mServices.getMessageHandler(), ZKIdentifier(ZKStringToken("SampleExhibit")),
                         ZKUnicodeStringToken(u"Config/Exhibit/SampleExhibitBackdrop.xml"), mCameras, nullptr};
    // Declared last and so released first, before mBackdrop and mEntities go.
    ZKURefCountedPtr<ZKEntity> mEntity;
};
} // namespace

// Runs one good and one bad description through the same loader, to show that a failure neither
// disturbs the camera already made nor leaves one of its own.
TEST_F(QXBackdropSampleDiscTest, AnEmbeddedCameraTakesItsSceneCamerasPlacementAndLens)
{
    addExhibitEntity();
    QXBackdropCameraLoader loader(mServices.getMessageHandler(), mCameraFactory, mTime, mGUIDs, mScreen, mErrors);
    EXPECT_TRUE(loader.createCameraFromPropertyMap(mBackdrop, mEntities, *embeddedCamera("None", "Exhibit"), nullptr));
    ZKURefCountedPtr<IZKPropertyMap> const missing = embeddedCamera("None", "Missing");
    // Replaces the name set by embeddedCamera, so the entity can still be found and just its scene
    // camera cannot.
    missing->setProperty(kCameraNameToken, ZKString("NoSuchCamera"), kAllocBucketGeneral);
    EXPECT_FALSE(loader.createCameraFromPropertyMap(mBackdrop, mEntities, *missing, nullptr));

    // The lookup goes by the game camera id "Exhibit", while the camera's own name is that of the
    // scene camera, "ExhibitCamera".
    ZKCameraBase const* const camera = mBackdrop.getCameraSet().findCamera(ZKString("Exhibit"));
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getName(), ZKStringToken("ExhibitCamera"));
    EXPECT_FLOAT_EQ(camera->getNearClip(), 0.5f);
    EXPECT_FLOAT_EQ(camera->getFarClip(), 400.0f);
    EXPECT_EQ(mBackdrop.getCameraSet().findCamera(ZKString("Missing")), nullptr);
    // One report in all, so the good camera added none.
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("no scene camera \"NoSuchCamera\""), std::string::npos);
    mBackdrop.removeEntityFromGroup(mEntity.get());
}

TEST_F(QXBackdropSampleDiscTest, TeleportPointsWithoutAHelperAreSkipped)
{
    addExhibitEntity();
    ZKURefCountedPtr<IZKPropertyMap> const description(mMaps.createPropertyMap(kAllocBucketGeneral));
    ZKURefCountedPtr<IZKPropertyMap> const teleporter(mMaps.createPropertyMap(kAllocBucketGeneral));
    teleporter->setProperty(kEntityNameToken, ZKStringToken("Exhibit"), kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyVector> const points(new ZKPropertyVector);
    // The unknown helper comes first, so the test also shows that the loader goes on to the next
    // point after a miss.
    points->addProperty(kPropertyType_stringtoken,
                        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                               ZKStringToken("NoSuchHelper")));
    points->addProperty(kPropertyType_stringtoken,
                        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                               ZKStringToken("AnimalSpot")));
    teleporter->setProperty(kTeleportPointsToken, points, kAllocBucketGeneral);
    description->setProperty(kTeleporterToken, teleporter, kAllocBucketGeneral);
    ZKEntityTeleporter teleporter2(mServices.getMessageHandler(), mEntities, resources());

    QXBackdropTeleporterLoader::initializeTeleporterFromPropertyMap(mEntities, teleporter2, *description, mErrors);
    EXPECT_EQ(teleporter2.getNumTeleportPoints(), 1u);
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("\"NoSuchHelper\""), std::string::npos);
    mBackdrop.removeEntityFromGroup(mEntity.get());
}

// Loads twice from one description that changes in between. No entity is needed, so nothing has to
// be taken out of the backdrop.
TEST_F(QXBackdropSampleDiscTest, EmbeddedLightsWinOverTheNamedRigAndTheDefaultRigStandsIn)
{
    ASSERT_NE(mServices.getLightRigFactory(), nullptr);
    QXBackdropLightrigLoader const loader(mServices.getLightRigFactory(), resources(), mErrors);
    ZKURefCountedPtr<IZKPropertyMap> const description(mMaps.createPropertyMap(kAllocBucketGeneral));
    // No rig can be loaded under this name, so the loader has to fall back on its default rig.
    description->setProperty(kExhibitLightRigToken, ZKUnicodeStringToken(u"Environments/Lights/Data/missing"),
                             kAllocBucketGeneral);
    ZKURefCountedPtr<ZKRLightRig> const fallback = loader.loadLightRig(*description);
    ASSERT_TRUE(fallback);
    EXPECT_GT(fallback->getNumTimesOfDay(), 0);

    // An empty map is enough: the presence of kLightsToken decides, not its contents. The missing
    // rig's name is still in the description, so this also shows which of the two takes
    // precedence.
    description->setProperty(kLightsToken, ZKURefCountedPtr<IZKPropertyMap>(mMaps.createPropertyMap(kAllocBucketGeneral)),
                             kAllocBucketGeneral);
    ZKURefCountedPtr<ZKRLightRig> const embedded = loader.loadLightRig(*description);
    ASSERT_TRUE(embedded);
    EXPECT_EQ(embedded->getResourceName(), ZKUResourceName(QXBackdropLightrigLoader::kEmbeddedLightRigName));
    EXPECT_EQ(embedded->getNumTimesOfDay(), 0);
    // Falling back on the default rig is not reported, unlike the missing camera and helper in the
    // tests above.
    EXPECT_TRUE(mErrors.reports.empty());
}
