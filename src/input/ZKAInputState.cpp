/*
 * Derives press and release events from stored values. A button setter compares the new value with
 * the old one and, when the button crosses between up and down, records the event before
 * overwriting the value. update opens a frame: it sets the time used to stamp presses and empties
 * the event lists, so it must run before the frame's setters and after the last frame's readers.
 * Button, stick, pointer and motion values survive it.
 */
#include "input/ZKAInputState.h"

#include "core/platform/IIALImeEvent.h"

#include <algorithm>

ZKAInputState::ZKAInputState()
{
    clearStates();
}

ZKAInputState::~ZKAInputState()
{
    deleteImeEvents();
}

bool ZKAInputState::isButtonInRange(IALButton button)
{
    // The unsigned cast turns a negative value into a huge one, so a single comparison rejects
    // both ends.
    return static_cast<unsigned int>(button) < kNumButtons;
}

bool ZKAInputState::isStickInRange(IALGamePadStick stick)
{
    return static_cast<int>(stick) >= 0 && static_cast<int>(stick) < kNumSticks;
}

void ZKAInputState::deleteImeEvents()
{
    for (IIALImeEvent const* event : mRecentIme)
    {
        event->release();
        delete event;
    }
    mRecentIme.clear();
}

void ZKAInputState::update(float time)
{
    mCurrentTime = time;
    deleteImeEvents();
    mRecentDown.clear();
    mRecentUp.clear();
    mRecentDoubleClick.clear();
    mRecentScanDown.clear();
    mRecentScanUp.clear();
    mRecentUnicode.clear();
    mMouseoverClaimed = false;
}

void ZKAInputState::setPointerPosition(int x, int y)
{
    mPointerX = x;
    mPointerY = y;
}

void ZKAInputState::getPointerPosition(int& x, int& y) const
{
    x = mPointerX;
    y = mPointerY;
}

void ZKAInputState::setPointerOrientation(float x, float y)
{
    mPointerOrientationX = x;
    mPointerOrientationY = y;
}

void ZKAInputState::getPointerOrientation(float& x, float& y) const
{
    x = mPointerOrientationX;
    y = mPointerOrientationY;
}

void ZKAInputState::setPointerDelta(int x, int y)
{
    mPointerDeltaX = x;
    mPointerDeltaY = y;
}

void ZKAInputState::getPointerDelta(int& x, int& y) const
{
    x = mPointerDeltaX;
    y = mPointerDeltaY;
}

void ZKAInputState::setButtonDoubleClick(IALButton button)
{
    if (isButtonInRange(button))
    {
        mRecentDoubleClick.push_back(button);
    }
}

float ZKAInputState::getAnalogButtonState(IALButton button) const
{
    return isButtonInRange(button) ? mButtonValues[static_cast<unsigned int>(button)] : 0.0f;
}

void ZKAInputState::recordButtonStateChanged(IALButton button, unsigned int scanCode)
{
    unsigned int const index = static_cast<unsigned int>(button);
    // The stored value is still the old one here, so above zero means the button was down and is
    // now going up. Callers must have checked the range and must store the new value afterwards.
    if (mButtonValues[index] > 0.0f)
    {
        mRecentUp.push_back(button);
        mRecentScanUp.push_back(scanCode);
        return;
    }
    mRecentDown.push_back(button);
    mRecentScanDown.push_back(scanCode);
    // A placeholder for the character of this press, which setUnicodeCharacterValue may fill in
    // later.
    mRecentUnicode.push_back(0);
    mPressTimes[index] = mCurrentTime;
}

void ZKAInputState::setAnalogButtonState(IALButton button, float value, unsigned int scanCode)
{
    if (!isButtonInRange(button))
    {
        return;
    }
    float& stored = mButtonValues[static_cast<unsigned int>(button)];
    // Only a crossing of zero makes an event: 0 to 0.2 is a press, 0.2 to 0.7 nothing, 0.7 to 0 a
    // release.
    if ((value > 0.0f) != (stored > 0.0f))
    {
        recordButtonStateChanged(button, scanCode);
    }
    stored = value;
}

bool ZKAInputState::getButtonState(IALButton button) const
{
    return getAnalogButtonState(button) != 0.0f;
}

void ZKAInputState::setButtonState(IALButton button, bool down, unsigned int scanCode)
{
    if (!isButtonInRange(button))
    {
        return;
    }
    float& stored = mButtonValues[static_cast<unsigned int>(button)];
    if (down != (stored > 0.0f))
    {
        recordButtonStateChanged(button, scanCode);
    }
    stored = down ? 1.0f : 0.0f;
}

float ZKAInputState::getButtonPressedTime(IALButton button) const
{
    // A press at 12.0 read at 12.5 gives 0.5. The figure goes on growing after the release, so
    // check that the button is down as well.
    return isButtonInRange(button) ? mCurrentTime - mPressTimes[static_cast<unsigned int>(button)] : 0.0f;
}

float ZKAInputState::getAnalogStickX(IALGamePadStick stick) const
{
    // Each stick takes two neighbouring slots, x then y: stick 1 uses slots 2 and 3.
    return isStickInRange(stick) ? mSticks[2 * static_cast<int>(stick)] : 0.0f;
}

float ZKAInputState::getAnalogStickY(IALGamePadStick stick) const
{
    return isStickInRange(stick) ? mSticks[2 * static_cast<int>(stick) + 1] : 0.0f;
}

void ZKAInputState::setAnalogStickPos(IALGamePadStick stick, float x, float y)
{
    if (isStickInRange(stick))
    {
        mSticks[2 * static_cast<int>(stick)] = x;
        mSticks[2 * static_cast<int>(stick) + 1] = y;
    }
}

void ZKAInputState::addAccelEntry(float x, float y, float z)
{
    ZKUVector3 const sample(x, y, z);
    mOrientation.addEntry(sample);
    // The sample goes to the orientation and to the raw list; clearAccelData empties the raw list
    // alone.
    mAccel.push_back(sample);
}

void ZKAInputState::getOrientation(float& x, float& y, float& z) const
{
    ZKUVector3 const& current = mOrientation.getCurrentOrientation();
    x = current.x;
    y = current.y;
    z = current.z;
}

void ZKAInputState::getAccelEntry(std::size_t index, float& x, float& y, float& z) const
{
    // An index past the end yields a default-constructed vector instead of reading outside the
    // list.
    ZKUVector3 const entry = index < mAccel.size() ? mAccel[index] : ZKUVector3();
    x = entry.x;
    y = entry.y;
    z = entry.z;
}

void ZKAInputState::clearAccelData()
{
    mAccel.clear();
    // Clearing a vector keeps its capacity, so this normally allocates just once.
    if (mAccel.capacity() < kAccelCapacity)
    {
        mAccel.reserve(kAccelCapacity);
    }
}

void ZKAInputState::setUnicodeCharacterValue(unsigned int character)
{
    // The character belongs to the latest press. Without a press since the last update it is
    // dropped.
    if (!mRecentUnicode.empty())
    {
        mRecentUnicode.back() = character;
    }
}

void ZKAInputState::setIMEEvent(IIALImeEvent const* event)
{
    if (event != nullptr)
    {
        mRecentIme.push_back(event);
    }
}

void ZKAInputState::removeFirst(List<IALButton>& list, IALButton button)
{
    // Takes out one occurrence; if the button went down twice in the frame, the second event
    // remains.
    auto const found = std::find(list.begin(), list.end(), button);
    if (found != list.end())
    {
        list.erase(found);
    }
}

void ZKAInputState::removeRecentButtonDownEvent(IALButton button)
{
    removeFirst(mRecentDown, button);
}

void ZKAInputState::removeRecentButtonUpEvent(IALButton button)
{
    removeFirst(mRecentUp, button);
}

bool ZKAInputState::buttonWasPressed(IALButton button) const
{
    return std::find(mRecentDown.begin(), mRecentDown.end(), button) != mRecentDown.end();
}

bool ZKAInputState::buttonWasReleased(IALButton button) const
{
    return std::find(mRecentUp.begin(), mRecentUp.end(), button) != mRecentUp.end();
}

void ZKAInputState::clearStates()
{
    // Buttons go up without release events being recorded. Sticks, pointer position and the recent
    // lists are left as they are.
    mButtonValues.fill(0.0f);
    mPressTimes.fill(0.0f);
    mPointerValid = false;
    mInputStateValid = false;
    mPointerDistance = 0.0f;
    clearAccelData();
}
