#pragma once
#include "core/math/IZKTimeProvider.h"

// The system layer's millisecond clock.
class ZKTimeProvider : public IZKTimeProvider
{
public:
    // 0 while no system layer is installed.
    unsigned int getCurrentTime() const override;
};
