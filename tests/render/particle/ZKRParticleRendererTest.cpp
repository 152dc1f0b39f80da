// The basic billboard renderer, its depth sort and its segments, and the renderer factory, on a
// started renderer over the recording device.
#include "../StartedRendererTest.h"
#include "core/message/ZKUpdateablesSet.h"
#include "core/xml/ZKUXMLDocument.h"
#include "render/IZKRProcessList.h"
#include "render/ZKRPerspectiveCamera.h"
#include "render/material/ZKRMaterial.h"
#include "render/particle/ZKRParticleEmitterFactory.h"
#include "render/particle/ZKRParticleManager.h"
#include "render/particle/ZKRParticleModifierFactory.h"
#include "core/math/ZKUPlane.h"
#include "render/particle/ZKRParticleRendererBasic.h"
#include "render/particle/ZKRParticleRendererDecal.h"
#include "render/particle/ZKRParticleRendererFactory.h"
#include "render/particle/ZKRParticleRendererOriented.h"
#include "render/particle/ZKRParticleRendererVelStretch.h"
#include "render/particle/ZKRParticleRendererVelocity.h"
#include "render/particle/ZKRWaterWakeParticleRenderer.h"
#include "render/particle/ZKRParticleSimulator.h"
#include "render/particle/ZKRParticleStream.h"
#include "render/particle/ZKRParticleSystem.h"
#include "support/HostAllocations.h"
#include "support/MemoryManagerUse.h"
#include "support/NullResourceManager.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
// Serves the default particle material and counts every material load by name.
class ParticleMaterials : public NullResourceManager
{
public:
    ParticleMaterials(ZKUTimekeeper const& time, ZKUpdateablesSet& updateables)
        : defaultMaterial(new ZKRMaterial(ZKUResourceName(u"Materials/default_particle"), time, updateables))
    {
    }
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        ++loads[name];
        return type == kResourceTypeMat && name == ZKUResourceName(u"Materials/default_particle")
                   ? defaultMaterial.get()
                   : nullptr;
    }
    ZKURefCountedPtr<ZKRMaterial> defaultMaterial;
    mutable std::map<ZKUResourceName, int> loads;
};

// Keeps what is added, with the camera it was given.
class ParticleListRecord : public IZKRProcessList
{
public:
    struct Added
    {
        ZKRGeometryData* geometry;
        IZKRMaterial* material;
        ZKUVector3 position;
    };
    void Process() override {}
    void Add(ZKRProcessListEntry const& entry) override
    {
        added.push_back({entry.geometry, entry.material, entry.position});
    }
    bool IsEmpty() const override { return added.empty(); }
    void Reset() override { added.clear(); }
    ZKRCamera const* GetCamera() const override { return camera; }
    void DeleteContainer() override {}
    std::vector<Added> added;
    ZKRCamera const* camera = nullptr;
};

struct ParticleVertex
{
    float x, y, z;
    unsigned char colour[4];
    float u, v;
};
static_assert(sizeof(ParticleVertex) == 24);

class ZKRParticleRendererTest : public StartedRendererTest
{
protected:
    ZKRParticleRendererTest()
    {
        start();
        ZKRParticleSimulator::setupStaticData();
        camera.setView(ZKUVector3(0, 0, 10), ZKUVector3(0, 0, 0), ZKUVector3(0, 1, 0), true);
        camera.setProj(0.1f, 100.0f, 1.0f, 1.0f, 0.0f, 0.0f, true);
        camera.updateWorldCameraFrustum();
        list.camera = &camera;
    }

    // A system of one simulator with a renderer of the given element and count particles at the
    // given positions (the rest at the origin).
    template <class Kind = ZKRParticleRendererBasic>
    Kind& makeParticles(char const* renderer, int count, std::vector<ZKUVector3> const& positions = {})
    {
        ZKUXMLDocument document;
        EXPECT_TRUE(document.loadData(renderer));
        auto* const made =
            dynamic_cast<Kind*>(ZKRParticleRendererFactory::readFromXML(document.getFirstChild(), materials));
        auto* const simulator = new ZKRParticleSimulator;
        simulator->setRenderer(made, true);
        simulator->setDieWhenEmpty(false);
        system->addSimulator(simulator, true);
        system->postLoad();
        system->update(0.0f);
        for (int i = 0; i < count; ++i)
        {
            simulator->addParticle();
        }
        auto* const position = simulator->getStream()->getAsOutput<ZKUVector3>("position");
        for (std::size_t i = 0; i < positions.size(); ++i)
        {
            (*position)[static_cast<int>(i)] = positions[i];
        }
        return *made;
    }
    ZKRParticleSimulator& simulator() { return *system->getSimulators()[0]; }
    // Makes the channel per particle and writes its first values. A new channel re-lays the records
    // out and clears them, so positions go last.
    template <class T> void setChannel(char const* name, std::vector<T> const& values)
    {
        ZKRParticleStream& stream = *simulator().getStream();
        auto* const channel = stream.getAsOutput<T>(name);
        EXPECT_TRUE(stream.allocate(stream.getCapacity()));
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            (*channel)[static_cast<int>(i)] = values[i];
        }
    }
    std::vector<ParticleVertex> vertices(ZKRParticleRendererSegmented const& renderer, int count)
    {
        std::vector<ParticleVertex> out(static_cast<std::size_t>(4 * count));
        renderer.setVertices(0, count, out.data(), ZKUTransform::identity());
        return out;
    }

    ZKUpdateablesSet updateables;
    ParticleMaterials materials{mTime, updateables};
    ZKRPerspectiveCamera camera;
    ParticleListRecord list;
    ZKURefCountedPtr<ZKRParticleSystem> system{new ZKRParticleSystem(ZKUResourceName(u"t.psys"))};
};
} // namespace

TEST_F(ZKRParticleRendererTest, ParticlesGoOutInSegmentsOfTwoThousandCulledByTheirBounds)
{
    std::vector<ZKUVector3> positions(4500, ZKUVector3(0, 0, 0));
    // The middle batch lies behind the camera.
    std::fill(positions.begin() + 2000, positions.begin() + 4000, ZKUVector3(0, 0, 50));
    ZKRParticleRendererBasic& renderer = makeParticles(R"(<renderer type="1"/>)", 4500, positions);
    ASSERT_TRUE(simulator().collectGeometryData(list));
    ASSERT_EQ(renderer.getSegmentCount(), 3u);
    ASSERT_EQ(list.added.size(), 2u);
    auto const& first = dynamic_cast<ZKRParticleSegment const&>(*list.added[0].geometry);
    auto const& last = dynamic_cast<ZKRParticleSegment const&>(*list.added[1].geometry);
    EXPECT_EQ(first.getFirst(), 0);
    EXPECT_EQ(first.getCount(), 2000);
    EXPECT_EQ(first.getVertexCount(), 8000);
    EXPECT_EQ(first.getIndexCount(), 12000);
    EXPECT_EQ(first.getPrimCount(), 4000);
    EXPECT_EQ(last.getFirst(), 4000);
    EXPECT_EQ(last.getCount(), 500);
    EXPECT_EQ(list.added[0].material, materials.defaultMaterial.get()) << "no material named: the default";

    // With no particles nothing is collected.
    list.added.clear();
    ZKURefCountedPtr<ZKRParticleSystem> const empty(new ZKRParticleSystem(ZKUResourceName(u"e.psys")));
    system = empty;
    makeParticles(R"(<renderer type="1"/>)", 0);
    EXPECT_FALSE(simulator().collectGeometryData(list));
    EXPECT_TRUE(list.added.empty());
}

TEST_F(ZKRParticleRendererTest, VerticesFaceTheCameraWithTheParticlesTileAndColour)
{
    ZKRParticleRendererBasic& renderer = makeParticles(
        R"(<renderer type="1"><param id="0">1</param><param id="1">2</param><param id="2">4</param><param id="3">2</param></renderer>)",
        2);
    auto* const colour = simulator().getStream()->getAsOutput<ZKUColor>("color");
    auto* const tileU = simulator().getStream()->getAsOutput<unsigned char>("tileu");
    auto* const tileV = simulator().getStream()->getAsOutput<unsigned char>("tilev");
    (*colour)[0] = ZKUColor(1.0f, 0.5f, 0.0f, 2.0f);
    (*tileU)[0] = 3;
    (*tileV)[0] = 1;
    // The camera looks along -z with y up.
    mRenderer->setView(ZKUTransform::identity(), ZKUVector3(0, 0, 0));
    std::vector<ParticleVertex> const out = vertices(renderer, 1);
    float const corners[4][5] = {{-1, -2, 0, 0.75f, 1.0f}, {1, -2, 0, 1.0f, 1.0f}, {1, 2, 0, 1.0f, 0.5f}, {-1, 2, 0, 0.75f, 0.5f}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        ParticleVertex const& v = out[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(v.x, corners[i][0]);
        EXPECT_FLOAT_EQ(v.y, corners[i][1]);
        EXPECT_NEAR(v.z, corners[i][2], 1e-6f);
        EXPECT_FLOAT_EQ(v.u, corners[i][3]);
        EXPECT_FLOAT_EQ(v.v, corners[i][4]);
        EXPECT_EQ(std::vector<int>(v.colour, v.colour + 4), (std::vector<int>{255, 128, 0, 255}));
    }
    unsigned short indices[12] = {};
    renderer.setIndices(0, 2, 10, indices);
    EXPECT_EQ(std::vector<unsigned short>(indices, indices + 12),
              (std::vector<unsigned short>{11, 12, 10, 10, 12, 13, 15, 16, 14, 14, 16, 17}));

    // Zero tiles count as one: the whole texture, never an infinite tile.
    ZKURefCountedPtr<ZKRParticleSystem> const other(new ZKRParticleSystem(ZKUResourceName(u"z.psys")));
    system = other;
    ZKRParticleRendererBasic& untiled =
        makeParticles(R"(<renderer type="1"><param id="2">0</param><param id="3">0</param></renderer>)", 1);
    std::vector<ParticleVertex> const whole = vertices(untiled, 1);
    EXPECT_FLOAT_EQ(whole[1].u, 1.0f);
    EXPECT_FLOAT_EQ(whole[0].v, 1.0f);
}

TEST_F(ZKRParticleRendererTest, SortingPutsTheFarthestFirstSeenFromTheCameraInTheParticlesFrame)
{
    // Records 0, 1 and 2 at distances 1, 3 and 2 in front of the camera at z = 10.
    makeParticles(R"(<renderer type="1"><param id="5">true</param></renderer>)", 3,
                  {ZKUVector3(0, 0, 9), ZKUVector3(0, 0, 7), ZKUVector3(0, 0, 8)});
    auto* const position = simulator().getStream()->getAsOutput<ZKUVector3>("position");
    auto order = [&] { return std::vector<float>{(*position)[0].z, (*position)[1].z, (*position)[2].z}; };
    ASSERT_TRUE(simulator().collectGeometryData(list));
    EXPECT_EQ(order(), (std::vector<float>{7, 8, 9}));

    // Local particles moved 20 along z: in their frame the camera stands at z = -10, so the
    // particle at 9 is now the farthest. A camera only rotated into that frame would keep the old
    // order.
    ZKUXMLDocument local;
    ASSERT_TRUE(local.loadData(R"(<s><param id="1">true</param></s>)"));
    ZKRParticleParameter::List parameters;
    simulator().getParameters(parameters);
    ZKRParticleParameter::loadList(parameters, local.getFirstChild());
    ZKUTransform moved;
    moved.setTranslation(ZKUVector3(0, 0, 20));
    simulator().setTransform(moved);
    ASSERT_TRUE(simulator().collectGeometryData(list));
    EXPECT_EQ(order(), (std::vector<float>{9, 8, 7}));
}

TEST_F(ZKRParticleRendererTest, AMaterialThatDoesNotLoadIsTriedEachFrameWhileTheDefaultDraws)
{
    makeParticles(R"(<renderer type="1"><param id="4">Materials/missing_particle</param></renderer>)", 1);
    ZKUResourceName const missing(u"Materials/missing_particle");
    int const atLoad = materials.loads[missing];
    EXPECT_EQ(atLoad, 1);
    ASSERT_TRUE(simulator().collectGeometryData(list));
    ASSERT_TRUE(simulator().collectGeometryData(list));
    EXPECT_EQ(materials.loads[missing], atLoad + 2);
    ASSERT_EQ(list.added.size(), 2u);
    EXPECT_EQ(list.added[1].material, materials.defaultMaterial.get());
}

TEST_F(ZKRParticleRendererTest, ASegmentWhoseBuffersCannotBeLockedWritesNothing)
{
    // The recording device makes no buffers, so every lock fails: the segment must not write its
    // vertices through the null pointer the lock answers.
    makeParticles(R"(<renderer type="1"/>)", 10);
    ASSERT_TRUE(simulator().collectGeometryData(list));
    ASSERT_EQ(list.added.size(), 1u);
    list.added[0].geometry->preBatch();
    list.added[0].geometry->submit(*mpDevice);
}

TEST_F(ZKRParticleRendererTest, TheFactoryKnowsItsKindsAndClonesOnlyWhatItCanMake)
{
    ZKRParticleRendererBasic const basic(materials);
    for (int type : {0, 1, 5, 6})
    {
        EXPECT_EQ(basic.canConvertTo(type), type == 1 || type == 6) << type;
    }
    // A second factory for a number keeps the first.
    ZKRParticleRendererFactory::PureFactory<ZKRParticleRendererBasic> const second("Again");
    ZKRParticleRendererFactory::addFactory(&second);
    EXPECT_STREQ(ZKRParticleRendererFactory::getFactory(1)->getName(), "Basic");

    // A renderer of a kind no factory makes clones to nothing.
    class UnmadeRenderer final : public ZKRParticleRendererBasic
    {
    public:
        using ZKRParticleRendererBasic::ZKRParticleRendererBasic;
        int getType() const override { return 42; }
    };
    UnmadeRenderer const unmade(materials);
    EXPECT_EQ(ZKRParticleRendererFactory::clone(&unmade), nullptr);
    EXPECT_EQ(ZKRParticleRendererFactory::clone(nullptr), nullptr);
}

TEST_F(ZKRParticleRendererTest, AWarmFrameOfSimulatingSortingAndWritingVerticesAllocatesNothing)
{
    ZKRParticleRendererBasic& renderer = makeParticles(R"(<renderer type="1"><param id="5">true</param></renderer>)", 0);
    ZKUXMLDocument emitter;
    ASSERT_TRUE(emitter.loadData(R"(<emitter type="1"><param id="8">300</param><param id="4">1</param></emitter>)"));
    simulator().addEmitter(ZKRParticleEmitterFactory::readFromXML(emitter.getFirstChild()), true);
    ZKUXMLDocument age;
    ASSERT_TRUE(age.loadData(R"(<modifier name="Age"><param id="0">0.5</param><param id="1">1</param></modifier>)"));
    simulator().addModifier(ZKRParticleModifierFactory::readFromXML(age.getFirstChild()), true);
    std::vector<ParticleVertex> out(4 * 400);
    auto frame = [&]
    {
        system->update(1.0f / 30.0f);
        system->update(1.0f / 30.0f);
        list.added.clear();
        simulator().collectGeometryData(list);
        renderer.setVertices(0, std::min(simulator().getLiveCount(), 400), out.data(), ZKUTransform::identity());
    };
    for (int i = 0; i < 60; ++i)
    {
        frame();
    }
    ASSERT_GT(simulator().getLiveCount(), 100);
    unsigned long const before = hostAllocations();
    auto const managed = memoryManagerUse();
    for (int i = 0; i < 60; ++i)
    {
        frame();
    }
    EXPECT_EQ(hostAllocations(), before);
    EXPECT_EQ(memoryManagerUse(), managed);
}

TEST_F(ZKRParticleRendererTest, OrientedAndVelocityKindsShapeEachRectangle)
{
    // The camera looks along -z with y up; one particle at the origin. Corners are the first and
    // third vertex: p - a - b and p + a + b.
    struct Case
    {
        char const* renderer;
        float angle;
        float size;
        ZKUVector3 velocity;
        ZKUVector3 first;
        ZKUVector3 third;
    };
    float const pi = 3.14159265f;
    Case const cases[] = {
        // Angle 0 and size 1: the basic rectangle.
        {R"(<renderer name="Oriented"/>)", 0.0f, 1.0f, {}, {-1, -1, 0}, {1, 1, 0}},
        // A quarter turn at size 2: the width axis points up, the height axis to the left.
        {R"(<renderer name="oriented"/>)", 0.5f * pi, 2.0f, {}, {2, -2, 0}, {-2, 2, 0}},
        // At rest: 0.05 to each side, the minimum height 0.005 lengthened by 0.05.
        {R"(<renderer name="Velocity Align"/>)", 0.0f, 1.0f, {}, {-0.05f, -0.055f, 0}, {0.05f, 0.055f, 0}},
        // Straight at the camera: the same as at rest.
        {R"(<renderer type="3"/>)", 0.0f, 1.0f, {0, 0, -10}, {-0.05f, -0.055f, 0}, {0.05f, 0.055f, 0}},
        // Along x over a frame of 0.1 s: a streak of about 1.05 to each side, 0.05 across.
        {R"(<renderer type="3"/>)", 0.0f, 1.0f, {10, 0, 0}, {-1.05f, 0.0448f, 0}, {1.05f, -0.0448f, 0}},
        // Stretched at rest: a camera-facing rectangle of the width and height.
        {R"(<renderer name="Velocity Stretch"/>)", 0.0f, 1.0f, {}, {-0.1f, -0.1f, 0}, {0.1f, 0.1f, 0}},
        // Length scale 0 ignores the motion.
        {R"(<renderer type="4"><param id="6">0</param></renderer>)", 0.0f, 1.0f, {10, 0, 0}, {-0.1f, -0.1f, 0},
         {0.1f, 0.1f, 0}},
        // Length scale 1.5 along x, whatever the size: 1.5 and the height to each side, the width
        // across it.
        {R"(<renderer type="4"/>)", 0.0f, 3.0f, {10, 0, 0}, {-1.5067f, -0.0002f, 0}, {1.5067f, 0.0002f, 0}},
    };
    mRenderer->setView(ZKUTransform::identity(), ZKUVector3(0, 0, 0));
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.renderer);
        system = new ZKRParticleSystem(ZKUResourceName(u"k.psys"));
        auto& renderer = makeParticles<ZKRParticleRendererBasic>(c.renderer, 1);
        // The second pass writes into a layout that no longer changes.
        for (int pass = 0; pass < 2; ++pass)
        {
            setChannel<float>("angle", {c.angle});
            setChannel<float>("size", {c.size});
            setChannel<ZKUVector3>("velocity", {c.velocity});
        }
        renderer.update(0.1f);
        std::vector<ParticleVertex> const out = vertices(renderer, 1);
        EXPECT_NEAR(out[0].x, c.first.x, 2e-3f);
        EXPECT_NEAR(out[0].y, c.first.y, 2e-3f);
        EXPECT_NEAR(out[2].x, c.third.x, 2e-3f);
        EXPECT_NEAR(out[2].y, c.third.y, 2e-3f);
        EXPECT_NEAR(out[0].z, 0.0f, 1e-5f);
    }
}

TEST_F(ZKRParticleRendererTest, DecalsLieInTheirPlaneTurnedAndTiledByEachParticle)
{
    auto& decal = makeParticles<ZKRParticleRendererDecal>(
        R"(<renderer name="Decal"><param id="0">Materials/default_particle</param></renderer>)", 2);
    // The second pass writes into a layout that no longer changes.
    for (int pass = 0; pass < 2; ++pass)
    {
        setChannel<float>("uvscale", {1.0f, 2.0f});
        setChannel<float>("angle", {0.0f, 0.5f * 3.14159265f});
    }
    setChannel<ZKUVector3>("position", {ZKUVector3(5, 0, 5), ZKUVector3(1, 2, 3)});
    ASSERT_TRUE(simulator().collectGeometryData(list));
    ASSERT_EQ(list.added.size(), 1u);
    EXPECT_EQ(list.added[0].material, materials.defaultMaterial.get());
    std::vector<ParticleVertex> const out = vertices(decal, 2);
    float const flat[4][5] = {{4, 0, 6, 0, -1}, {6, 0, 6, 0, 0}, {6, 0, 4, -1, 0}, {4, 0, 4, -1, -1}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        ParticleVertex const& v = out[static_cast<std::size_t>(i)];
        EXPECT_NEAR(v.x, flat[i][0], 1e-5f);
        EXPECT_NEAR(v.y, flat[i][1], 1e-5f);
        EXPECT_NEAR(v.z, flat[i][2], 1e-5f);
        EXPECT_FLOAT_EQ(v.u, flat[i][3]);
        EXPECT_FLOAT_EQ(v.v, flat[i][4]);
    }
    // A quarter turn about +y keeps the square on its height and turns its first corner from
    // (-1, -1) to a neighbouring corner; uvscale 2 runs the texture from 0 to -2.
    ParticleVertex const& turned = out[4];
    EXPECT_NEAR(turned.y, 2.0f, 1e-5f);
    EXPECT_NEAR(std::abs(turned.x - 1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(turned.z - 3.0f), 1.0f, 1e-5f);
    EXPECT_NE(std::pair(turned.x, turned.z), std::pair(0.0f, 4.0f));
    EXPECT_FLOAT_EQ(out[6].u, -2.0f);
    unsigned short indices[12] = {};
    decal.setIndices(0, 2, 10, indices);
    EXPECT_EQ(std::vector<unsigned short>(indices, indices + 12),
              (std::vector<unsigned short>{10, 11, 13, 11, 12, 13, 14, 15, 17, 15, 16, 17}));

    // A normal of (0, 0, 0) draws on the ground; (0, 2, 0) is stored as (0, 1, 0); a wall's normal
    // stands the square upright on the particle's x.
    struct Normal
    {
        char const* param;
        ZKUVector3 stored;
    };
    for (Normal const& n : {Normal{"0, 0, 0", {0, 1, 0}}, Normal{"0, 2, 0", {0, 1, 0}}, Normal{"1, 0, 0", {1, 0, 0}}})
    {
        SCOPED_TRACE(n.param);
        system = new ZKRParticleSystem(ZKUResourceName(u"n.psys"));
        std::string const text = std::string(R"(<renderer type="5"><param id="0">Materials/default_particle</param><param id="1">)") +
                                 n.param + "</param></renderer>";
        auto& wall = makeParticles<ZKRParticleRendererDecal>(text.c_str(), 1, {ZKUVector3(0, 0, 5)});
        ASSERT_TRUE(simulator().collectGeometryData(list));
        EXPECT_TRUE(VectorEqual(wall.getDecalNormal(), n.stored, 1e-5f));
        std::vector<ParticleVertex> const square = vertices(wall, 1);
        for (ParticleVertex const& v : square)
        {
            ZKUVector3 const offset(v.x, v.y, v.z - 5);
            EXPECT_NEAR(offset.dot(n.stored), 0.0f, 1e-5f);
        }
    }

    // Without a material a decal draws nothing: there is no default for it.
    system = new ZKRParticleSystem(ZKUResourceName(u"m.psys"));
    makeParticles<ZKRParticleRendererDecal>(R"(<renderer type="5"/>)", 3);
    list.added.clear();
    EXPECT_FALSE(simulator().collectGeometryData(list));
    EXPECT_TRUE(list.added.empty());
}

TEST_F(ZKRParticleRendererTest, DecalBatchesAreAsLargeAsSixteenBitIndicesAllow)
{
    struct Case
    {
        int count;
        std::vector<int> batches;
    };
    for (Case const& c : {Case{12000, {6000, 6000}}, Case{10922, {10922}}, Case{10923, {5461, 5462}}})
    {
        SCOPED_TRACE(c.count);
        system = new ZKRParticleSystem(ZKUResourceName(u"b.psys"));
        auto& decal = makeParticles<ZKRParticleRendererDecal>(
            R"(<renderer type="5"><param id="0">Materials/default_particle</param></renderer>)", c.count);
        ASSERT_TRUE(simulator().collectGeometryData(list));
        std::vector<int> counts;
        for (std::size_t k = 0; k < decal.getSegmentCount(); ++k)
        {
            counts.push_back(decal.getSegment(k).getCount());
        }
        EXPECT_EQ(counts, c.batches);
    }
    // A batch behind the camera is culled and the next starts after it.
    std::vector<ZKUVector3> positions(12000, ZKUVector3(0, 0, 50));
    std::fill(positions.begin() + 6000, positions.end(), ZKUVector3(0, 0, 0));
    system = new ZKRParticleSystem(ZKUResourceName(u"c.psys"));
    auto& culled = makeParticles<ZKRParticleRendererDecal>(
        R"(<renderer type="5"><param id="0">Materials/default_particle</param></renderer>)", 12000, positions);
    ASSERT_TRUE(simulator().collectGeometryData(list));
    ASSERT_EQ(culled.getSegmentCount(), 1u);
    EXPECT_EQ(culled.getSegment(0).getFirst(), 6000);
}

TEST_F(ZKRParticleRendererTest, WaterWakesDrawOnlyTheParticlesOnTheWaterInItsPlane)
{
    // The flat water at height 0 with tolerance 0.01: records 1 and 3 are off it.
    auto& wake = makeParticles<ZKRWaterWakeParticleRenderer>(
        R"(<renderer name="WaterWake"><param id="0">Materials/default_particle</param><param id="1">1, 0, 0</param></renderer>)",
        5,
        {ZKUVector3(0, 0.005f, 0), ZKUVector3(1, 0.02f, 0), ZKUVector3(2, -0.009f, 0), ZKUVector3(3, 1, 0),
         ZKUVector3(4, 0, 0)});
    ASSERT_TRUE(simulator().collectGeometryData(list));
    ASSERT_EQ(wake.getSegmentCount(), 1u);
    EXPECT_EQ(wake.getSegment(0).getFirst(), 0);
    EXPECT_EQ(wake.getSegment(0).getCount(), 3);
    std::vector<ParticleVertex> const out = vertices(wake, 3);
    // Records 0, 2 and 4 as consecutive squares, flat on the water at their own heights whatever
    // the decal normal says.
    float const heights[3] = {0.005f, -0.009f, 0.0f};
    float const centres[3] = {0, 2, 4};
    for (int j = 0; j < 3; ++j)
    {
        SCOPED_TRACE(j);
        ParticleVertex const& corner = out[static_cast<std::size_t>(4 * j)];
        EXPECT_NEAR(corner.y, heights[j], 1e-5f);
        EXPECT_NEAR(corner.x, centres[j] - 1.0f, 1e-5f);
    }

    // All off the water: no segment.
    system = new ZKRParticleSystem(ZKUResourceName(u"w.psys"));
    auto& dry = makeParticles<ZKRWaterWakeParticleRenderer>(
        R"(<renderer type="7"><param id="0">Materials/default_particle</param></renderer>)", 2,
        {ZKUVector3(0, 1, 0), ZKUVector3(0, 2, 0)});
    EXPECT_FALSE(simulator().collectGeometryData(list));
    EXPECT_EQ(dry.getSegmentCount(), 0u);
}

TEST_F(ZKRParticleRendererTest, WaterWakesKeepTheWaterTheyWereMadeWith)
{
    // A tilted water: every point is on surface 0, whose plane faces +x.
    class Wall final : public IZKRParticleWaterSurface
    {
    public:
        void updatePointsOnWaterSurface(SurfaceIndices& surfaces, int first, int count,
                                        ZKRParticleChannel<ZKUVector3> const&) const override
        {
            std::fill(surfaces.begin() + first, surfaces.begin() + first + count, 0);
        }
        bool isPointNearSurface(ZKUVector3 const&) const override { return true; }
        bool getWaterSurface(ZKUPlane& plane, int) const override
        {
            plane = ZKUPlane(ZKUVector3(), ZKUVector3::kVectorAxisX);
            return true;
        }
        bool projectOnWaterSurface(ZKUVector3 const& in, ZKUVector3& out) const override
        {
            out = in;
            return true;
        }
        bool projectOnWaterSurface(ZKUVector3 const& in, ZKUVector3& out, int) const override
        {
            out = in;
            return true;
        }
    };
    Wall const wall;
    char const* const element = R"(<renderer type="7"><param id="0">Materials/default_particle</param></renderer>)";
    ZKRParticleRendererFactory::setWaterSurface(&wall);
    auto& upright = makeParticles<ZKRWaterWakeParticleRenderer>(element, 1, {ZKUVector3(0, 5, 0)});
    ZKRParticleRendererFactory::setWaterSurface(nullptr);
    ASSERT_TRUE(simulator().collectGeometryData(list));
    for (ParticleVertex const& v : vertices(upright, 1))
    {
        EXPECT_NEAR(v.x, 0.0f, 1e-5f);
    }
    // Made after the water was taken away: the flat water, on which a particle at 5 is not.
    system = new ZKRParticleSystem(ZKUResourceName(u"f.psys"));
    makeParticles<ZKRWaterWakeParticleRenderer>(element, 1, {ZKUVector3(0, 5, 0)});
    EXPECT_FALSE(simulator().collectGeometryData(list));
}

TEST_F(ZKRParticleRendererTest, EveryKindConvertsToItselfAndItsDrawingAncestors)
{
    struct Kind
    {
        char const* name;
        int type;
        std::vector<int> converts;
        char16_t const* defaultMaterial;
    };
    Kind const kinds[] = {
        {"Basic", 1, {1, 6}, u"Materials/default_particle"},
        {"Oriented", 2, {1, 2, 6}, u"Materials/default_particle"},
        {"Velocity Align", 3, {1, 3, 6}, u"Materials/velocity_particle"},
        {"Velocity Stretch", 4, {1, 4, 6}, u"Materials/velocity_particle"},
        {"Decal", 5, {5, 6}, u""},
        {"WaterWake", 7, {5, 6, 7}, u""},
    };
    for (Kind const& kind : kinds)
    {
        SCOPED_TRACE(kind.name);
        ASSERT_STREQ(ZKRParticleRendererFactory::getFactory(kind.type)->getName(), kind.name);
        std::unique_ptr<ZKRParticleRenderer> const made(ZKRParticleRendererFactory::createFromType(kind.type, materials));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getType(), kind.type);
        std::vector<int> converts;
        for (int type = 0; type <= 7; ++type)
        {
            if (made->canConvertTo(type))
            {
                converts.push_back(type);
            }
        }
        EXPECT_EQ(converts, kind.converts);
        if (kind.type < 5)
        {
            EXPECT_EQ(made->defaultMaterial(), ZKUnicodeStringToken(kind.defaultMaterial));
        }
        // A clone keeps the kind and its parameters.
        std::unique_ptr<ZKRParticleRenderer> const copy(ZKRParticleRendererFactory::clone(made.get()));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getType(), kind.type);
    }
    EXPECT_EQ(ZKRParticleRendererFactory::createFromType(0, materials), nullptr);
    EXPECT_EQ(ZKRParticleRendererFactory::createFromType(6, materials), nullptr);
}

// The square's winding (a x b) faces along its normal: footprints face up, a ceiling's decals down.
TEST(ZKRParticleRendererDecalTest, ASquareWindsToFaceItsNormalUpOrDown)
{
    for (ZKUVector3 const& normal : {ZKUVector3(0, 1, 0), ZKUVector3(0, -1, 0), ZKUVector3(1, 0, 0)})
    {
        SCOPED_TRACE(testing::Message() << normal.x << ", " << normal.y << ", " << normal.z);
        ZKUVector3 a;
        ZKUVector3 b;
        ZKRParticleRendererDecal::calculateUpRightVectors(normal, a, b, 2.0f);
        ZKUVector3 const facing(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
        EXPECT_TRUE(VectorEqual(facing, normal * 4.0f, 1e-4f));
        EXPECT_NEAR(a.dot(normal), 0.0f, 1e-5f);
        EXPECT_NEAR(b.dot(normal), 0.0f, 1e-5f);
    }
}
