#pragma once
#include "core/message/ZKUListener.h"
#include "input/IZKUInputConfigurer.h"

// Sets every remote's accelerometer and pointer play radius and sensitivity, and the pointer scale,
// from SetInputConfiguration. A key left out resets its setting to the default.
class ZKUInputConfigurerWii : public IZKUInputConfigurer, public ZKUListener
{
public:
    explicit ZKUInputConfigurerWii(IZKUMessageHandler& bus);

    void processMessage(ZKUMessage const& message) override;
};
