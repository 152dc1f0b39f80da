// The embedded camera finder over the sample disc's exhibit scene: a backdrop entity carrying the
// scene gives the description the scene camera's placement and lens.
#include "game/camera/QXCameraDescriptionBase.h"
#include "game/camera/QXEmbeddedCameraFinder.h"
#include "game/entity/component/QXModelComponent.h"

#include "core/file/ZKUResourceName.h"
#include "entity/EntityFakes.h"
#include "entity/ZKEntity.h"
#include "entity/ZKEntityVectorGroup.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "render/IZKModelComponent.h"
#include "render/scene/ZKGScene.h"
#include "render/scene/ZKGSceneLoader.h"
#include "resource/IZKAResourceSystem.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Bodies made from a scene file, which carries the scene's cameras.
class SceneBodies : public FakePhysicsComponent
{
public:
    explicit SceneBodies(ZKURefCountedPtr<ZKGScene> scene) : mScene(std::move(scene)) {}
    // The scene is itself the source of cameras, so its plain pointer is handed out; it stays good
    // as long as this component holds the scene.
    IZKGSceneCameras const* getSceneCameras() const override { return mScene.get(); }

private:
    // Shares ownership, so the scene lives on even if the test's own pointer goes first.
    ZKURefCountedPtr<ZKGScene> mScene;
};
} // namespace

TEST(QXEmbeddedCameraFinderSampleDiscTest, TheExhibitEntitysSceneGivesItsCameraToTheDescription)
{
    // Declared before the service layer, which is built from its parts, and so destroyed after it.
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getRenderer(), nullptr);
    // Loaded through the service layer's own resource manager, so the test reads the scene from
    // the sample disc as the game's resources are read.
    ZKURefCountedPtr<ZKGScene> const scene = ZKGSceneLoader().loadScene(
        ZKUResourceName(u"models/exhibit/exhibit"), services.getResourceSystem().getResourceManager());
    ASSERT_TRUE(scene);

    ZKPropertyMapFactory const maps;
    ZKURefCountedPtr<IZKPropertyMap> const entityMap(maps.createPropertyMap(kAllocBucketGeneral));
    // The finder looks the entity up by this name, which must equal the kEntityNameToken entry of
    // the description below.
    entityMap->setProperty(kNameToken, ZKStringToken("Exhibit"), kAllocBucketGeneral);
    // Held as a pointer to the component interface, so the finder meets the fake as it would any
    // other physics component.
    entityMap->setProperty(kPhysicsComponentToken, ZKURefCountedPtr<IZKPhysicsComponent>(new SceneBodies(scene)),
                           kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const entity(new ZKEntity(entityMap));
    ZKEntityVectorGroup backdrop(services.getMessageHandler());
    backdrop.addEntityToGroup(entity.get());

    ZKURefCountedPtr<IZKPropertyMap> const description(maps.createPropertyMap(kAllocBucketGeneral));
    // The entity's name is a ZKStringToken while the camera's name is a ZKString; the two entries
    // differ in type and should be kept so.
    description->setProperty(kEntityNameToken, ZKStringToken("Exhibit"), kAllocBucketGeneral);
    description->setProperty(kCameraNameToken, ZKString("ExhibitCamera"), kAllocBucketGeneral);
    RecordingErrorHandler errors;
    QXEmbeddedCameraFinder const finder(*description, backdrop, errors);
    // Stops the test here if the lookup failed, as the values below all come from the camera
    // found.
    ASSERT_NE(finder.getCamera(), nullptr);
    EXPECT_EQ(finder.getCameraPosition(), ZKUVector3(0, 12, -24));
    ZKUTransform spot;
    // Helpers come from the same scene as the camera. The check is that the spot is found; its
    // place is left open.
    EXPECT_TRUE(finder.getHelperLocation(ZKStringToken("AnimalSpot"), spot));

    // The description map holds just the two names, with no placement or lens, so the values
    // checked below can come from nowhere but the scene's camera.
    QXCameraDescriptionBase const camera(*description, finder, errors);
    EXPECT_EQ(camera.getPosition(), ZKUVector3(0, 12, -24));
    // The camera stands at (0, 12, -24) and looks at the origin. The distance is sqrt(720), about
    // 26.83, which makes the unit direction about (0, -0.447, 0.894).
    float const length = std::sqrt(12.0f * 12.0f + 24.0f * 24.0f);
    EXPECT_NEAR(camera.getDir().y, -12.0f / length, 1e-5f);
    EXPECT_NEAR(camera.getDir().z, 24.0f / length, 1e-5f);
    EXPECT_FLOAT_EQ(camera.getNearClip(), 0.5f);
    EXPECT_FLOAT_EQ(camera.getFarClip(), 400.0f);
    // The angle is in radians, about 45.8 degrees.
    EXPECT_FLOAT_EQ(camera.getFOVY(), 0.8f);
    EXPECT_TRUE(errors.reports.empty());
    // Taken out while both the group and the entity still exist, so the group is not left with an
    // entity that the test has released.
    backdrop.removeEntityFromGroup(entity.get());
}

// Until physics components are made, the entity's model component carries the same scene file;
// an entity with neither offers no scene.
TEST(QXEmbeddedCameraFinderSampleDiscTest, WithoutAPhysicsComponentTheModelComponentsSceneIsUsed)
{
    // The same services as in the test above, built anew so that neither test depends on what the
    // other has loaded.
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ZKURefCountedPtr<ZKGScene> const scene = ZKGSceneLoader().loadScene(
        ZKUResourceName(u"models/exhibit/exhibit"), services.getResourceSystem().getResourceManager());
    ASSERT_TRUE(scene);
    ZKPropertyMapFactory const maps;
    ZKEntityVectorGroup backdrop(services.getMessageHandler());
    ZKURefCountedPtr<IZKPropertyMap> const modelled(maps.createPropertyMap(kAllocBucketGeneral));
    modelled->setProperty(kNameToken, ZKStringToken("Exhibit"), kAllocBucketGeneral);
    // No physics component is set on this entity, which leaves the model component as the one way
    // to the scene.
    modelled->setProperty(kModelComponentToken, ZKURefCountedConstPtr<IZKModelComponent>(new QXModelComponent(scene, services.getMessageHandler())),
                          kAllocBucketGeneral);
    // Carries a name and nothing else: the finder can find the entity, but gets no scene from it.
    ZKURefCountedPtr<IZKPropertyMap> const bare(maps.createPropertyMap(kAllocBucketGeneral));
    bare->setProperty(kNameToken, ZKStringToken("Bare"), kAllocBucketGeneral);
    // The array owns the entities while the group is given plain pointers, so it must stay in
    // scope until they are removed again.
    ZKURefCountedPtr<ZKEntity> const entities[] = {ZKURefCountedPtr<ZKEntity>(new ZKEntity(modelled)),
                                                   ZKURefCountedPtr<ZKEntity>(new ZKEntity(bare))};
    for (ZKURefCountedPtr<ZKEntity> const& entity : entities)
    {
        backdrop.addEntityToGroup(entity.get());
    }

    // Both entities are in the group at once, so "Bare" must fail for lack of a scene of its own
    // and must not borrow that of "Exhibit".
    for (char const* name : {"Exhibit", "Bare"})
    {
        ZKURefCountedPtr<IZKPropertyMap> const description(maps.createPropertyMap(kAllocBucketGeneral));
        description->setProperty(kEntityNameToken, ZKStringToken(name), kAllocBucketGeneral);
        description->setProperty(kCameraNameToken, ZKString("ExhibitCamera"), kAllocBucketGeneral);
        // A fresh record for each name keeps the count of reports below tied to one lookup.
        RecordingErrorHandler errors;
        QXEmbeddedCameraFinder const finder(*description, backdrop, errors);
        bool const modelledOne = std::string(name) == "Exhibit";
        EXPECT_EQ(finder.getCamera() != nullptr, modelledOne) << name;
        // A scene found by way of the model component is no error, so the missing physics
        // component goes unreported; an entity with neither component gives exactly one report.
        EXPECT_EQ(errors.reports.size(), modelledOne ? 0u : 1u) << name;
    }
    // The entities are declared after the group and so are destroyed before it; removing them here
    // keeps the group from outliving its members.
    for (ZKURefCountedPtr<ZKEntity> const& entity : entities)
    {
        backdrop.removeEntityFromGroup(entity.get());
    }
}
