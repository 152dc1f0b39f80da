#pragma once

class IZKUForceFeedbackManager;
class IZKUGUIDGenerator;
class IZKUMessageHandler;
class IZKUResourceManager;
class ZKUTimekeeper;

// Makes the platform's rumble manager.
class IZKUForceFeedbackManagerFactory
{
public:
    virtual ~IZKUForceFeedbackManagerFactory() = default;
    // A new manager, owned by the caller; null when there is no memory.
    virtual IZKUForceFeedbackManager* create(IZKUMessageHandler& bus, IZKUResourceManager& resources,
                                             IZKUGUIDGenerator& guids, ZKUTimekeeper const& time) const = 0;
};
