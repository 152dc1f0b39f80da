#pragma once
#include "resource/IZKTimeFormatter.h"

// Hours, minutes and seconds as 1:05:09; hours are not wrapped at 24.
class ZKTimeFormatter : public IZKTimeFormatter
{
public:
    void formatTime(unsigned int milliseconds, ZKString& out) const override;
};
