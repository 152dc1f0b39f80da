#pragma once

class ZKRRenderer;
class ZKUVector2;
class ZKUVector3;

// Where world points show on the screen, in unit coordinates: (0, 0) top left, (1, 1) bottom
// right.
class ZKWorldToScreenCalculator
{
public:
    explicit ZKWorldToScreenCalculator(ZKRRenderer const& renderer) : mpRenderer(&renderer) {}
    virtual ~ZKWorldToScreenCalculator() = default;

    virtual void getUniScreenPosFromWorldPos(ZKUVector3 const& world, ZKUVector2& screen) const;

protected:
    // For calculators that place points themselves.
    ZKWorldToScreenCalculator() = default;

private:
    ZKRRenderer const* mpRenderer = nullptr;
};
