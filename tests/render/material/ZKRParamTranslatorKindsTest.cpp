/*
 * Checks each kind of parameter translator by itself, built in code instead of loaded from XML.
 * The fixture's effect supplies the parameters, linking ties a translator to them by semantic,
 * apply sends a value into the effect's block, and read or getParamValue turns the block back into
 * the renderer's form. Sizes are in bytes and decide much of the outcome: most kinds refuse a
 * value of the wrong length and leave the block alone. A buffer that is too small stays untouched
 * and gets its size set to 0.
 */
#include "render/material/TranslatorTestSupport.h"
#include "render/material/ZKRBoolSetParamTranslator.h"
#include "render/material/ZKRColorParamTranslator.h"
#include "render/material/ZKRDwordSetParamTranslator.h"
#include "render/material/ZKRLightrigParamTranslator.h"
#include "render/material/ZKRLightrigParamTranslatorLoader.h"
#include "render/material/ZKRParamApplier.h"
#include "render/material/ZKRPassThroughParamTranslator.h"

#include <cstdint>

namespace
{
using Bytes = std::vector<std::uint8_t>;
using Floats = std::vector<float>;
using Words = std::vector<std::uint32_t>;

// The renderer's light rig: row r holds r + 0.25, r + 0.5, r + 0.75, 1.
Floats lightRig()
{
    // Each row has its own numbers, so a test that picks up a wrong row or column can't pass by
    // chance.
    Floats rig;
    for (int row = 0; row < 4; ++row)
    {
        rig.insert(rig.end(), {row + 0.25f, row + 0.5f, row + 0.75f, 1.0f});
    }
    return rig;
}

class ZKRParamTranslatorKindsTest : public TranslatorTest
{
protected:
    ZKRParamTranslatorKindsTest()
    {
        // Guard is added straight after the 4-byte Packed so that a write running past Packed
        // would show up as a change in Guard.
        mEffect.addParam("Packed", 4);
        mEffect.addParam("Guard", 4);
        mEffect.addParam("Row", 16);
        mEffect.addParam("Mode", 4);
        mEffect.addParam("Flag", 1);
    }
    // Takes and returns the translator by value, so a temporary can be built and linked in one
    // expression. The link has to survive the move out.
    template <class T> T linked(T translator)
    {
        translator.linkToEffectParams(mEffect);
        return translator;
    }
    // Reads the translator's value into a buffer of size bytes filled with -7.
    Floats read(IZKRParamTranslator const& translator, unsigned int size, unsigned int& sizeAfter)
    {
        // The buffer is 64 bytes, the largest size passed to this helper. Floats that still hold
        // -7 were not written. The value's size goes in as room available and comes back as the
        // size of what was read.
        Floats buffer(16, -7.0f);
        ZKRMaterialParamValue value{buffer.data(), size};
        translator.getParamValue(RALEffectSemantic(), value, mEffect.block());
        sizeAfter = value.size;
        return buffer;
    }
    ZKRDwordSetParamTranslator modeSets(std::initializer_list<std::pair<unsigned int, std::uint32_t>> sets)
    {
        ZKRDwordSetParamTranslator translator;
        for (auto const& [index, mode] : sets)
        {
            // The index is the value that selects the set, and the four bytes of mode are what the
            // set writes. With {5, 50}, applying 5 puts 50 into Mode. Linking follows once all
            // sets are added, so that every one of them finds its parameter.
            translator.addParamApplier(index, new ZKRParamApplier(&mode, 4, RALEffectSemantic("Mode")));
        }
        translator.linkToEffectParams(mEffect);
        return translator;
    }
};

TEST_F(ZKRParamTranslatorKindsTest, ColoursPackToBytesAndReadBackScaled)
{
    ZKRColorParamTranslator const colour = linked(ZKRColorParamTranslator(RALEffectSemantic("Packed")));
    // 0.5 * 255 = 127.5 rounds up to 128, and 2.0 is held at 255 instead of wrapping round in the
    // byte.
    apply(colour, mEffect.block(), Floats{1.0f, 0.5f, 0.0f, 2.0f});
    EXPECT_EQ(mEffect.values<std::uint8_t>("Packed"), (Bytes{255, 128, 0, 255}));
    EXPECT_EQ(mEffect.values<std::uint32_t>("Guard"), Words{0});

    unsigned int size = 0;
    Floats const back = read(colour, 16, size);
    EXPECT_EQ(size, 16u);
    // Packing loses precision: 0.5 comes back as 128 / 255, about 0.502. The fifth float is
    // compared too, and its -7 shows that reading stops after 16 bytes.
    EXPECT_EQ(Floats(back.begin(), back.begin() + 5), (Floats{1.0f, 128.0f / 255.0f, 0.0f, 1.0f, -7.0f}));

    // A value shorter than four floats, and a buffer too small for them, are refused.
    apply(colour, mEffect.block(), Floats{0.0f, 0.0f, 0.0f});
    EXPECT_EQ(mEffect.values<std::uint8_t>("Packed"), (Bytes{255, 128, 0, 255}));
    EXPECT_EQ(read(colour, 12, size)[0], -7.0f);
    EXPECT_EQ(size, 0u);
}

TEST_F(ZKRParamTranslatorKindsTest, LightRigsPassOnTheirRowPackedOrWhole)
{
    struct Case
    {
        char const* row;
        bool pack;
        char const* param;
        Floats expected;
    };
    // The row name selects the part of the rig: Direction is row 0 and Ambient row 3. Packing
    // shrinks that row to 4 bytes, while a whole row needs the 16 bytes of the parameter Row.
    for (Case const& c :
         {Case{"Ambient", true, "Packed", {}}, Case{"Ambient", false, "Row", {3.25f, 3.5f, 3.75f, 1.0f}},
          Case{"Direction", false, "Row", {0.25f, 0.5f, 0.75f, 1.0f}}})
    {
        SCOPED_TRACE(c.row);
        ZKRLightrigParamTranslator const rig = linked(ZKRLightrigParamTranslator(
            RALEffectSemantic(c.param), ZKRLightrigParamTranslatorLoader::getOffset(c.row), c.pack));
        apply(rig, mEffect.block(), lightRig());
        if (c.pack)
        {
            // Row 3 is (3.25, 3.5, 3.75, 1): every colour channel saturates, and alpha 1 gives 255.
            EXPECT_EQ(mEffect.values<std::uint8_t>(c.param), (Bytes{255, 255, 255, 255}));
            continue;
        }
        EXPECT_EQ(mEffect.values<float>(c.param), c.expected);
        // Reading back puts the row where it belongs in the full rig and leaves the others alone.
        // Ambient has offset 48, so row 48 / 16 = 3 fills floats 12 to 15, and the remaining
        // twelve stay -7.
        Floats buffer(16, -7.0f);
        ZKRMaterialParamValue value{buffer.data(), 64};
        rig.getParamValue(RALEffectSemantic(), value, mEffect.block());
        unsigned int const row = rig.getRowOffset() / 16;
        for (unsigned int i = 0; i < 16; ++i)
        {
            EXPECT_EQ(buffer[i], i / 4 == row ? c.expected[i % 4] : -7.0f) << i;
        }
    }
}

TEST_F(ZKRParamTranslatorKindsTest, LightRigValuesShorterThanTheWholeRigAreRefused)
{
    ZKRLightrigParamTranslator const rig =
        linked(ZKRLightrigParamTranslator(RALEffectSemantic("Row"), 48, false));
    // Eight floats are 32 bytes, half of the 64-byte rig. The translator's row starts at byte 48,
    // past the end of this value, so reading it would run outside.
    Floats rig32 = lightRig();
    rig32.resize(8);
    apply(rig, mEffect.block(), rig32);
    EXPECT_EQ(mEffect.values<float>("Row"), Floats(4, 0.0f));
    unsigned int size = 0;
    EXPECT_EQ(read(rig, 32, size)[0], -7.0f);
    EXPECT_EQ(size, 0u);
}

TEST_F(ZKRParamTranslatorKindsTest, BoolSetsSelectBySizeAndValue)
{
    ZKRBoolSetParamTranslator sets;
    // Each set writes its own number to Flag, so the flag afterwards tells which set was chosen.
    for (std::uint8_t flag : {0, 1, 7})
    {
        sets.addParamApplier(flag, new ZKRParamApplier(&flag, 1, RALEffectSemantic("Flag")));
    }
    sets.linkToEffectParams(mEffect);
    // The size of the value changes its meaning. Four bytes holding 7 only count as true and
    // select set 1, a single byte holding 7 selects set 7 directly, and two bytes holding 1 fall
    // back to set 0.
    apply(sets, mEffect.block(), Words{7});
    EXPECT_EQ(mEffect.values<std::uint8_t>("Flag"), Bytes{1});
    apply(sets, mEffect.block(), Bytes{7});
    EXPECT_EQ(mEffect.values<std::uint8_t>("Flag"), Bytes{7});
    apply(sets, mEffect.block(), std::vector<std::uint16_t>{1});
    EXPECT_EQ(mEffect.values<std::uint8_t>("Flag"), Bytes{0});

    // Reading back writes 1 or 0 in the buffer's own size.
    apply(sets, mEffect.block(), Bytes{7});
    std::uint32_t word = 9;
    ZKRMaterialParamValue value{&word, 4};
    sets.getParamValue(RALEffectSemantic(), value, mEffect.block());
    EXPECT_EQ(word, 1u);
}

TEST_F(ZKRParamTranslatorKindsTest, DwordSetsWriteOnlyTheSetTheValueNames)
{
    ZKRDwordSetParamTranslator const sets = modeSets({{2, 20}, {5, 50}});
    apply(sets, mEffect.block(), Words{5});
    EXPECT_EQ(mEffect.values<std::uint32_t>("Mode"), Words{50});
    // What comes back is the number of the set whose values are in the block, 5, and not the 50 it
    // wrote.
    std::uint32_t word = 0;
    ZKRMaterialParamValue value{&word, 4};
    sets.getParamValue(RALEffectSemantic(), value, mEffect.block());
    EXPECT_EQ(word, 5u);

    // Neither call may write: there is no set 3, and the second value has two bytes where a dword
    // needs four. Had it been accepted, Mode would now be 20.
    apply(sets, mEffect.block(), Words{3});
    apply(sets, mEffect.block(), std::vector<std::uint16_t>{2});
    EXPECT_EQ(mEffect.values<std::uint32_t>("Mode"), Words{50});

    std::uint16_t shortBuffer = 0;
    ZKRMaterialParamValue tooSmall{&shortBuffer, 2};
    sets.getParamValue(RALEffectSemantic(), tooSmall, mEffect.block());
    EXPECT_EQ(shortBuffer, 0);
    EXPECT_EQ(tooSmall.size, 0u);
}

TEST_F(ZKRParamTranslatorKindsTest, TheHighestMatchingSetIsReadBack)
{
    // The block starts with Mode at 0, so sets 1 and 4 both match it and set 6, which wants 1,
    // does not. The higher of the two matches is reported.
    ZKRDwordSetParamTranslator const matching = modeSets({{1, 0}, {4, 0}, {6, 1}});
    std::uint32_t word = 99;
    ZKRMaterialParamValue value{&word, 4};
    matching.getParamValue(RALEffectSemantic(), value, mEffect.block());
    EXPECT_EQ(word, 4u);

    // Set 4 does not match the block and set 6 names a parameter the effect lacks: nothing matches.
    ZKRDwordSetParamTranslator none = modeSets({{4, 1}});
    none.addParamApplier(6, new ZKRParamApplier(Words{0}.data(), 4, RALEffectSemantic("NotInEffect")));
    none.linkToEffectParams(mEffect);
    // The word gets a marker value again because a read without a match leaves the buffer
    // unchanged, and an old 4 from above would look like a result.
    word = 99;
    none.getParamValue(RALEffectSemantic(), value, mEffect.block());
    EXPECT_EQ(word, 99u);
}

TEST_F(ZKRParamTranslatorKindsTest, PassThroughsCopyNoMoreThanTheParameterOrTheBufferHolds)
{
    ZKRPassThroughParamTranslator const packed =
        linked(ZKRPassThroughParamTranslator(RALEffectSemantic("Packed")));
    // The word lies in memory as 04 03 02 01 on a little-endian machine. The single byte that
    // follows replaces just the first of them, which gives AA 03 02 01.
    apply(packed, mEffect.block(), Words{0x01020304});
    apply(packed, mEffect.block(), Bytes{0xAA});
    EXPECT_EQ(mEffect.values<std::uint8_t>("Packed"), (Bytes{0xAA, 0x03, 0x02, 0x01}));
    // The value is 64 bytes long but the parameter holds 4, so only the first float is copied and
    // Guard keeps its 0.
    apply(packed, mEffect.block(), Floats(16, 1.0f));
    EXPECT_EQ(mEffect.values<float>("Packed"), Floats{1.0f});
    EXPECT_EQ(mEffect.values<std::uint32_t>("Guard"), Words{0});

    unsigned int size = 0;
    // Reading is stricter than writing. A large buffer is fine and its size drops to the 4 bytes
    // used, but one of 2 bytes gets nothing, where a short value was still copied in part.
    EXPECT_EQ(read(packed, 64, size)[0], 1.0f);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(read(packed, 2, size)[0], -7.0f);
    EXPECT_EQ(size, 0u);
}

TEST_F(ZKRParamTranslatorKindsTest, NothingIsWrittenOutsideABlockOfAnotherLayout)
{
    // The link was made against the fixture's effect, while the block passed below has only 10
    // bytes, too few for the 16 of Row. The translator therefore has to check the size of the
    // block it is given and skip the write, or it would run past the end of the vector.
    ZKRPassThroughParamTranslator const row = linked(ZKRPassThroughParamTranslator(RALEffectSemantic("Row")));
    std::vector<unsigned char> small(10, 0);
    apply(row, ZKRMaterialParamDataBlock{small.data(), 10}, Floats{1, 2, 3, 4});
    EXPECT_EQ(small, std::vector<unsigned char>(10, 0));
}
} // namespace
