#pragma once
#include "physics/IZKPhysicsConstraint.h"

#include <memory>
#include <vector>

class IZKHavokConstraint;

// The constraint the factory hands out: a prototype that is never applied itself; each application
// applies a clone of it, which lives until removeConstraint.
class ZKHavokConstraint final : public IZKPhysicsConstraint
{
public:
    // Takes the prototype over.
    explicit ZKHavokConstraint(IZKHavokConstraint* prototype);
    ~ZKHavokConstraint() override;
    ZKHavokConstraint(ZKHavokConstraint const&) = delete;
    ZKHavokConstraint& operator=(ZKHavokConstraint const&) = delete;

    // The clone is kept even when it could not hold, so removeConstraint lets go of it.
    bool applyToConstrainable(IZKHavokConstrainable& constrainable) override;
    void update() override;
    void removeConstraint() override;

    std::size_t getInstanceCount() const { return mInstances.size(); }

private:
    std::unique_ptr<IZKHavokConstraint> mPrototype;
    std::vector<std::unique_ptr<IZKHavokConstraint>> mInstances;
};
