#include "core/math/ZKUColor.h"
#include "core/math/ZKUVector3.h"
#include "core/xml/ZKUXMLDocument.h"
#include "render/particle/ZKRParticleAge.h"
#include "render/particle/ZKRParticleEmitterCone.h"
#include "render/particle/ZKRParticleStream.h"

#include "ParticleTestSetUp.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
class ZKRParticleModifierTest : public ParticleTestSetUp
{
protected:
    std::unique_ptr<ZKRParticleModifier> read(char const* xml)
    {
        ZKUXMLDocument document;
        EXPECT_TRUE(document.loadData(xml)) << xml;
        return std::unique_ptr<ZKRParticleModifier>(ZKRParticleModifierFactory::readFromXML(document.getFirstChild()));
    }
};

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
