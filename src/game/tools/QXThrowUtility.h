#pragma once

class IIALInputState;
class IZKPropertyMap;
class IZKWindow;

// How high on the screen the pointer is, as the upward share of a throw.
class QXThrowUtility
{
public:
    // "MaxVerticalComponent" (0.5 when missing) is read once.
    QXThrowUtility(IZKWindow const& window, IIALInputState const& state, IZKPropertyMap const& data);

    // 1 - 2 * y / height: 1 at the top edge, 0 at the middle, negative below; clamped to
    // [0, "MaxVerticalComponent"]. 0 for a window without height.
    float calculateYPercentage() const;

private:
    IZKWindow const& mWindow;
    IIALInputState const& mState;
    float mMaxVerticalComponent;
};
