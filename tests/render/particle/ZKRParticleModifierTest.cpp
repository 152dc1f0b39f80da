#include "core/math/ZKUColor.h"
#include "core/math/ZKUVector3.h"
#include "core/xml/ZKUXMLDocument.h"
#include "render/particle/ZKRParticleAge.h"
#include "render/particle/ZKRParticleEmitterCone.h"
#include "render/particle/ZKRParticleInterp.h"
#include "render/particle/ZKRParticleStream.h"

#include "ParticleTestSetUp.h"

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A channel's value for one particle, by width: a float, a vector or a colour.
struct ChannelValue
{
    char const* name;
    std::vector<float> values;
};

// A modifier's effect on one particle at its birth or over one frame, from the given inputs.
struct FormulaCase
{
    enum class Step
    {
        Birth,
        Frame
    };
    char const* modifier;
    Step step;
    float dt;
    std::vector<ChannelValue> inputs;
    std::vector<ChannelValue> expected;
    int seed = ZKRParticleMath::kSeed;
};

void declareChannel(ZKRParticleStream& stream, ChannelValue const& channel);
void writeChannel(ZKRParticleStream& stream, ChannelValue const& channel);
std::vector<float> readChannel(ZKRParticleStream& stream, ChannelValue const& like);

class ZKRParticleModifierTest : public ParticleTestSetUp
{
protected:
    // Each case's particle in a stream of its own, born or living one frame; see the basic table.
    template <std::size_t N> void runFormulaCases(FormulaCase const (&cases)[N])
    {
        for (std::size_t k = 0; k < N; ++k)
        {
            FormulaCase const& c = cases[k];
            SCOPED_TRACE(testing::Message() << "case " << k);
            ZKRParticleStream stream;
            for (ChannelValue const& input : c.inputs)
            {
                declareChannel(stream, input);
            }
            auto const modifier = read(c.modifier);
            ASSERT_NE(modifier, nullptr);
            ASSERT_TRUE(modifier->bind(&stream));
            ASSERT_TRUE(stream.allocate(1));
            for (ChannelValue const& input : c.inputs)
            {
                writeChannel(stream, input);
            }
            ZKRParticleMath::resetSeed(c.seed);
            if (c.step == FormulaCase::Step::Birth)
            {
                modifier->initialize(0, c.dt);
            }
            else if (modifier->update(c.dt))
            {
                ZKRParticleModifier::DeadSet dead;
                modifier->batchModify(c.dt, 0, 1, dead);
                EXPECT_TRUE(dead.empty());
            }
            for (ChannelValue const& expected : c.expected)
            {
                std::vector<float> const got = readChannel(stream, expected);
                ASSERT_EQ(got.size(), expected.values.size());
                for (std::size_t i = 0; i < got.size(); ++i)
                {
                    EXPECT_NEAR(got[i], expected.values[i], 1e-5f) << expected.name << "[" << i << "]";
                }
            }
        }
    }
    std::unique_ptr<ZKRParticleModifier> read(char const* xml)
    {
        ZKUXMLDocument document;
        EXPECT_TRUE(document.loadData(xml)) << xml;
        return std::unique_ptr<ZKRParticleModifier>(ZKRParticleModifierFactory::readFromXML(document.getFirstChild()));
    }
};

// Made per-particle before anything binds, so a modifier's input reads what the test writes.
void declareChannel(ZKRParticleStream& stream, ChannelValue const& channel)
{
    switch (channel.values.size())
    {
    case 1:
        stream.getAsOutput<float>(channel.name);
        break;
    case 3:
        stream.getAsOutput<ZKUVector3>(channel.name);
        break;
    default:
        stream.getAsOutput<ZKUColor>(channel.name);
        break;
    }
}

void writeChannel(ZKRParticleStream& stream, ChannelValue const& channel)
{
    std::vector<float> const& v = channel.values;
    switch (v.size())
    {
    case 1:
        (*stream.getAsOutput<float>(channel.name))[0] = v[0];
        break;
    case 3:
        (*stream.getAsOutput<ZKUVector3>(channel.name))[0] = ZKUVector3(v[0], v[1], v[2]);
        break;
    default:
        (*stream.getAsOutput<ZKUColor>(channel.name))[0] = ZKUColor(v[0], v[1], v[2], v[3]);
        break;
    }
}

std::vector<float> readChannel(ZKRParticleStream& stream, ChannelValue const& like)
{
    switch (like.values.size())
    {
    case 1:
        return {(*stream.getAsOutput<float>(like.name))[0]};
    case 3:
    {
        ZKUVector3 const v = (*stream.getAsOutput<ZKUVector3>(like.name))[0];
        return {v.x, v.y, v.z};
    }
    default:
    {
        ZKUColor const c = (*stream.getAsOutput<ZKUColor>(like.name))[0];
        return {c.r, c.g, c.b, c.a};
    }
    }
}

// Emits exactly the particles it is told to, once.
class BurstEmitter final : public ZKRParticleEmitter
{
public:
    explicit BurstEmitter(int count) : mCount(count) {}
    bool bind(ZKRParticleStream* stream) override
    {
        mpPosition = stream->getAsOutput<ZKUVector3>("position");
        return true;
    }
    bool emit(float, ZKRParticleSimulator* simulator) override
    {
        for (; mCount > 0; --mCount)
        {
            int const index = simulator->addParticle();
            (*mpPosition)[index] = ZKUVector3(static_cast<float>(index), 0.0f, 0.0f);
        }
        return true;
    }
    void setEmitterToWorld(ZKUTransform const&) override {}

private:
    int mCount;
    ZKRParticleChannel<ZKUVector3>* mpPosition = nullptr;
};

// Notes the batches it sees and kills the particles it is told to.
class BatchRecorder final : public ZKRParticleModifierKind<BatchRecorder>
{
public:
    BatchRecorder(std::vector<std::pair<int, int>>& batches, std::vector<int> dying)
        : mBatches(batches), mDying(std::move(dying))
    {
    }
    bool initialize(int, float) override { return true; }
    void batchModify(float dt, int first, int count, DeadSet& dead) override
    {
        mBatches.emplace_back(first, count);
        ZKRParticleModifierKind<BatchRecorder>::batchModify(dt, first, count, dead);
    }
    bool modifyOne(float, int index) { return std::find(mDying.begin(), mDying.end(), index) == mDying.end(); }
    static int getStaticType() { return 90; }

private:
    std::vector<std::pair<int, int>>& mBatches;
    std::vector<int> mDying;
};
} // namespace

TEST_F(ZKRParticleModifierTest, KindsComeByNumberOrNameAndSortByTheirOrderKeys)
{
    struct Case
    {
        char const* xml;
        int type;
        float orderKey;
    };
    for (Case const& c : {Case{"<modifier name=\"size randomizer\"/>", 7, -1e20f}, Case{"<modifier type=\"1\"/>", 1, -1e33f},
                          Case{"<modifier name=\"Fade\"/>", 5, -1.0f}, Case{"<modifier name=\"Spin Down\"/>", 9, 0.0f},
                          Case{"<modifier type=\"0\"/>", -1, 0.0f}, Case{"<modifier name=\"Nothing\"/>", -1, 0.0f},
                          Case{"<modifier/>", -1, 0.0f}})
    {
        auto const modifier = read(c.xml);
        EXPECT_EQ(modifier ? modifier->getType() : -1, c.type) << c.xml;
        if (modifier)
        {
            EXPECT_EQ(modifier->getOrderKey(), c.orderKey) << c.xml;
        }
    }

    ParticleTestSystem system;
    ZKRParticleSimulator simulator;
    simulator.setSystem(&system, true);
    for (int type : {2, 6, 5, 7, 1})
    {
        simulator.addModifier(ZKRParticleModifierFactory::createFromType(type), true);
    }
    std::vector<int> order;
    for (ZKRParticleModifier const* modifier : simulator.getModifiers())
    {
        order.push_back(modifier->getType());
    }
    EXPECT_EQ(order, (std::vector<int>{1, 7, 5, 2, 6}));
}

TEST_F(ZKRParticleModifierTest, AParticleLivesThroughTheFrameItsAgeEqualsItsLifetime)
{
    ParticleTestSystem system;
    ZKRParticleSimulator simulator;
    simulator.setSystem(&system, true);
    simulator.addEmitter(new BurstEmitter(1), true);
    ZKUXMLDocument document;
    ASSERT_TRUE(document.loadData("<modifier name=\"Age\"><param id=\"0\">2</param><param id=\"1\">2</param></modifier>"));
    simulator.addModifier(ZKRParticleModifierFactory::readFromXML(document.getFirstChild()), true);
    simulator.update(0.5f);
    ASSERT_EQ(simulator.getLiveCount(), 1);
    auto const* const time = simulator.getStream()->getAsInput<float>("time", 0.0f);
    std::vector<float> times;
    for (int step = 0; step < 4 && simulator.getLiveCount() == 1; ++step)
    {
        simulator.update(0.5f);
        times.push_back((*time)[0]);
    }
    EXPECT_EQ(times, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    simulator.update(0.5f);
    EXPECT_EQ(simulator.getLiveCount(), 0) << "the fifth step takes it past its life";
}

TEST_F(ZKRParticleModifierTest, ModifiersRunInBatchesOfAHundredAndDeadParticlesGoAfterAllOfThem)
{
    ParticleTestSystem system;
    ZKRParticleSimulator simulator;
    simulator.setSystem(&system, true);
    simulator.addEmitter(new BurstEmitter(250), true);
    std::vector<std::pair<int, int>> batches;
    std::vector<std::pair<int, int>> second;
    simulator.addModifier(new BatchRecorder(batches, {1, 120, 121, 249}), true);
    simulator.addModifier(new BatchRecorder(second, {}), true);
    simulator.update(0.1f);
    ASSERT_EQ(simulator.getLiveCount(), 250);
    EXPECT_EQ(simulator.getStream()->getCapacity(), 300u);
    simulator.update(0.1f);
    EXPECT_EQ(batches, (std::vector<std::pair<int, int>>{{0, 100}, {100, 100}, {200, 50}}));
    EXPECT_EQ(second, batches) << "a particle marked dead is still there for the next modifier";
    ASSERT_EQ(simulator.getLiveCount(), 246);
    auto const* const position = simulator.getStream()->getAsInput<ZKUVector3>("position", ZKUVector3());
    std::vector<float> survivors;
    for (int i : {0, 1, 118, 119, 245})
    {
        survivors.push_back((*position)[i].x);
    }
    EXPECT_EQ(survivors, (std::vector<float>{0.0f, 2.0f, 119.0f, 122.0f, 248.0f})) << "survivors keep their order";
    EXPECT_EQ((*position)[246].x, 0.0f) << "the records past the live ones are zeroed";
}

TEST_F(ZKRParticleModifierTest, AClonePassesOnHandleAndParameterValues)
{
    auto const source = read("<modifier name=\"Fade\" handle=\"5\"><param id=\"2\">0.25, 0.5, 0.75, 1</param></modifier>");
    ASSERT_NE(source, nullptr);
    std::unique_ptr<ZKRParticleModifier> const clone(ZKRParticleModifierFactory::clone(source.get()));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getHandle(), 5);
    ZKRParticleModifier::Parameters parameters;
    clone->getParameters(parameters);
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_EQ(static_cast<float const*>(parameters[2].mpData)[1], 0.5f);
    EXPECT_EQ(parameters[0].mUsage, (1u << 9) | (1u << 5));
}

TEST_F(ZKRParticleModifierTest, ASeventeenthEmitterOrModifierIsRefusedWithOneReport)
{
    ParticleTestSystem system;
    ZKRParticleSimulator simulator;
    simulator.setSystem(&system, true);
    for (int i = 0; i < 18; ++i)
    {
        simulator.addEmitter(new ZKRParticleEmitterCone, true);
        simulator.addModifier(new ZKRParticleAge, true);
    }
    EXPECT_EQ(simulator.getEmitters().size(), 16u);
    EXPECT_EQ(simulator.getModifiers().size(), 16u);
    EXPECT_EQ(errors.reports.size(), 1u);
}

TEST(ZKRParticleInterpTest, FourKeysWithStraightLinesBetweenAndHeldAtTheEnds)
{
    ZKRParticleInterp<float> const keys{{0.0f, 0.75f, 1.0f, 0.0f}, {0.1f, 0.5f}};
    struct Case
    {
        float t;
        float value;
    };
    for (Case const& c :
         {Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.05f, 0.375f}, Case{0.1f, 0.75f}, Case{0.3f, 0.875f},
          Case{0.5f, 1.0f}, Case{0.75f, 0.5f}, Case{1.0f, 0.0f}, Case{2.0f, 0.0f}})
    {
        EXPECT_NEAR(keys.interp(c.t), c.value, 1e-6f) << c.t;
    }
}

// One particle in a stream of its own: the inputs become per-particle channels before the modifier
// binds, then the particle is born (initialised) or lives one frame, as its simulator would run it.
// Random draws start from the seed: 0.24257830 and 0.013469575 for the program's, 0.78263694 and
// 0.77881432 for 100000.
TEST_F(ZKRParticleModifierTest, BasicModifiersFollowTheirFormulas)
{
    using enum FormulaCase::Step;
    using Case = FormulaCase;
    char const* const fade = R"(<modifier name="Fade"/>)";
    char const* const fadeSet = R"(<modifier name="Fade"><param id="0">0.2, 0.75, 1, 0</param>)"
                                R"(<param id="2">0.25, 0.5, 0.75, 1</param></modifier>)";
    char const* const size = R"(<modifier name="Size"><param id="0">2, 4, 6, 8</param></modifier>)";
    char const* const sizeRandomizer = R"(<modifier name="Size Randomizer"/>)";
    char const* const spin = R"(<modifier name="Spin"/>)";
    char const* const spinHalfToTwo =
        R"(<modifier name="Spin"><param id="0">2</param><param id="1">0.5</param></modifier>)";
    char const* const spinDown = R"(<modifier name="Spin Down"/>)";
    char const* const drag = R"(<modifier name="Drag"/>)";
    char const* const dragHalf = R"(<modifier name="Drag"><param id="0">0.5</param></modifier>)";
    char const* const dragNegative = R"(<modifier name="Drag"><param id="0">-1</param></modifier>)";
    char const* const gravity = R"(<modifier name="Gravity"/>)";
    char const* const gravityEarth = R"(<modifier name="Gravity"><param id="0">-9.8</param></modifier>)";
    char const* const move = R"(<modifier name="Velocity"/>)";
    Case const cases[] = {
        // fade: born in the initial colour with the first key's alpha
        {fadeSet, Birth, 0.1f, {}, {{"color", {0.25, 0.5, 0.75, 0.2}}}},
        // fade: alpha follows the keys over the particle's time; the colour stays
        {fade, Frame, 0.1f, {{"color", {0, 0.5, 1, 0.9}}, {"time", {0.3}}}, {{"color", {0, 0.5, 1, 0.875}}}},
        // fade: without an age the time reads 1, the last key
        {fade, Frame, 0.1f, {{"color", {1, 1, 1, 1}}}, {{"color", {1, 1, 1, 0}}}},
        // size: born at its given size times the first key
        {size, Birth, 0.1f, {{"size", {3}}}, {{"size", {6}}}},
        // size: the initial size times the keys, first and last segments
        {size, Frame, 0.1f, {{"initsize", {1.5}}, {"time", {0.125}}}, {{"size", {4.5}}}},
        {size, Frame, 0.1f, {{"initsize", {1.5}}, {"time", {0.75}}}, {{"size", {10.5}}}},
        // size: without age or initial size, 1 times the last key
        {size, Frame, 0.1f, {}, {{"size", {8}}}},
        // size randomizer: one draw between its bounds, for both sizes
        {sizeRandomizer, Birth, 0.1f, {}, {{"initsize", {0.74257830}}, {"size", {0.74257830}}}},
        // size randomizer: never runs per frame
        {sizeRandomizer, Frame, 0.1f, {{"initsize", {3}}, {"size", {2}}}, {{"initsize", {3}}, {"size", {2}}}},
        // spin: a negative draw turns backwards faster than the minimum, a positive one forwards from it
        {spinHalfToTwo, Birth, 0.1f, {}, {{"spinrate", {-1.2722651}}, {"angle", {-3.0569609}}}},
        {spinHalfToTwo, Birth, 0.1f, {}, {{"spinrate", {1.3479108}}, {"angle", {1.7518421}}}, 100000},
        // spin: the angle turns by rate and step
        {spin, Frame, 0.25f, {{"angle", {0.5}}, {"spinrate", {2}}}, {{"angle", {1}}}},
        // spin: past pi it comes back near minus pi, below minus pi near pi; pi itself stays
        {spin, Frame, 0.5f, {{"angle", {3}}, {"spinrate", {1}}}, {{"angle", {-2.7831855}}}},
        {spin, Frame, 0.5f, {{"angle", {-3}}, {"spinrate", {-1}}}, {{"angle", {2.7831855}}}},
        {spin, Frame, 0.5f, {{"angle", {3.1415927}}, {"spinrate", {0}}}, {{"angle", {3.1415927}}}},
        // spin down: the rate shrinks by one minus step times drag, held at zero
        {spinDown, Frame, 0.1f, {{"spinrate", {2}}}, {{"spinrate", {1.5}}}},
        {spinDown, Frame, 1.0f, {{"spinrate", {2}}}, {{"spinrate", {0}}}},
        // drag: the velocity shrinks by one minus step times drag; a long step stops it
        {dragHalf, Frame, 0.2f, {{"velocity", {1, -2, 3}}}, {{"velocity", {0.9, -1.8, 2.7}}}},
        {drag, Frame, 20.0f, {{"velocity", {1, -2, 3}}}, {{"velocity", {0, 0, 0}}}},
        // drag: a negative drag speeds it up
        {dragNegative, Frame, 0.5f, {{"velocity", {1, -2, 3}}}, {{"velocity", {1.5, -3, 4.5}}}},
        // drag: nothing at birth
        {drag, Birth, 0.5f, {{"velocity", {1, -2, 3}}}, {{"velocity", {1, -2, 3}}}},
        // gravity: pulls the velocity down by its acceleration
        {gravity, Frame, 1.0f, {{"velocity", {0, 0, 0}}}, {{"velocity", {0, -9, 0}}}},
        // gravity: a newborn is pulled for a random part of its first frame
        {gravityEarth, Birth, 0.5f, {{"velocity", {1, 2, 3}}}, {{"velocity", {1, 0.81136634, 3}}}},
        // velocity: moves the position from the origin by velocity and step
        {move, Frame, 0.5f, {{"velocity", {2, 0, -4}}}, {{"position", {1, 0, -2}}}},
        // velocity: a newborn moves for a random part of its first frame
        {move, Birth, 0.5f, {{"velocity", {2, 0, -4}}}, {{"position", {0.24257830, 0, -0.48515660}}}},
        // velocity: without a velocity the particle stays
        {move, Frame, 0.5f, {{"position", {1, 1, 1}}}, {{"position", {1, 1, 1}}}},
    };
    runFormulaCases(cases);
}

TEST(ZKRParticleMathTest, TheSequenceFromTheSeedIsTheMinimalStandardOne)
{
    ZKRParticleMath::resetSeed();
    std::vector<float> draws;
    for (int i = 0; i < 10; ++i)
    {
        draws.push_back(ZKRParticleMath::randZeroOne());
    }
    EXPECT_EQ(draws, (std::vector<float>{0.242578298f, 0.013469575f, 0.383138835f, 0.414652705f, 0.0677689761f,
                                         0.993126929f, 0.484308034f, 0.765337765f, 0.0318338163f, 0.0309354812f}));
    ZKRParticleMath::resetSeed();
}

// The colour, drift and flutter kinds on one particle, as the basic table runs them. Flutter's
// draws from the seed are -0.51484340 (to z) and -0.97306085 (to x).
TEST_F(ZKRParticleModifierTest, ColourDriftAndFlutterFollowTheirFormulas)
{
    using enum FormulaCase::Step;
    char const* const colour = R"(<modifier name="Color"><param id="0">1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0</param>)"
                               R"(<param id="1">0.1, 0.5</param></modifier>)";
    char const* const drift = R"(<modifier name="Drift"><param id="0">1, 0, 0</param></modifier>)";
    char const* const flutterVelocity = R"(<modifier name="Flutter Velocity"/>)";
    char const* const still = R"(<modifier name="Flutter Velocity"><param id="0">0</param></modifier>)";
    char const* const flutterPosition = R"(<modifier type="18"><param id="0">2</param></modifier>)";
    FormulaCase const cases[] = {
        // colour: born in the first key's colour, then following the keys over the particle's time
        {colour, Birth, 0.1f, {{"time", {0.3}}}, {{"color", {1, 0, 0, 1}}}},
        {colour, Frame, 0.1f, {{"time", {0.05}}}, {{"color", {0.5, 0.5, 0, 1}}}},
        {colour, Frame, 0.1f, {{"time", {0.3}}}, {{"color", {0, 0.5, 0.5, 1}}}},
        {colour, Frame, 0.1f, {{"time", {1}}}, {{"color", {1, 1, 1, 0}}}},
        {colour, Frame, 0.1f, {{"time", {3}}}, {{"color", {1, 1, 1, 0}}}},
        // colour: without an age the time reads 1, the last key
        {colour, Frame, 0.1f, {}, {{"color", {1, 1, 1, 0}}}},
        // colour: the default keys are opaque black
        {R"(<modifier name="Color"/>)", Frame, 0.1f, {{"time", {0.3}}, {"color", {1, 1, 1, 0.5}}}, {{"color", {0, 0, 0, 1}}}},
        // drift: every particle moves by the drift's velocity, whatever its own
        {drift, Frame, 0.5f, {{"position", {1, 2, 3}}, {"velocity", {5, 5, 5}}}, {{"position", {1.5, 2, 3}}, {"velocity", {5, 5, 5}}}},
        {drift, Birth, 0.5f, {{"position", {1, 2, 3}}}, {{"position", {1, 2, 3}}}},
        // flutter: x and z take a random step scaled by the frame time and strength; y stays
        {flutterVelocity, Frame, 0.5f, {{"velocity", {1, 2, 3}}}, {{"velocity", {5.3787738, 2, 5.3167953}}}},
        {still, Frame, 0.5f, {{"velocity", {1, 2, 3}}}, {{"velocity", {1, 2, 3}}}},
        {flutterPosition, Frame, 0.25f, {{"position", {1, 2, 3}}}, {{"position", {0.51346958, 2, 2.7425783}}}},
        {flutterVelocity, Birth, 0.5f, {{"velocity", {1, 2, 3}}}, {{"velocity", {1, 2, 3}}}},
    };
    runFormulaCases(cases);
}

TEST_F(ZKRParticleModifierTest, TheTileRandomizerPicksTilesAtBirthWithinTheCountsAndWrapsPast255)
{
    struct Case
    {
        char const* counts;
        int highestU; // the highest index stored
        int highestV;
    };
    for (Case const& c : {Case{"<param id=\"0\">1</param><param id=\"1\">1</param>", 0, 0},
                          Case{"", 1, 1}, Case{"<param id=\"0\">2.5</param><param id=\"1\">4</param>", 2, 3},
                          Case{"<param id=\"0\">300</param>", 255, 1}})
    {
        SCOPED_TRACE(c.counts);
        auto const randomizer = read((std::string("<modifier name=\"Tile Randomizer\">") + c.counts + "</modifier>").c_str());
        ASSERT_NE(randomizer, nullptr);
        ZKRParticleStream stream;
        ASSERT_TRUE(randomizer->bind(&stream));
        constexpr int kParticles = 3000;
        ASSERT_TRUE(stream.allocate(kParticles));
        for (int i = 0; i < kParticles; ++i)
        {
            randomizer->initialize(i, 0.1f);
        }
        EXPECT_FALSE(randomizer->update(0.1f)) << "it costs nothing after birth";
        auto const& u = *stream.getAsOutput<unsigned char>("tileu");
        auto const& v = *stream.getAsOutput<unsigned char>("tilev");
        std::vector<int> countU(256);
        int highestU = 0;
        int highestV = 0;
        for (int i = 0; i < kParticles; ++i)
        {
            ++countU[u[i]];
            highestU = std::max<int>(highestU, u[i]);
            highestV = std::max<int>(highestV, v[i]);
        }
        EXPECT_EQ(highestU, c.highestU);
        EXPECT_EQ(highestV, c.highestV);
        EXPECT_GT(countU[0], 0);
        if (c.highestU == 255)
        {
            // 256 to 299 land on 0 to 43, which so come up about twice as often as 44 to 87.
            int const wrapped = std::accumulate(countU.begin(), countU.begin() + 44, 0);
            int const plain = std::accumulate(countU.begin() + 44, countU.begin() + 88, 0);
            EXPECT_NEAR(static_cast<double>(wrapped) / plain, 2.0, 0.3);
        }
    }
}

TEST_F(ZKRParticleModifierTest, CollisionKillRemovesParticlesOnOrBehindItsPlane)
{
    struct Case
    {
        char const* plane;
        float height;
        bool lives;
    };
    char const* const ground = "";
    // normal (0, 2, 0) and dist 1: the plane y = 0.5, distances doubled
    char const* const raised = "<param id=\"0\">0, 2, 0</param><param id=\"1\">1</param>";
    for (Case const& c : {Case{ground, 0.0f, false}, Case{ground, 0.0001f, true}, Case{ground, -3.0f, false},
                          Case{raised, 0.5f, false}, Case{raised, 0.55f, true}, Case{raised, 0.45f, false}})
    {
        SCOPED_TRACE(testing::Message() << c.plane << " at " << c.height);
        auto const kill = read((std::string("<modifier name=\"collision kill\">") + c.plane + "</modifier>").c_str());
        ASSERT_NE(kill, nullptr);
        EXPECT_TRUE(kill->canConvertTo(11));
        ZKRParticleStream stream;
        stream.getAsOutput<ZKUVector3>("position");
        ASSERT_TRUE(kill->bind(&stream));
        ASSERT_TRUE(stream.allocate(1));
        (*stream.getAsOutput<ZKUVector3>("position"))[0] = ZKUVector3(7.0f, c.height, -2.0f);
        EXPECT_EQ(kill->modify(0.1f, 0), c.lives);
    }

    // Without positions every particle reads the origin and dies on the ground plane.
    auto const kill = read(R"(<modifier type="12"/>)");
    ZKRParticleStream stream;
    ASSERT_TRUE(kill->bind(&stream));
    EXPECT_FALSE(kill->modify(0.1f, 0));
    EXPECT_EQ(read(R"(<modifier name="Collision Plane"/>)"), nullptr) << "the plane alone is no kind that can be made";
}
