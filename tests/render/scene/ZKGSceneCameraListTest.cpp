/*
 * Builds camera lists from in-memory records and checks how cameras are found and where their
 * values come from. An attachment supplies the camera itself, while the scene node of the same
 * name supplies the cut-offs and pans, so CameraScene sets up both sides and leaves gaps on
 * purpose. The read helpers start their output values at a marker, which lets a test tell a
 * written 0 from a value left alone.
 */
#include "render/scene/ZKGSceneCameraList.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaBoneAttachment.h"
#include "physkit/hkxCamera.h"
#include "physkit/hkxScene.h"
#include "render/scene/KitRecords.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace
{
// Differs from each value the cameras and nodes hold, so finding it after a call means nothing was
// written.
constexpr float kUnset = -99.0f;

// Cameras as bone attachments: "Main" with every attribute on its node, "Bare" without a node,
// "Partial" with left and right pans only, a second "Main", and a mesh attachment between them.
struct CameraScene
{
    CameraScene()
    {
        hkxNode* const main = records.node("Main");
        records.setGroups(*main, {records.group("Attributes", {{"topCutOff", records.floatValue({0.25f})},
                                                               {"bottomCutOff", records.floatValue({0.5f})},
                                                               {"leftPan", records.floatValue({-30})},
                                                               {"rightPan", records.floatValue({30})},
                                                               {"upPan", records.floatValue({10})},
                                                               {"downPan", records.floatValue({-5})}})});
        hkxNode* const partial = records.node("Partial");
        // An int "upPan" is of the wrong class and counts as absent.
        records.setGroups(*partial, {records.group("Attributes", {{"leftPan", records.floatValue({-4})},
                                                                  {"rightPan", records.floatValue({4})},
                                                                  {"upPan", records.intValue({3})}})});
        // "Bare" and "Mesh" get no node here; only these two names can be matched to attributes.
        scene.m_rootNode = records.node("Root", {}, {main, partial});

        // The fourth component is not part of the result: the getters are expected to return x, y
        // and z only.
        cameras[0].m_from = {1, 2, 3, 1};
        cameras[0].m_focus = {4, 5, 6, 1};
        cameras[0].m_up = {0, 1, 0, 0};
        cameras[0].m_near = 0.5f;
        cameras[0].m_far = 400.0f;
        cameras[0].m_fov = 0.8f;
        cameras[1].m_near = 2.0f;
        cameras[1].m_far = 20.0f;
        cameras[1].m_fov = 1.2f;
        // The order of these calls is the container's order. cameras[2] and cameras[3] keep their
        // default values, which is why the table below expects zeros for "Partial".
        attach("Main", {&cameras[0], &hkxCameraClass});
        attach("Mesh", {records.mesh({}), &hkxMeshClass});
        attach("Bare", {&cameras[1], &hkxCameraClass});
        attach("Partial", {&cameras[2], &hkxCameraClass});
        attach("Main", {&cameras[3], &hkxCameraClass});
        // Taken after the last attach(), because adding to the vector can move its storage and
        // leave an earlier pointer dangling.
        container.m_attachments = attachmentList.data();
        container.m_numAttachments = static_cast<hkInt32>(attachmentList.size());
    }
    void attach(char const* name, hkVariant object)
    {
        hkaBoneAttachment& a = attachments.emplace_back();
        a.m_name = name;
        a.m_attachment = object;
        a.m_boneIndex = 0;
        attachmentList.push_back(&a);
    }

    KitRecords records;
    hkxScene scene;
    hkxCamera cameras[4];
    // A deque, since adding at its end leaves the existing elements where they are; attachmentList
    // keeps pointers to them. Those pointers also mean that a copy of this struct would still
    // refer to the original.
    std::deque<hkaBoneAttachment> attachments;
    std::vector<hkaBoneAttachment*> attachmentList;
    hkaAnimationContainer container;
};

// Use a new one for each read: values a call leaves alone would otherwise still be those of the
// read before.
struct Perspective
{
    float nearDistance = kUnset, farDistance = kUnset, fov = kUnset, top = kUnset, bottom = kUnset;
    bool read(ZKGSceneCameraList const& list, ZKUHandle handle)
    {
        return list.getCameraPerspective(handle, nearDistance, farDistance, fov, top, bottom);
    }
};

struct Pans
{
    float left = kUnset, right = kUnset, up = kUnset, down = kUnset;
    bool read(ZKGSceneCameraList const& list, ZKUHandle handle)
    {
        return list.getPanCameraParameters(handle, left, right, up, down);
    }
};
} // namespace

TEST(ZKGSceneCameraListTest, AFileWithoutCameraAttachmentsHasNoCameras)
{
    KitRecords records;
    hkxScene scene;
    // A node with a camera-like name is not enough; without an attachment there is no camera.
    scene.m_rootNode = records.node("ExhibitCamera");
    hkaAnimationContainer const container;
    ZKGSceneCameraList const list(container, scene);
    EXPECT_EQ(list.getNumCameras(), 0u);
    // Starts as 0, which would be a valid handle in a filled list, so the failed lookup has to
    // overwrite it.
    ZKUHandle handle = 0;
    EXPECT_EQ(list.getCamera(ZKStringToken("ExhibitCamera"), handle), nullptr);
    EXPECT_EQ(handle, ZKGSceneCameraList::kNoCamera);
    Perspective p;
    EXPECT_FALSE(p.read(list, 0));
    EXPECT_EQ(p.nearDistance, kUnset);
}

// Cameras enter in the container's order, other attachments are skipped, and a name used twice
// finds the first.
TEST(ZKGSceneCameraListTest, CamerasAreTheAttachmentsHoldingACameraFoundByFirstName)
{
    CameraScene s;
    ZKGSceneCameraList const list(s.container, s.scene);
    // Five attachments less the mesh. Handles count cameras only, so "Partial" is 2 although it is
    // fourth in the container.
    ASSERT_EQ(list.getNumCameras(), 4u);
    EXPECT_EQ(list.getCameraIndex(ZKStringToken("Main")), 0u);
    EXPECT_EQ(list.getCameraIndex(ZKStringToken("Bare")), 1u);
    EXPECT_EQ(list.getCameraIndex(ZKStringToken("Partial")), 2u);
    EXPECT_EQ(list.getCameraIndex(ZKStringToken("Mesh")), ZKGSceneCameraList::kNoCamera);
    // Compared by address, which tells the first "Main" from the second one in cameras[3].
    EXPECT_EQ(list.getCamera(ZKStringToken("Main")), &s.cameras[0]);
    EXPECT_EQ(list.getCamera(ZKStringToken("Absent")), nullptr);

    hkxCamera const* const main = list.getCamera(ZKStringToken("Main"));
    EXPECT_EQ(ZKGSceneCameraList::getCameraFrom(main), ZKUVector3(1, 2, 3));
    EXPECT_EQ(ZKGSceneCameraList::getCameraFocus(main), ZKUVector3(4, 5, 6));
    EXPECT_EQ(ZKGSceneCameraList::getCameraUp(main), ZKUVector3(0, 1, 0));
    // A null camera is accepted and gives a default vector.
    EXPECT_EQ(ZKGSceneCameraList::getCameraFrom(nullptr), ZKUVector3());
}

TEST(ZKGSceneCameraListTest, PerspectiveAndPansComeFromTheCameraAndItsNode)
{
    CameraScene s;
    ZKGSceneCameraList const list(s.container, s.scene);
    struct Case
    {
        char const* what;
        ZKUHandle handle;
        bool perspective;
        float nearDistance, farDistance, fov, top, bottom;
        bool pans;
        float left, right, up, down;
    };
    // Handles follow the order of the cameras, so 4 is one past the last of four. The "Partial"
    // row shows that a false answer can still come with written values: left and right are -4 and
    // 4, so a caller has to go by the result and not by the numbers.
    Case const cases[] = {
        {"every attribute", 0, true, 0.5f, 400, 0.8f, 0.25f, 0.5f, true, -30, 30, 10, -5},
        // Without a node the cut-offs are 0 and there are no pans; nothing is written.
        {"no node", 1, true, 2, 20, 1.2f, 0, 0, false, kUnset, kUnset, kUnset, kUnset},
        // Pans are read until the first missing one; an int counts as missing.
        {"left and right only", 2, true, 0, 0, 0, 0, 0, false, -4, 4, kUnset, kUnset},
        // An invalid handle writes nothing and answers false for pans too.
        {"past the end", 4, false, kUnset, kUnset, kUnset, kUnset, kUnset, false, kUnset, kUnset, kUnset,
         kUnset},
        {"none", ZKGSceneCameraList::kNoCamera, false, kUnset, kUnset, kUnset, kUnset, kUnset, false, kUnset,
         kUnset, kUnset, kUnset},
    };
    for (Case const& c : cases)
    {
        // Adds the row's description to a failure, since the checks are the same for each case.
        SCOPED_TRACE(c.what);
        Perspective p;
        EXPECT_EQ(p.read(list, c.handle), c.perspective);
        EXPECT_EQ(p.nearDistance, c.nearDistance);
        EXPECT_EQ(p.farDistance, c.farDistance);
        EXPECT_EQ(p.fov, c.fov);
        EXPECT_EQ(p.top, c.top);
        EXPECT_EQ(p.bottom, c.bottom);
        Pans pans;
        EXPECT_EQ(pans.read(list, c.handle), c.pans);
        EXPECT_EQ(pans.left, c.left);
        EXPECT_EQ(pans.right, c.right);
        EXPECT_EQ(pans.up, c.up);
        EXPECT_EQ(pans.down, c.down);
    }
}
