#pragma once

class IZKUMessageHandler;
class IZKUResourceManager;
class ZKRRenderer;
class ZKUTimekeeper;
class ZKUUniqueID;

// Makes the renderer over the console device.
class ZKRRendererFactory
{
public:
    // Null when the renderer cannot be had; the caller owns it.
    static ZKRRenderer* create(IZKUMessageHandler& handler, IZKUResourceManager& resources,
                               ZKUUniqueID& guidGenerator, ZKUTimekeeper const& timekeeper);
};
