#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/tools/IQXThrowResponse.h"

class IZKUMessageHandler;

// Makes the throw response of each kind on the game's message handler.
class QXThrowResponseFactory
{
public:
    explicit QXThrowResponseFactory(IZKUMessageHandler& handler) : mHandler(handler) {}

    // A new response of the kind; null for a kind without one.
    ZKURefCountedPtr<IQXThrowResponse> createThrowResponse(eQXThrowResponseType type) const;

private:
    IZKUMessageHandler& mHandler;
};
