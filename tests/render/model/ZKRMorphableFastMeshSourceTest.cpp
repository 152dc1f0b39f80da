#include "render/model/ZKRMorphableFastMeshSource.h"

#include "MorphMaps.h"
#include "PositionMeshSource.h"
#include "core/file/ZKUResourceName.h"
#include "render/ZKRVertexComponentIO.h"
#include "render/model/ZKRMorphDesc.h"
#include "render/model/ZKRMorphSpaceFactory.h"
#include "render/model/ZKRMorphableMeshSourceProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Format = ZKRFastVertexFormat;

// Section 1 of the mesh "Body": four vertices on the x axis. "Wide" moves vertices 0, 1 and 3,
// "Base" moves 1 and 2; "Lift" moves vertex 2 up and names vertex 9, which the section lacks.
class MorphableSourceTest : public ::testing::Test
{
protected:
    MorphableSourceTest()
    {
        MapPtr const file = morphSpaceFile({group(
            "Body", {target("Wide", {section({}), section({{0, {1, 0, 0}}, {1, {2, 0, 0}}, {3, {4, 0, 0}}})}),
                     target("Base", {section({}), section({{1, {0, 1, 0}}, {2, {0, 2, 0}}})}),
                     target("Lift", {section({}), section({{2, {0, 0, 1}}, {9, {5, 5, 5}}})})})});
        mSpace = ZKRMorphSpaceFactory().create(ZKUResourceName(u"Body.pmp"), *file).get();
    }

    // A morphable source over a fresh copy of the section and an instance of the description.
    ZKURefCountedPtr<ZKRMorphableFastMeshSource> morphable(bool quantised = false)
    {
        mBase = new PositionMeshSource("Body", 1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, quantised);
        mBaseBytes = mBase->bytes();
        mpDesc = new ZKRMorphDesc;
        mInstance = new ZKRMorphInstance(mSpace, mpDesc);
        return new ZKRMorphableFastMeshSource(mBase, mInstance);
    }
    void describe(char const* name, float weight, char const* base = nullptr)
    {
        mpDesc->setWeightedMorphTarget(ZKStringToken(name), weight,
                                       base != nullptr ? ZKStringToken(base) : ZKStringToken());
    }

    ZKURefCountedConstPtr<IZKRMorphSpace> mSpace;
    ZKURefCountedPtr<PositionMeshSource> mBase;
    std::vector<unsigned char> mBaseBytes;
    ZKURefCountedPtr<ZKRMorphInstance> mInstance;
    // Owned by the morph instance, which the test holds too.
    ZKRMorphDesc* mpDesc = nullptr;
};

TEST_F(MorphableSourceTest, ATargetAddsItsDifferencesRelativeToItsBase)
{
    ZKURefCountedPtr<ZKRMorphableFastMeshSource> const source = morphable();
    describe("Wide", 0.5f, "Base");
    describe("Base", 0.25f);
    // Wide: vertex 0 has no base entry, 1 has one; 3 lies past the base's last entry.
    EXPECT_EQ(elementOf(*source, 0), ZKUVector3(0.5f, 0, 0));
    EXPECT_EQ(elementOf(*source, 1), ZKUVector3(2, 0.125f, 0));
    EXPECT_EQ(elementOf(*source, 2), ZKUVector3(2, 0.5f, 0));
    EXPECT_EQ(elementOf(*source, 3), ZKUVector3(5, 0, 0));
    // Only positions move; the base's own data stays as it was.
    EXPECT_EQ(elementOf(*source, 1, Format::VE_Normal), ZKUVector3(0, 1, 0));
    EXPECT_EQ(mBase->bytes(), mBaseBytes);
}

// The device reads a rigid mesh's vertices as one interleaved stream from the position buffer, so
// the morphed copy must hold every attribute of the last vertex too, not only its position.
TEST_F(MorphableSourceTest, TheMorphedStreamHoldsTheLastVertexWhole)
{
    ZKURefCountedPtr<ZKRMorphableFastMeshSource> const source = morphable();
    describe("Wide", 1.0f);
    ASSERT_EQ(elementOf(*source, 3), ZKUVector3(7, 0, 0));
    Format stream = *source->getFastVertexFormat();
    Format::BufferAttributes const& position = stream.GetVertexFormat()[Format::VE_Position];
    Format::BufferAttributes const& normal = stream.GetVertexFormat()[Format::VE_Normal];
    auto* const positions = static_cast<unsigned char*>(stream.GetRawBuffer(Format::VE_Position));
    stream.PointAtNewBuffer(Format::VE_Normal, positions - position.offset + normal.offset);
    for (unsigned int v = 0; v < 4; ++v)
    {
        EXPECT_EQ(elementOf(*mBase, v, Format::VE_Normal), ZKUVector3(0, 1, 0));
        ZKUVector3 read(-99, -99, -99);
        EXPECT_TRUE(stream.GetElementAsUserType(v, Format::VE_Normal, read));
        EXPECT_EQ(read, ZKUVector3(0, 1, 0)) << v;
    }
}

TEST_F(MorphableSourceTest, EveryLayoutRequestMorphsAfreshWithTheCurrentWeights)
{
    ZKURefCountedPtr<ZKRMorphableFastMeshSource> const source = morphable();
    describe("Wide", 1.0f);
    EXPECT_EQ(elementOf(*source, 0), ZKUVector3(1, 0, 0));
    EXPECT_EQ(elementOf(*source, 0), ZKUVector3(1, 0, 0)) << "morphs do not accumulate";
    describe("Wide", 0.0055f);
    EXPECT_EQ(elementOf(*source, 0), ZKUVector3(0, 0, 0));
    EXPECT_FALSE(source->isStatic());
    EXPECT_EQ(source->getVertexData(), nullptr);
    EXPECT_EQ(source->getNumVertices(), 4u);
    EXPECT_EQ(source->getName(), ZKStringToken("Body"));
    EXPECT_EQ(source->getSection(), 1);
    // Single elements are read through the morphed layout too.
    describe("Wide", 1.0f);
    ZKRVertexComponentIO<float, 3> io;
    ASSERT_TRUE(source->getVertexComponentAtIndex(3, Format::VE_Position, io));
    EXPECT_EQ(io[0], 7.0f);
}

TEST_F(MorphableSourceTest, ABakedSourceKeepsItsMorphWhateverTheDescriptionSays)
{
    ZKURefCountedPtr<ZKRMorphableFastMeshSource> const source = morphable();
    describe("Wide", 1.0f);
    source->bake();
    describe("Wide", 0.0f);
    EXPECT_TRUE(source->isStatic());
    EXPECT_EQ(elementOf(*source, 3), ZKUVector3(7, 0, 0));
    EXPECT_EQ(mInstance->getRefCount(), 1) << "the source let its instance go";
}

// Vertex 9 lies past the section: it is skipped, and nothing beyond the copy is written (the
// sanitizer would see it).
TEST_F(MorphableSourceTest, AVertexIndexBeyondTheSectionIsSkipped)
{
    ZKURefCountedPtr<ZKRMorphableFastMeshSource> const source = morphable();
    describe("Lift", 1.0f);
    EXPECT_EQ(elementOf(*source, 2), ZKUVector3(2, 0, 1));
    EXPECT_EQ(elementOf(*source, 3), ZKUVector3(3, 0, 0));
}

// Positions stay in their quantised encoding: each target's contribution is rounded to 1/256
// before the next is added.
TEST_F(MorphableSourceTest, QuantisedPositionsAreMorphedInTheirOwnEncoding)
{
    ZKURefCountedPtr<ZKRMorphableFastMeshSource> const source = morphable(true);
    describe("Wide", 0.011f);
    describe("Base", 0.3f);
    ZKUVector3 const p = elementOf(*source, 1);
    // Base: 0.3 -> 77/256 in y; Wide: 2 x 0.011 = 0.022 -> 6/256 in x.
    EXPECT_EQ(p, ZKUVector3(1.0f + 6.0f / 256.0f, 77.0f / 256.0f, 0));
}

TEST_F(MorphableSourceTest, TheProcessorWrapsSourcesWithALayoutAndBakesWhenAsked)
{
    ZKURefCountedPtr<ZKRMorphableFastMeshSource> const unused = morphable();
    describe("Wide", 1.0f);
    for (bool const bake : {false, true})
    {
        ZKURefCountedPtr<IZKRMeshSource> const processed =
            ZKRMorphableMeshSourceProcessor(mInstance, bake).process(mBase);
        ASSERT_NE(processed.get(), mBase.get());
        EXPECT_EQ(processed->isStatic(), bake);
        EXPECT_EQ(elementOf(*processed, 3), ZKUVector3(7, 0, 0));
    }
    // A source without a fast vertex format cannot be morphed and is kept.
    struct NoLayout : PositionMeshSource
    {
        NoLayout() : PositionMeshSource("Body", 1, {}) {}
        Format const* getFastVertexFormat() const override { return nullptr; }
    };
    ZKURefCountedPtr<IZKRMeshSource> const plain(new NoLayout);
    EXPECT_EQ(ZKRMorphableMeshSourceProcessor(mInstance, false).process(plain).get(), plain.get());
}
} // namespace
