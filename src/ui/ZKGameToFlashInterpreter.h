#pragma once
#include "core/message/ZKUListener.h"

class IZKGUIManager;

// Calls a movie function when the game forces a GUI action: ForceGUIAction on the layout it names,
// ForceModalGUIAction on the top modal layout.
class ZKGameToFlashInterpreter : public ZKUListener
{
public:
    ZKGameToFlashInterpreter(IZKUMessageHandler& handler, IZKGUIManager& manager);
    ~ZKGameToFlashInterpreter() override;
    void processMessage(ZKUMessage const& message) override;

private:
    IZKGUIManager& mManager;
};
