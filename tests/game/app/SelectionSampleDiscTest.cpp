// A selection highlight requested by message over an entity drawing the exhibit's rocks, built from
// the program's services and drawn into the graphics stand-in with the sample disc's highlight.
#include "console/GX.h"
#include "core/math/ZKUColor.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUUniqueID.h"
#include "core/math/ZKUVector2.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "entity/EntityFakes.h"
#include "entity/SettingFakes.h"
#include "entity/ZKEntity.h"
#include "entity/render/ZKEntityMeshTransformModifier.h"
#include "entity/render/ZKViewRenderer.h"
#include "entity/selection/ZKEntitySelectionFactory.h"
#include "entity/selection/ZKEntitySelectionGraphics.h"
#include "entity/selection/ZKEntitySelectionListener.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/camera/IZKRCameraMgr.h"
#include "platform/console/GXDrawing.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/IZKRModel.h"
#include "render/ZKRBatchedRenderList.h"
#include "render/ZKRPerspectiveCamera.h"
#include "render/ZKRProcessMap.h"
#include "render/ZKRRenderProcessList.h"
#include "render/ZKRRenderer.h"
#include "render/device/IRALDevice.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/ZKRMaterialModeManager.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
class OneCamera : public IZKRCameraMgr
{
public:
    // The camera is borrowed, not owned, so it has to outlive this manager.
    explicit OneCamera(ZKRCamera& camera) : mCamera(camera) {}
    ZKRCamera* getCurrentCamera() const override { return &mCamera; }

private:
    ZKRCamera& mCamera;
};

// The channels are int rather than bytes so that differences can go below zero and sums can pass
// 255 in the checks.
struct Pixel
{
    int r, g, b;
};

// The point must lie inside the picture, since nothing is clamped here. Fractions are cut off, so
// 320.9 reads column 320.
Pixel at(GoldenPicture const& picture, ZKUVector2 const& point)
{
    // Rows follow one another with three bytes a pixel: in a picture 640 wide, point (320, 40)
    // starts at (40 * 640 + 320) * 3 = 77760.
    std::size_t const i =
        (static_cast<std::size_t>(point.y) * picture.width + static_cast<std::size_t>(point.x)) * 3;
    return {picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]};
}
} // namespace

// The rocks are drawn as the frame draws them; then "AddSelectionGraphic" for their entity and
// "RenderSelectionGraphics" lay the highlight's yellow, at half strength, over the rocks only.
TEST(SelectionSampleDiscTest, AHighlightIsLaidOverTheRocksOnly)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ZKRRenderer& renderer = *services.getRenderer();
    IRALDevice& device = *renderer.getRALDevice();
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    IZKUMessageHandler& bus = services.getMessageHandler();

    FakeSetting setting;
    FakeSettingManager settings;
    settings.setting = &setting;
    // The map is filled before the entity is built from it. It sets no position, and the plain
    // pass draws the model with the identity transform, so both have to land on the same place.
    ZKURefCountedPtr<IZKPropertyMap> const description(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    description->setProperty(kGUIDToken, 5u, kAllocBucketGeneral);
    description->setProperty(kModelNameToken, ZKUResourceName(u"models/exhibit/rocks"), kAllocBucketGeneral);
    description->setProperty(kPhysicsComponentToken,
                             ZKURefCountedPtr<IZKPhysicsComponent>(new FakePhysicsComponent),
                             kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const rocks(new (kAllocBucketGeneral) ZKEntity(description));
    setting.entities.adopt(rocks);
    setting.entities.addEntityToWorld(*rocks);

    ZKRPerspectiveCamera camera;
    camera.setProj(0.5f, 400.0f, 640.0f / 480.0f, 0.8f, 0.0f, 0.0f, true);
    camera.setView(ZKUVector3(0, 10, -22), ZKUVector3(0, 1, 0), ZKUVector3(0, 1, 0), true);
    OneCamera cameras(camera);
    ZKUUniqueID ids;
    RecordingErrorHandler errors;
    ZKEntitySelectionFactory factory(bus, resources, ids, services.getMaterialModeManager(),
                                     services.getViewRenderer(), services.getRealTime(),
                                     services.getMeshTransformModifier(), errors);
    // The highlight's graphics and the collecting of the rocks' geometry are given the same frame
    // number.
    int frame = 1;
    ZKEntitySelectionGraphics graphics(frame);
    ZKEntitySelectionListener listener(bus, settings, factory, graphics, device, cameras, errors);

    // The plain pass draws this model directly and not through the entity; both use the same
    // resource name.
    ZKURefCountedPtr<IZKRModel> const model = resources.loadTyped<IZKRModel>(
        ZKUResourceName(u"models/exhibit/rocks"), true, IZKRModel::getStaticResourceType());
    ASSERT_TRUE(model);
    ZKRBatchedRenderList list(ids, services.getMaterialModeManager());
    ZKRRenderProcessList scene(&list, device, &camera, errors);
    ZKRProcessMap map(false, errors);
    // The scene takes slot 0 of the map, through which the model's geometry reaches the render
    // list.
    map.SetList(0, &scene, true);
    GXSetPixelFmt(GX_PF_RGB8_Z24, GX_ZC_LINEAR);
    // The background becomes a dark grey, about 26 of 255 in each channel, and the depth is
    // cleared to the far end so that the rocks pass the depth test.
    device.clearBuffers(true, true, true, ZKUColor(0.1f, 0.1f, 0.1f, 1.0f), 1.0f, 0);
    // Collecting only queues the geometry; Process draws it, so the grab has to come after both.
    model->collectGeometry(frame, map, ZKUTransform::identity(), nullptr);
    scene.Process();
    // The grab is 456 lines high, so a compared point needs a y below 456.
    GoldenPicture const plain = gxtest::grab(0, 0, 640, 456);

    ZKURefCountedPtr<IZKPropertyMap> const request(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    request->setProperty(kGUIDToken, 5u, kAllocBucketGeneral);
    request->setProperty(khighlightMaterialToken, ZKUResourceName(u"materials/highlight"),
                         kAllocBucketGeneral);
    bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::AddEntitySelectionGraphic, request));
    // The count is read straight after the dispatch, with no update of the bus between, so the
    // listener has to act within the dispatch.
    ASSERT_EQ(graphics.getNumGraphics(), 1u);
    // Nothing is cleared since the plain pass, so the highlight blends with the rocks already in
    // the frame buffer.
    bus.dispatchMessage(ZKUMessage(ZKAMsg::RenderEntitySelectionGraphics));
    GoldenPicture const highlighted = gxtest::grab(0, 0, 640, 456);
    // The streamed text is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.reports.empty()) << errors.reports.front();
    // Rendering the highlight has to leave the shared camera with the near clip given to setProj.
    EXPECT_EQ(camera.getNearClip(), 0.5f);

    // The first rock's middle, and a point of the background between the rocks.
    ZKUVector2 rock;
    camera.projectPoint(ZKUVector3(-8.0f, 0.6f, -6.0f), rock);
    ZKUVector2 const background(320.0f, 40.0f);
    Pixel const before = at(plain, rock);
    Pixel const after = at(highlighted, rock);
    Pixel const yellow{255, 217, 51};
    Pixel const was = at(plain, background);
    // The three channel differences are summed: a rock pixel of (60, 60, 60) on a background of
    // (26, 26, 26) gives 102, well over 30.
    EXPECT_GT(std::abs(before.r - was.r) + std::abs(before.g - was.g) + std::abs(before.b - was.b), 30)
        << "the rock lies there";
    // Half strength means the average of rock and yellow: a red of 100 gives (100 + 255) / 2 =
    // 177, and 171 to 183 pass. The margin takes up the rounding of the blend and of the integer
    // division.
    EXPECT_LE(std::abs(after.r - (before.r + yellow.r) / 2), 6);
    EXPECT_LE(std::abs(after.g - (before.g + yellow.g) / 2), 6);
    EXPECT_LE(std::abs(after.b - (before.b + yellow.b) / 2), 6);
    // Outside the rocks no margin is allowed, as an untouched pixel keeps its exact value.
    Pixel const still = at(highlighted, background);
    EXPECT_EQ(still.r, was.r);
    EXPECT_EQ(still.g, was.g);
    EXPECT_EQ(still.b, was.b);

    list.reset();
    bus.dispatchMessage(ZKUMessage(ZKAMsg::RemoveAllEntitySelectionGraphics));
    EXPECT_EQ(graphics.getNumGraphics(), 0u);
}
