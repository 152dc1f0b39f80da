#pragma once
#include "core/string/ZKUnicodeString.h"
#include "resource/IZKPhotoInfo.h"

// A photo's label and favourite flag, saved as block 13; whether it was saved is known in memory
// only.
class ZKPhotoInfo : public IZKPhotoInfo
{
public:
    void save(IZKStreamWriter& writer) override;
    ZKSaveBlockIDType getBlockType() const override { return kSaveBlockPhotoInfo; }
    unsigned int getVersion() const override { return 0; }

    ZKUnicodeString const& getLabel() const override { return mLabel; }
    bool isFavorite() const override { return mFavorite; }
    void setLabel(ZKUnicodeString const& label) override;
    void setFavorite(bool favorite) override { mFavorite = favorite; }
    void markAsSaved() override { mSaved = true; }

private:
    ZKUnicodeString mLabel;
    bool mFavorite = false;
    bool mSaved = false;
};
