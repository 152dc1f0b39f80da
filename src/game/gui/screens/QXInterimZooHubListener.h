#pragma once
#include "core/message/ZKUListener.h"

// Interim: stands at the zoo hub's step of the listener manager until the hubs and slots screens
// replace it. It answers "ActivateZooHubScreen" by showing the loading screen with the sample
// exhibit's hints and asking for the sample exhibit as the setting.
class QXInterimZooHubListener final : public ZKUListener
{
public:
    explicit QXInterimZooHubListener(IZKUMessageHandler& bus);

    void processMessage(ZKUMessage const& message) override;
};
