/*
 * Defines the shared placeholder photo and answers both information getters with the shared null
 * information.
 */
#include "resource/ZKNullPhoto.h"

#include "resource/ZKNullPhotoInfo.h"

ZKNullPhoto ZKNullPhoto::kNullPhoto;

IZKPhotoInfo& ZKNullPhoto::getPhotoInfo()
{
    return ZKNullPhotoInfo::kNullInfo;
}

IZKPhotoInfo const& ZKNullPhoto::getPhotoInfo() const
{
    return ZKNullPhotoInfo::kNullInfo;
}
