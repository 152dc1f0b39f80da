/*
 * Keeps an effect's parameter values, texture slots and interpreters. Values live in two byte
 * blocks of equal size, current and default, which the parameter infos read and write by offset.
 * Interpreters are owned by one list, while a second list of plain pointers, sorted by priority,
 * gives the order in which applyMaterialParams runs them. setBlockSize has to come before values
 * are stored, since writes outside the blocks are dropped.
 */
#include "render/device/RALEffectWii.h"

#include <algorithm>
#include <cstring>

RALEffectWii::RALEffectWii(RALDeviceWii& device)
    : mDevice(device), mTranslatorName(getDefaultTranslatorFilename())
{
}

RALEffectWii::~RALEffectWii() = default;

bool RALEffectWii::setQuality(eFXQuality, bool& invalid)
{
    invalid = false;
    return true;
}

void RALEffectWii::applyParams(unsigned char const* block)
{
    unsigned int const count = getNumParams();
    if (count == 0)
    {
        return;
    }
    // The last parameter's end is taken as the size to copy, so the infos must be in ascending
    // offset order: a last one at offset 64 with 16 bytes gives 80. The smaller of that and the
    // block size is copied, and block must hold that many bytes.
    RALEffectParamInfo const* const last = mParamInfos[count - 1];
    std::size_t const engineSize = std::size_t(last->getOffset()) + last->getSize();
    std::memcpy(mCurrent.data(), block, std::min(engineSize, mCurrent.size()));
}

// The first slot with the semantic wins; when none matches, index is left untouched.
RALEffectTextureInfo const* RALEffectWii::getTextureInfo(RALEffectSemantic const& semantic,
                                                         unsigned int* index) const
{
    for (unsigned int i = 0; i < mTextureInfos.size(); ++i)
    {
        if (mTextureInfos[i].getSemantic() == semantic)
        {
            if (index != nullptr)
            {
                *index = i;
            }
            return &mTextureInfos[i];
        }
    }
    return nullptr;
}

unsigned int RALEffectWii::getParamInfoSize() const
{
    return sizeof(RALEffectParamInfoWii);
}

void RALEffectWii::end()
{
    for (RALEffectTextureInfoWii const& info : mTextureInfos)
    {
        // Binding null only makes the slot forget its texture; nothing is loaded into its texture
        // map.
        info.setTexture(nullptr);
    }
}

void RALEffectWii::setValue(unsigned int offset, unsigned char const* value, unsigned int size)
{
    // A range that does not fit is skipped whole, not cut: 8 bytes at offset 60 of a 64-byte block
    // change nothing.
    if (std::size_t(offset) + size <= mCurrent.size())
    {
        std::memcpy(mCurrent.data() + offset, value, size);
    }
}

void RALEffectWii::getDefaultValue(unsigned int offset, unsigned char* out, unsigned int size) const
{
    if (std::size_t(offset) + size <= mDefaults.size())
    {
        std::memcpy(out, mDefaults.data() + offset, size);
    }
}

void RALEffectWii::applyMaterialParams()
{
    for (ISemanticInterpreter* interpreter : mApplyList)
    {
        interpreter->interpretSemantic(mParameters);
    }
}

ISemanticInterpreter* RALEffectWii::addInterpreter(std::unique_ptr<ISemanticInterpreter> interpreter,
                                                   bool apply)
{
    // The plain pointer is taken before the move, which empties the unique pointer.
    ISemanticInterpreter* const owned = interpreter.get();
    mInterpreters.push_back(std::move(interpreter));
    if (apply)
    {
        applyInterpreter(owned);
    }
    return owned;
}

void RALEffectWii::applyInterpreter(ISemanticInterpreter* interpreter)
{
    float const priority = interpreter->getPriority();
    // Finds the first entry of higher priority, so equal ones keep the order they were added in: 2
    // put into 1, 2, 3 goes between 2 and 3.
    auto const after =
        std::upper_bound(mApplyList.begin(), mApplyList.end(), priority,
                         [](float p, ISemanticInterpreter const* other) { return p < other->getPriority(); });
    mApplyList.insert(after, interpreter);
}

void RALEffectWii::addTextureInfo(RALEffectSemantic const& semantic, ZKUnicodeStringToken const& defaultName,
                                  unsigned int index)
{
    mTextureInfos.emplace_back(semantic, defaultName, index);
}

void RALEffectWii::setBlockSize(unsigned int size)
{
    // Sizing again also zeroes both blocks, so earlier values and defaults are lost.
    mCurrent.assign(size, 0);
    mDefaults.assign(size, 0);
}
