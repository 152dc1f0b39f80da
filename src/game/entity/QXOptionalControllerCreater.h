#pragma once
#include <memory>
#include <vector>

class ZKEntityHandle;

// Gives every new entity the controllers of the optional creators registered with it, in order.
class QXOptionalControllerCreater
{
public:
    class Creator
    {
    public:
        virtual ~Creator() = default;
        virtual void addController(ZKEntityHandle& entity) = 0;
    };

    // Takes ownership.
    void addCreator(std::unique_ptr<Creator> creator) { mCreators.push_back(std::move(creator)); }
    void addController(ZKEntityHandle& entity);

private:
    std::vector<std::unique_ptr<Creator>> mCreators;
};
