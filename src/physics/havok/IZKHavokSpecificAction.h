#pragma once

class hkpEntity;
struct hkStepInfo;

// What an entity action does to each of its bodies in a step.
class IZKHavokSpecificAction
{
public:
    virtual ~IZKHavokSpecificAction() = default;
    virtual void setStepInfo(hkStepInfo const& step) = 0;
    virtual void applyAction(hkpEntity& entity) = 0;
};
