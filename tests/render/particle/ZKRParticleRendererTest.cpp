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
#include "render/particle/ZKRParticleRendererBasic.h"
#include "render/particle/ZKRParticleRendererFactory.h"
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

    // A system of one simulator with a basic renderer of the given element and count particles at
    // the given positions (the rest at the origin).
    ZKRParticleRendererBasic& makeParticles(char const* renderer, int count,
                                            std::vector<ZKUVector3> const& positions = {})
    {
        ZKUXMLDocument document;
        EXPECT_TRUE(document.loadData(renderer));
        auto* const made = static_cast<ZKRParticleRendererBasic*>(
            ZKRParticleRendererFactory::readFromXML(document.getFirstChild(), materials));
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
    std::vector<ParticleVertex> vertices(ZKRParticleRendererBasic const& renderer, int count)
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
