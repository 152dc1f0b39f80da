/*
 * Spreads one scaled offset over eight translation matrices, one for each neighbour of a texel,
 * and writes them to the effect parameters found when linking. Linking has to come first, since
 * matrices without a parameter are skipped. Reading back uses matrix 0 alone, which also decides
 * whether the translator counts as active.
 */
#include "render/material/ZKRBlurUVTranslator.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/device/RALEffectParamInfo.h"
#include "render/device/RALEffectSemantic.h"
#include "render/material/ZKRLinkedParam.h"
#include "render/material/ZKRMaterialParamConstValue.h"
#include "render/material/ZKRMaterialParamDataBlock.h"
#include "render/material/ZKRMaterialParamValue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Where the x and y translation lie among a matrix's sixteen floats.
constexpr int kTranslationX = 3;
// With four floats to a row, 3 is the last float of row 0 and 7 the last of row 1.
constexpr int kTranslationY = 7;

// The neighbours of a texel, row by row, the centre left out.
constexpr float kNeighbours[ZKRBlurUVTranslator::kNumMatrices][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                                                     {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
} // namespace

void ZKRBlurUVTranslator::applyParam(RALEffectSemantic const&, ZKRMaterialParamConstValue const& value,
                                     ZKRMaterialParamDataBlock const& block) const
{
    if (value.data == nullptr || value.size < 2 * sizeof(float))
    {
        return;
    }
    float uv[2];
    std::memcpy(uv, value.data, sizeof(uv));
    float const b = uv[0] * mScale;
    float const c = uv[1] * mScale;
    for (unsigned int n = 0; n < kNumMatrices; ++n)
    {
        // At scale 1 an offset of (0.5, 0.25) gives matrix 0 the translation (-0.5, -0.25) and
        // matrix 4, the right-hand neighbour, (0.5, 0).
        writeMatrix(block, n, kNeighbours[n][0] * b, kNeighbours[n][1] * c);
    }
}

void ZKRBlurUVTranslator::writeMatrix(ZKRMaterialParamDataBlock const& block, unsigned int n, float x,
                                      float y) const
{
    if (mParams[n] == nullptr)
    {
        return;
    }
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m[kTranslationX] = x;
    m[kTranslationY] = y;
    block.write(*mParams[n], m, sizeof(m));
}

void ZKRBlurUVTranslator::getParamValue(RALEffectSemantic const&, ZKRMaterialParamValue& value,
                                        ZKRMaterialParamDataBlock const& block) const
{
    if (mParams[0] == nullptr)
    {
        return;
    }
    unsigned char const* const source = block.at(*mParams[0]);
    if (value.data == nullptr || value.size < 4 * sizeof(float) || source == nullptr)
    {
        value.size = 0;
        return;
    }
    float m[16] = {};
    // Copies no more than the parameter holds and leaves the rest zero. A 48-byte parameter still
    // covers both translations, which end at byte 32.
    std::memcpy(m, source, std::min<unsigned int>(mParams[0]->getSize(), sizeof(m)));
    // Matrix 0 belongs to neighbour (-1, -1), so its translation is the negated offset. A stored
    // (-0.5, -0.25) is returned as (0.5, 0.25).
    float const out[4] = {std::fabs(m[kTranslationX]), std::fabs(m[kTranslationY]), 0.0f, 0.0f};
    std::memcpy(value.data, out, sizeof(out));
}

void ZKRBlurUVTranslator::linkToEffectParams(ZKREffect& effect)
{
    char name[] = "GXTexGenMtx[0]";
    for (unsigned int n = 0; n < kNumMatrices; ++n)
    {
        // Position 12 is the digit between the brackets. A single character is replaced, so this
        // naming works for indices 0 to 9.
        name[12] = static_cast<char>('0' + n);
        mParams[n] = ZKRLinkedParam::find(effect, RALEffectSemantic(name));
    }
}

bool ZKRBlurUVTranslator::isActive(RALEffectSemantic const&) const
{
    return mParams[0] != nullptr && mParams[0]->isActive();
}

IZKRParamTranslator* ZKRBlurUVTranslator::clone() const
{
    // The copy keeps the parameter pointers, so it stays tied to the same effect until it is
    // linked again.
    return new (kCloneBucket) ZKRBlurUVTranslator(*this);
}
