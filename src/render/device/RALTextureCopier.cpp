/*
 * Holds a texture's description and texel pointer and does the checks that copying code relies on.
 * A failed count check clears the okay flag for good, so later checks on that copier fail too.
 */
#include "render/device/RALTextureCopier.h"

// The 1ul makes the product an unsigned long rather than an unsigned int.
RALTextureCopier::RALTextureCopier(RALTextureInfo const& info, unsigned char* texels, unsigned int pitch)
    : mInfo(info), mpTexels(texels), mTexelCount(1ul * info.width * info.height), mPitch(pitch),
      mOkay(texels != nullptr)
{
}

RALTextureCopier::RALTextureCopier(RALTextureInfo const& info, unsigned char const* texels,
                                   unsigned int pitch)
    : RALTextureCopier(info, const_cast<unsigned char*>(texels), pitch)
{
}

bool RALTextureCopier::TexturesAreCompatible(RALTextureCopier const& other) const
{
    return GetWidth() == other.GetWidth() && GetHeight() == other.GetHeight();
}

bool RALTextureCopier::AssertFormat(eRALSurfaceFormat format) const
{
    return mOkay && GetFormat() == format;
}

bool RALTextureCopier::TexturesAreOkayAndMatchDesiredFormat(RALTextureCopier const& other,
                                                            eRALSurfaceFormat format) const
{
    return TexturesAreCompatible(other) && AssertFormat(format) && other.AssertFormat(format);
}

bool RALTextureCopier::takeCount(long count, unsigned long& texels) const
{
    // Any negative count selects the whole texture, not just -1.
    if (count < 0)
    {
        texels = mTexelCount;
        return mOkay;
    }
    // For a 16 x 16 texture a count of 256 passes and 257 fails; zero is accepted and covers no
    // texels.
    if (static_cast<unsigned long>(count) > mTexelCount)
    {
        mOkay = false;
    }
    texels = static_cast<unsigned long>(count);
    return mOkay;
}
