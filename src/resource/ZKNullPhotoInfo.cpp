/*
 * Defines the shared null information, whose label is the shared empty string.
 */
#include "resource/ZKNullPhotoInfo.h"

#include "core/string/ZKUnicodeString.h"

ZKNullPhotoInfo ZKNullPhotoInfo::kNullInfo;

ZKUnicodeString const& ZKNullPhotoInfo::getLabel() const
{
    return ZKUnicodeString::kEmpty;
}
