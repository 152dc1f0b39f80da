/*
 * Owns a private copy of a value and writes it to one effect parameter. Linking looks the
 * parameter up by semantic; until that succeeds, applying does nothing and checking gives false.
 */
#include "render/material/ZKRParamApplier.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/device/RALEffectParamInfo.h"
#include "render/material/ZKRLinkedParam.h"
#include "render/material/ZKRMaterialParamDataBlock.h"

#include <cstring>

namespace
{
unsigned char* copyBytes(void const* value, unsigned int size)
{
    // Gives null for an empty value as well as for failed memory, so a null mValue always goes
    // with an mSize of 0.
    if (value == nullptr || size == 0)
    {
        return nullptr;
    }
    auto* const bytes = new (ZKRParamApplier::kAllocBucket) unsigned char[size];
    if (bytes != nullptr)
    {
        std::memcpy(bytes, value, size);
    }
    return bytes;
}
} // namespace

// mSize tests mValue, which works because mValue is declared, and so initialized, first.
ZKRParamApplier::ZKRParamApplier(void const* value, unsigned int size, RALEffectSemantic const& semantic)
    : mValue(copyBytes(value, size)), mSize(mValue != nullptr ? size : 0), mSemantic(semantic)
{
}

// Copies the bytes because each applier deletes its own. The link is shared, so the copy writes to
// the same parameter until it is linked again.
ZKRParamApplier::ZKRParamApplier(ZKRParamApplier const& other)
    : mValue(copyBytes(other.mValue, other.mSize)), mSize(mValue != nullptr ? other.mSize : 0),
      mSemantic(other.mSemantic), mParam(other.mParam)
{
}

ZKRParamApplier::~ZKRParamApplier()
{
    delete[] mValue;
}

void ZKRParamApplier::linkToEffectParams(ZKREffect& effect)
{
    mParam = ZKRLinkedParam::find(effect, mSemantic);
}

void ZKRParamApplier::applyParam(ZKRMaterialParamDataBlock const& block) const
{
    if (mParam != nullptr)
    {
        block.write(*mParam, mValue, mSize);
    }
}

bool ZKRParamApplier::checkParamIsWhatWeApply(ZKRMaterialParamDataBlock const& block) const
{
    if (mParam == nullptr || mParam->getSize() != mSize)
    {
        return false;
    }
    unsigned char const* const bytes = block.at(*mParam);
    // The size test comes first so that memcmp is never handed the null pointer of an empty value.
    return bytes != nullptr && (mSize == 0 || std::memcmp(bytes, mValue, mSize) == 0);
}
