#pragma once
#include "resource/IZKPhotoInfo.h"

// The information of an empty photo slot: no label, never a favourite, changes nothing.
class ZKNullPhotoInfo : public IZKPhotoInfo
{
public:
    static ZKNullPhotoInfo kNullInfo;

    void save(IZKStreamWriter&) override {}
    ZKSaveBlockIDType getBlockType() const override { return kSaveBlockNull; }
    unsigned int getVersion() const override { return 0; }

    ZKUnicodeString const& getLabel() const override;
    bool isFavorite() const override { return false; }
    void setLabel(ZKUnicodeString const&) override {}
    void setFavorite(bool) override {}
    void markAsSaved() override {}
};
