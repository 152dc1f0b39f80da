#pragma once
#include "core/message/ZKUListener.h"

// Answers "CleanStringTokenLimbo". Tokens release their text as soon as the last one lets go, so
// there is never a limbo to clean and the answer is to do nothing.
class ZKUStringTokenBackingStoreMessageHandler : public ZKUListener
{
public:
    explicit ZKUStringTokenBackingStoreMessageHandler(IZKUMessageHandler& handler);

    void processMessage(ZKUMessage const& message) override;
};
