#pragma once
#include "resource/IZKPhotoBuilder.h"

// Reused for every photo block of a file: each build leaves it empty. A part given twice
// replaces the first, which is destroyed.
class ZKPhotoBuilder : public IZKPhotoBuilder
{
public:
    ZKPhotoBuilder() = default;
    ~ZKPhotoBuilder();
    ZKPhotoBuilder(ZKPhotoBuilder const&) = delete;
    ZKPhotoBuilder& operator=(ZKPhotoBuilder const&) = delete;

    void setImage(IZKPhotoImage* image) override;
    void setInfo(IZKPhotoInfo* info) override;
    void setId(unsigned int id) override { mId = id; }
    // Null, with any part given destroyed, when the picture or the information is missing.
    IZKPhoto* buildPhoto() override;

private:
    void clear();

    IZKPhotoImage* mpImage = nullptr;
    IZKPhotoInfo* mpInfo = nullptr;
    unsigned int mId = 0;
};
