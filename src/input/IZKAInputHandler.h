#pragma once

// A piece of per-frame input logic: updated each frame while the input manager holds it live.
class IZKAInputHandler
{
public:
    virtual ~IZKAInputHandler() = default;
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    virtual void update() = 0;
    virtual void reinitialize() {}
    // Lower updates first: GUI input, then the cameras, then the tools.
    virtual float getUpdatePriority() const { return 0.0f; }

    // For walking handler lists with the standard algorithms; no null check.
    static void algorithmActivate(IZKAInputHandler* handler) { handler->activate(); }
    static void algorithmDeactivate(IZKAInputHandler* handler) { handler->deactivate(); }
    static void algorithmUpdate(IZKAInputHandler* handler) { handler->update(); }
    static void algorithmReinitialize(IZKAInputHandler* handler) { handler->reinitialize(); }
};
