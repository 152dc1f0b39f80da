#pragma once

class IZKHeadlookInfo;

// Makes the head-look blackboard of each animal.
class ZKHeadlookInfoFactory
{
public:
    // A new blackboard, no target, the target marked changed.
    IZKHeadlookInfo* create() const;
};
