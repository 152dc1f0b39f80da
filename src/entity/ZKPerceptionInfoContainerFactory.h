#pragma once

class ZKPerceptionInfoContainer;

// Makes the perception container an AI entity keeps under "PerceptionInfoContainer".
class ZKPerceptionInfoContainerFactory
{
public:
    virtual ~ZKPerceptionInfoContainerFactory() = default;
    // A new container with 32 empty slots; null without memory.
    virtual ZKPerceptionInfoContainer* create() const;
};
