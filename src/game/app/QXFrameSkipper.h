#pragma once
#include "core/message/ZKUListener.h"

class IQXAppRenderer;

// Hides the first frames of a newly activated setting, which still show it half set up.
class QXFrameSkipper : public ZKUListener
{
public:
    QXFrameSkipper(IZKUMessageHandler& bus, IQXAppRenderer& renderer);
    ~QXFrameSkipper() override;

    void processMessage(ZKUMessage const& message) override;

    static constexpr unsigned int kFramesSkippedAfterActivation = 2;

private:

    IQXAppRenderer& mRenderer;
};
