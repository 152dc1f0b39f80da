#pragma once

class IZKPropertyVisitor;

// A container that reports every property it holds to a visitor.
class IZKVisitablePropertyContainer
{
public:
    virtual ~IZKVisitablePropertyContainer() = default;
    virtual void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const = 0;
};
