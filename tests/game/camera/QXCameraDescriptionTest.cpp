// Camera descriptions read from backdrop camera maps: the tag, the lens and placement over a scene
// camera, the game data, the shadow box, the embedded camera finder's failures and the aspect fit.
#include "game/camera/QXCameraDescriptionBase.h"
#include "game/camera/QXCameraDescriptionTag.h"
#include "game/camera/QXCameraShadowBoxLoader.h"
#include "game/camera/QXEmbeddedCameraFinder.h"

#include "entity/EntityFakes.h"
#include "entity/ZKEntity.h"
#include "entity/ZKEntityVectorGroup.h"
#include "game/app/registry/QXPropKeys.h"
#include "physkit/hkxCamera.h"
#include "game/app/GameAppTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyLists.h"
#include "render/ZKRAspectRatio.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A scene camera found, or none, with its hide list.
class FakeCameraFinder : public IQXEmbeddedCameraFinder
{
public:
    // The three queries the tests don't steer give fixed answers: no helper is known and the
    // position is the origin.
    hkxCamera const* getCamera() const override { return camera; }
    // Appends to the caller's list without clearing it, and adds nothing while there is no camera,
    // even if hidden has entries.
    void fillHideList(HideList& list) const override
    {
        if (camera != nullptr)
            list.insert(list.end(), hidden.begin(), hidden.end());
    }
    bool getHelperLocation(ZKStringToken const&, ZKUTransform&) const override { return false; }
    ZKUVector3 getCameraPosition() const override { return {}; }

    // Not owned: the test keeps the scene camera alive for as long as the finder is used.
    hkxCamera const* camera = nullptr;
    std::vector<int> hidden;
};

// Compares component by component with a tolerance of 1e-5, because normalised directions carry
// float rounding that an exact comparison would trip over.
void expectNearVector(ZKUVector3 const& actual, ZKUVector3 const& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class QXCameraDescriptionTest : public GameAppBusTest
{
protected:
    // Builds the nested map that goes under kShadowFocusBoxToken. Position (0, 1, 0) with size
    // (40, 15, 40) makes a whole box; without the size the entry is present but incomplete, which
    // the loader treats differently from no entry.
    ZKURefCountedPtr<IZKPropertyMap> boxMap(bool withSize) const
    {
        ZKURefCountedPtr<IZKPropertyMap> const box = newMap();
        box->setProperty(kShadowFocusBoxPositionToken, ZKUVector3(0, 1, 0), kAllocBucketGeneral);
        if (withSize)
            box->setProperty(kShadowFocusBoxSizeToken, ZKUVector3(40, 15, 40), kAllocBucketGeneral);
        return box;
    }

    // Handed by reference to the code under test. Reports pile up through a test, so a test that
    // counts them must clear the list or count from the start.
    RecordingErrorHandler mErrors;
};

// One row of the classification table. A null type or cameraType means that its key is left out of
// the map, which is not the same case as a text that is not recognised.
struct TagCase
{
    char const* type;
    char const* cameraType;
    int expectedType;
    bool embedded;
    int reports;
};
} // namespace

TEST_F(QXCameraDescriptionTest, TheTagClassifiesByTypeAndCameraTypeAndReportsUnknownTexts)
{
    // The rows separate three outcomes. Known pairs give their number without a report, and "None"
    // and "FirstPerson" both give 0. A misspelt type or an unknown camera type gives 0 with one
    // report. A key left out gives 0 in silence. The embedded flag follows the camera type text
    // alone, as the "FirstPerson" row shows with type 0 and embedded true.
    TagCase const cases[] = {
        {"ZooOverview", "CameraDesc", 2, false, 0},     {"StageView", "CameraDesc", 3, false, 0},
        {"Transition", "EmbeddedCameraDesc", 4, true, 0}, {"AnimalEditor", "CameraDesc", 5, false, 0},
        {"MagicMoment", "CameraDesc", 6, false, 0},     {"FirstPerson", "EmbeddedCameraDesc", 0, true, 0},
        {"None", "CameraDesc", 0, false, 0},            {"StageVeiw", "CameraDesc", 0, false, 1},
        {"StageView", "Camera", 0, false, 1},           {nullptr, "CameraDesc", 0, false, 0},
        {"StageView", nullptr, 0, false, 0},
    };
    for (TagCase const& c : cases)
    {
        // A std::string must not be built from a null pointer, so a dash stands for a key left
        // out.
        SCOPED_TRACE(std::string(c.type ? c.type : "-") + "/" + (c.cameraType ? c.cameraType : "-"));
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        if (c.type != nullptr)
            map->setProperty(kTypeToken, ZKStringToken(c.type), kAllocBucketGeneral);
        if (c.cameraType != nullptr)
            map->setProperty(kCameraTypeToken, ZKStringToken(c.cameraType), kAllocBucketGeneral);
        map->setProperty(kGameCameraIDToken, ZKString("Main"), kAllocBucketGeneral);
        // Cleared for each row, so that the count below belongs to this row's tag alone.
        mErrors.reports.clear();
        QXCameraDescriptionTag const tag(*map, mErrors);
        EXPECT_EQ(tag.type, c.expectedType);
        EXPECT_EQ(tag.embedded, c.embedded);
        EXPECT_EQ(mErrors.reports.size(), static_cast<std::size_t>(c.reports));
        // The id hangs on both keys being present, not on their texts being known: "StageVeiw" is
        // reported and still yields "Main", while a row with a null leaves the id empty although
        // the map holds one.
        bool const classified = c.type != nullptr && c.cameraType != nullptr;
        EXPECT_STREQ(tag.id.c_str(), classified ? "Main" : "");
    }
}

// Layers a map over a scene camera: where both give a value the map's wins, where only the scene
// has one it comes through, and the two hide lists are joined.
TEST_F(QXCameraDescriptionTest, KeysOverTheSceneCameraGiveLensPlacementHideTypesAndBox)
{
    hkxCamera scene;
    // The eye is 10 up and 20 back from the focus at the origin, so the view direction is (0, -10,
    // 20) divided by sqrt(500), about (0, -0.447, 0.894).
    scene.m_from = hkVector4{0, 10, -20, 1};
    scene.m_focus = hkVector4{0, 0, 0, 1};
    scene.m_up = hkVector4{0, 1, 0, 0};
    // The near clip has no key in the map, so 0.5 must survive; the far clip 300 and the field of
    // view 0.6 must give way to the keys set further down.
    scene.m_near = 0.5f;
    scene.m_far = 300.0f;
    scene.m_fov = 0.6f;
    FakeCameraFinder finder;
    finder.camera = &scene;
    finder.hidden = {4, 9};

    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    map->setProperty(kFOVYToken, 90.0f, kAllocBucketGeneral);
    // The list holds floats where ids are whole numbers. The expected 3 and -1 show truncation
    // towards zero; rounding down would turn -1.2 into -2.
    map->setProperty(kHideTypesToken, ZKPropertyFloatList{3.7f, -1.2f}, kAllocBucketGeneral);
    map->setProperty(kShadowFocusBoxToken, boxMap(true), kAllocBucketGeneral);
    map->setProperty(kGameCameraIDToken, ZKString("Stage"), kAllocBucketGeneral);
    map->setProperty(kFarClipToken, 500.0f, kAllocBucketGeneral);
    QXCameraDescriptionBase const description(*map, finder, mErrors);

    EXPECT_EQ(description.getCameraType(), 1);
    // 90 degrees in radians. The expected 1.570797 is about five float steps above pi/2, and
    // EXPECT_FLOAT_EQ allows four, so a more exact conversion factor than 0.0174533 would fail
    // here.
    EXPECT_FLOAT_EQ(description.getFOVY(), 1.570797f);
    EXPECT_FLOAT_EQ(description.getNearClip(), 0.5f);
    EXPECT_FLOAT_EQ(description.getFarClip(), 500.0f);
    expectNearVector(description.getPosition(), ZKUVector3(0, 10, -20));
    float const length = std::sqrt(500.0f);
    expectNearVector(description.getDir(), ZKUVector3(0, -10 / length, 20 / length));
    ASSERT_EQ(description.getNumHideTypes(), 4);
    std::vector<int> hidden;
    for (int i = 0; i < description.getNumHideTypes(); ++i)
        hidden.push_back(description.getHideType(i));
    // Order matters: the scene camera's 4 and 9 come first, then the map's 3 and -1.
    EXPECT_EQ(hidden, (std::vector<int>{4, 9, 3, -1}));
    ZKRAABox box;
    ASSERT_TRUE(description.getShadowFocusBox(box));
    // The map gives full sizes and the box answers with halves, so (40, 15, 40) reads back as (20,
    // 7.5, 20).
    expectNearVector(box.getHalfExtents(), ZKUVector3(20, 7.5f, 20));
    EXPECT_STREQ(description.getId().c_str(), "Stage");
    EXPECT_FLOAT_EQ(description.getToolPlaneDistance(), 4.5f);
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(QXCameraDescriptionTest, WithoutASceneCameraTheDefaultsAndKeysStandAndALookAtAloneLooksFromTheOrigin)
{
    FakeCameraFinder const none;
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    // Only the look-at point is given. The eye stays at the origin, so looking at (0, 0, 5) gives
    // the direction (0, 0, 1).
    map->setProperty(kLookAtPositionToken, ZKUVector3(0, 0, 5), kAllocBucketGeneral);
    QXCameraDescriptionBase const description(*map, none, mErrors);
    EXPECT_FLOAT_EQ(description.getNearClip(), 0.1f);
    EXPECT_FLOAT_EQ(description.getFarClip(), 1000.0f);
    // A quarter of pi, which is 45 degrees, when neither a key nor a scene camera sets the field
    // of view.
    EXPECT_FLOAT_EQ(description.getFOVY(), 0.7853982f);
    EXPECT_STREQ(description.getId().c_str(), "undefined");
    expectNearVector(description.getPosition(), ZKUVector3(0, 0, 0));
    expectNearVector(description.getDir(), ZKUVector3(0, 0, 1));
    expectNearVector(description.getUp(), ZKUVector3(0, 1, 0));
    EXPECT_EQ(description.getNumHideTypes(), 0);
    ZKRAABox box;
    EXPECT_FALSE(description.getShadowFocusBox(box));
}

TEST_F(QXCameraDescriptionTest, AnIncompleteShadowBoxLoadsNothingWithAReport)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    map->setProperty(kShadowFocusBoxToken, boxMap(false), kAllocBucketGeneral);
    // Filled beforehand with values the map does not contain, so that a loader writing the
    // position (0, 1, 0) before it notices the missing size would be caught.
    ZKRAABox box(ZKUVector3(9, 9, 9), 2, 2, 2);
    EXPECT_FALSE(QXCameraShadowBoxLoader::loadShadowBox(*map, box, &mErrors));
    EXPECT_EQ(box.getPos(), ZKUVector3(9, 9, 9));
    EXPECT_EQ(mErrors.reports.size(), 1u);

    FakeCameraFinder const none;
    // The description loads the box while it is built and passes the same error handler on, which
    // brings the second report.
    QXCameraDescriptionBase const description(*map, none, mErrors);
    EXPECT_FALSE(description.getShadowFocusBox(box)) << "the description's box stays empty";
    EXPECT_EQ(mErrors.reports.size(), 2u);
    // A fresh map has no box entry at all. The result is false again, but the report count must
    // stay at 2, since a shadow box is optional.
    EXPECT_FALSE(QXCameraShadowBoxLoader::loadShadowBox(*newMap(), box, &mErrors));
    EXPECT_EQ(mErrors.reports.size(), 2u) << "no box at all is no error";
}

// Each of the three names fails at a later stage: no such entity, an entity without a physics
// component, and an entity whose component yields no camera.
TEST_F(QXCameraDescriptionTest, TheFinderReportsOnceWhatItCannotFindAndGivesNoCamera)
{
    ZKEntityVectorGroup backdrop(mBus);
    ZKURefCountedPtr<IZKPropertyMap> const plainMap = newMap();
    plainMap->setProperty(kNameToken, ZKStringToken("Plain"), kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const plain(new ZKEntity(plainMap));
    backdrop.addEntityToGroup(plain.get());
    ZKURefCountedPtr<IZKPropertyMap> const bodyMap = newMap();
    bodyMap->setProperty(kNameToken, ZKStringToken("Bodies"), kAllocBucketGeneral);
    bodyMap->setProperty(kPhysicsComponentToken,
                         ZKURefCountedPtr<IZKPhysicsComponent>(new FakePhysicsComponent()), kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const bodies(new ZKEntity(bodyMap));
    backdrop.addEntityToGroup(bodies.get());

    for (char const* entity : {"Missing", "Plain", "Bodies"})
    {
        SCOPED_TRACE(entity);
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kEntityNameToken, ZKStringToken(entity), kAllocBucketGeneral);
        map->setProperty(kCameraNameToken, ZKString("Cam"), kAllocBucketGeneral);
        mErrors.reports.clear();
        // Three queries follow, yet one report is expected for the finder's whole life: a failed
        // lookup must not be reported again by each query.
        QXEmbeddedCameraFinder const finder(*map, backdrop, mErrors);
        EXPECT_EQ(finder.getCamera(), nullptr);
        IQXEmbeddedCameraFinder::HideList hidden;
        finder.fillHideList(hidden);
        EXPECT_TRUE(hidden.empty());
        ZKUTransform helper;
        EXPECT_FALSE(finder.getHelperLocation(ZKStringToken("Spot"), helper));
        ASSERT_EQ(mErrors.reports.size(), 1u);
        // The report has to contain the entity's name, so that whoever edits the map can tell
        // which entry is at fault.
        EXPECT_NE(mErrors.reports[0].find(entity), std::string::npos) << mErrors.reports[0];
    }
    // Both references are declared after the group and are released before it, so the entities are
    // taken out first and the group keeps no entry for them.
    backdrop.removeEntityFromGroup(plain.get());
    backdrop.removeEntityFromGroup(bodies.get());
}

TEST(ZKRAspectRatioTest, ARequestNearTheScreensAspectIsKeptOtherwiseTheScreensIsTaken)
{
    // The screen's aspect is 640 / 480, about 1.333. A request of 1.5 is 0.167 away and is kept;
    // 1.777 is 0.444 away and is replaced by the screen's own.
    EXPECT_FLOAT_EQ(ZKRAspectRatio::adjust(640, 480, 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(ZKRAspectRatio::adjust(640, 480, 1.777f), 640.0f / 480.0f);
}
