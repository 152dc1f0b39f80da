#pragma once

class IZKEntity;
class ZKStringToken;

// Build mode's judgement of a build slot, as the tools that build by tag ask it: whether an item
// with the tag can be built on the entity now, that is, the entity is a slot whose building point
// accepts the tag and the item it holds does not already carry it. Build mode's evaluator answers;
// asking settles the slot's "Variation" on a valid position.
class IQXBuildEvaluator
{
public:
    virtual ~IQXBuildEvaluator() = default;
    virtual bool entityCanBuildTag(IZKEntity& entity, ZKStringToken const& tag) const = 0;
};
