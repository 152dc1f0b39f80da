// The baked sample disc's default light rig, loaded by name through the program's resource manager
// with the loader the service layer registered, and the rock's material lit by it on a sphere.
#include "core/math/ZKUUniqueID.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "render/ZKRBatchedRenderList.h"
#include "render/ZKRBufferManager.h"
#include "render/ZKRGeometryData.h"
#include "render/ZKRLightManager.h"
#include "render/ZKRLightRig.h"
#include "render/ZKRLightRigFactory.h"
#include "render/ZKRPerspectiveCamera.h"
#include "render/ZKRRenderer.h"
#include "render/ZKRStaticIB.h"
#include "render/ZKRStaticVB.h"
#include "render/ZKRVertComponents.h"
#include "render/ZKRVertexDescription.h"
#include "render/device/IRALDevice.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/ZKRMaterialModeManager.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "support/GoldenImage.h"

#include "platform/console/GXDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A sphere of radius 0.45 with normals and texture coordinates, in static buffers.
class LitSphere : public ZKRGeometryData
{
public:
    // Builds the sphere in system memory first, as rings of vertices from pole to pole and two
    // triangles for each cell between them, then copies both arrays into static buffers that
    // submit later binds.
    explicit LitSphere(ZKRBufferManager& buffers)
    {
        static ZKRVertexDescription layout;
        // The layout is one static object shared by every sphere, so it is filled only while
        // empty; without the check a second sphere would append the three components again.
        if (layout.getComponents().empty())
        {
            // These pushes follow the field order of Vertex, whose bytes are copied into the
            // buffer as they stand; change the two together.
            layout.pushComponent(ZKRVertComponentPosition::description());
            layout.pushComponent(ZKRVertComponentNormal::description());
            layout.pushComponent(ZKRVertComponentTexCoords0::description());
        }
        std::vector<Vertex> vertices;
        // Both loops include their end value, giving 17 rings of 25 vertices, 425 in all. The last
        // vertex of a ring lies where the first does but needs its own texture coordinate, u = 2
        // instead of 0.
        for (int ring = 0; ring <= kRings; ++ring)
        {
            // Theta runs from 0 at the +y pole to pi at the -y pole, so ring 8 is the equator,
            // where the normal is (cos phi, 0, sin phi).
            float const theta = 3.14159265f * static_cast<float>(ring) / kRings;
            for (int segment = 0; segment <= kSegments; ++segment)
            {
                float const phi = 2.0f * 3.14159265f * static_cast<float>(segment) / kSegments;
                float const n[3] = {std::sin(theta) * std::cos(phi), std::cos(theta),
                                    std::sin(theta) * std::sin(phi)};
                // The unit direction serves as the normal, and scaled by 0.45 as the position. The
                // texture goes twice round the sphere and once from top to bottom.
                vertices.push_back({0.45f * n[0], 0.45f * n[1], 0.45f * n[2], n[0], n[1], n[2],
                                    2.0f * static_cast<float>(segment) / kSegments,
                                    static_cast<float>(ring) / kRings});
            }
        }
        std::vector<unsigned short> indices;
        for (int ring = 0; ring < kRings; ++ring)
        {
            for (int segment = 0; segment < kSegments; ++segment)
            {
                // A row is kSegments + 1 = 25 vertices long, so at(1, 0) is 25. The largest index,
                // at(16, 24) = 424, fits an unsigned short; much finer rings would need that
                // checked again.
                auto const at = [](int r, int s)
                { return static_cast<unsigned short>(r * (kSegments + 1) + s); };
                // The first cell gives 0, 25, 1 and 1, 25, 26: both triangles wind the same way,
                // clockwise seen from outside. At each pole one triangle of the cell has no area,
                // because a ring's vertices meet there.
                indices.insert(indices.end(),
                               {at(ring, segment), at(ring + 1, segment), at(ring, segment + 1),
                                at(ring, segment + 1), at(ring + 1, segment), at(ring + 1, segment + 1)});
            }
        }
        mNumVertices = static_cast<unsigned int>(vertices.size());
        mNumIndices = static_cast<unsigned int>(indices.size());
        mVertices.reset(buffers.createStaticVB(layout, mNumVertices, false));
        mIndices.reset(buffers.createStaticIB(mNumIndices, false));
        // The lock counts elements while the copy counts bytes: 425 vertices of 32 bytes are
        // 13600. The pointer is good only until the unlock.
        std::memcpy(mVertices->lockPrivate(0, mNumVertices, kBufferLock_Default), vertices.data(),
                    vertices.size() * sizeof(Vertex));
        mVertices->unlock();
        std::memcpy(mIndices->lockPrivate(0, mNumIndices, kBufferLock_Default), indices.data(),
                    indices.size() * sizeof(unsigned short));
        mIndices->unlock();
    }
    void submit(IRALDevice& device) const override
    {
        mVertices->bind();
        mIndices->bind();
        // The last argument counts triangles, not indices: 16 * 24 * 6 = 2304 indices make 768.
        device.drawIndexedPrim(kRALTriangleList, 0, 0, mNumVertices, 0, mNumIndices / 3);
    }

private:
    static constexpr int kRings = 16;
    static constexpr int kSegments = 24;
    struct Vertex
    {
        float x, y, z;
        float nx, ny, nz;
        float u, v;
    };

    unsigned int mNumVertices = 0;
    unsigned int mNumIndices = 0;
    std::unique_ptr<ZKRStaticVB> mVertices;
    std::unique_ptr<ZKRStaticIB> mIndices;
};

// Both calls in the first test ask for the same name and type, which lets it compare the pointers
// to see that the second load made no new rig.
ZKURefCountedPtr<ZKRLightRig> loadDefaultRig(QXServiceLayer const& services)
{
    return services.getResourceSystem().getResourceManager().loadTyped<ZKRLightRig>(
        ZKUResourceName(ZKRLightRig::kDefaultLightRigResourceName), true,
        ZKRLightRig::getStaticResourceType());
}
} // namespace

TEST(LightRigSampleDiscTest, TheDefaultRigLoadsByNameWithItsTimesOfDayAndLights)
{
    // Declared before the services built from its members, so it is destroyed after them.
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getLightRigFactory(), nullptr);
    auto const& manager = *static_cast<ZKRLightManager*>(services.getRenderer()->getLightMgr());
    ZKURefCountedPtr<ZKRLightRig> const rig = loadDefaultRig(services);
    ASSERT_TRUE(rig);
    // Asserted rather than expected, since the lines below index both times of day.
    ASSERT_EQ(rig->getNumTimesOfDay(), 2);
    EXPECT_EQ(rig->getTimeOfDay(0)->name, "Day");
    EXPECT_EQ(rig->getTimeOfDay(1)->name, "Evening");
    EXPECT_EQ(rig->getTimeOfDay(1)->time, 1.0f);
    ASSERT_EQ(rig->getNumLights(), 4);
    char const* const names[] = {"Sun", "Fill", "Rim", "Bounce"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(rig->getLightRow(i)->name, names[i]);
    }
    EXPECT_EQ(rig->getCurrentTime(), 0.0f);
    // Light 0 is the sun, and the current time of 0 should give its day colour with none of the
    // evening's mixed in.
    EXPECT_EQ(rig->interpDiffuse(0), ZKUColor(1.0f, 0.95f, 0.85f, 1.0f)) << "the day's sun";
    EXPECT_EQ(rig->getDeviceLights().size(), 4u);
    EXPECT_EQ(loadDefaultRig(services).get(), rig.get()) << "cached";

    // The exhibit's backdrop lights it with a clone of its own: the device's eight lights are the
    // cached rig's four and the clone's four.
    ASSERT_TRUE(loadSampleExhibitSetting(services));
    ZKRLightRig const* const clone = services.getSettingManager().getLightRig();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, rig.get());
    EXPECT_EQ(clone->getDeviceLights().size(), 4u);
    EXPECT_EQ(manager.getNumLights(), 8u);
    // Searches everything the writer has collected since the services were built, the exhibit's
    // loading included.
    EXPECT_EQ(std::count_if(start.writer.lines.begin(), start.writer.lines.end(),
                            [](std::string const& line)
                            { return line.find("Light rig") != std::string::npos; }),
              0);
}

// The default rig's clone, the exhibit backdrop's, pushed on the program's light manager lights the
// rock's material on a sphere: the key sun from the upper left through the one hardware light the
// manager switches on, the rest through the ambient colour.
TEST(LightRigSampleDiscTest, ASphereLitByTheDefaultRig)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ZKRRenderer& renderer = *services.getRenderer();
    // The setting has to be loaded before its light rig is asked for below.
    ASSERT_TRUE(loadSampleExhibitSetting(services));
    ZKRLightRig* const clone = services.getSettingManager().getLightRig();
    ASSERT_NE(clone, nullptr);
    ZKURefCountedPtr<IZKRMaterial> const rock =
        services.getResourceSystem().getResourceManager().loadTyped<IZKRMaterial>(
            ZKUResourceName(u"models/exhibit/rock"), true, kResourceTypeMat);
    ASSERT_TRUE(rock);

    renderer.setView(ZKUTransform::identity(), ZKUVector3(0, 0, 0));
    // Round on the 640 x 456 frame.
    ZKUTransform proj;
    // Narrowing x by 456 / 640 = 0.7125 makes the radius 0.45 * 0.7125 * 320 = 102.6 pixels
    // across, equal to 0.45 * 228 down.
    proj.setRow(0, ZKUVector3(456.0f / 640.0f, 0, 0));
    renderer.setProj(proj);
    // Its buffers come from the services' buffer manager; declared later, the sphere frees them
    // first.
    LitSphere sphere(*renderer.getBufferMgr());
    ZKUTransform place;
    // With radius 0.45 the sphere spans z from -0.95 to -0.05, so it stays whole between -1 and 0.
    place.setTranslation(ZKUVector3(0, 0, -0.5f));
    ZKUUniqueID ids;
    ZKRBatchedRenderList list(ids, services.getMaterialModeManager());
    ZKRPerspectiveCamera camera;
    GXSetPixelFmt(GX_PF_RGB8_Z24, GX_ZC_LINEAR);
    renderer.getRALDevice()->clearBuffers(true, true, true, ZKUColor(0.1f, 0.1f, 0.15f, 1.0f), 1.0f, 0);
    // The picture is drawn and cleared whole, rather than in the anti-aliased halves of a frame.
    GXSetDispCopySrc(0, 0, 640, 456);
    // The true flag clears the frame buffer as it is copied out, so the sphere is drawn on a
    // cleared picture.
    GXCopyDisp(renderer.getRALDevice()->getBackBuffer(), true);
    IZKRLightManager& lights = *renderer.getLightMgr();
    // The clone's context must stay pushed until the list has rendered, and is popped afterwards
    // to leave the manager's stack as it was.
    ASSERT_TRUE(lights.pushLightContext(clone));
    list.add(&sphere, rock.get(), &place, camera, place.getTranslation(), nullptr, nullptr);
    list.render(*renderer.getRALDevice());
    list.reset();
    lights.popLightContext();
    EXPECT_TRUE(matchesGolden("default_rig_lit_sphere", gxtest::grab(0, 0, 640, 456)));
}
