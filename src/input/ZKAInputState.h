/*
 * Keeps a player's input in two kinds of storage: values that last until they are written again,
 * such as buttons, sticks and pointer, and lists of events that last until the next update. The
 * button setters write both, so a reader can ask for the present state or for what happened during
 * the frame. List getters hand out views of the internal vectors, not copies. Range checks sit in
 * the accessors, which lets the arrays be indexed directly after them.
 */
#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/platform/IIALInputState.h"
#include "input/ZKUInputOrientation.h"

#include <array>
#include <vector>

// The engine's input state of one player, written by the player's filler and pointer interpreter.
// Buttons and sticks outside the table are ignored and read as up or zero, so that no caller can
// write beyond it.
class ZKAInputState : public IIALInputState
{
public:
    static constexpr eAllocBucket kAllocBucketLists = static_cast<eAllocBucket>(57);
    // Room kept for the samples of one frame after each clear.
    static constexpr std::size_t kAccelCapacity = 16;

    ZKAInputState();
    ~ZKAInputState() override;
    // A copy would hold the same IME event pointers, and both objects would delete them.
    ZKAInputState(ZKAInputState const&) = delete;
    ZKAInputState& operator=(ZKAInputState const&) = delete;

    void update(float time) override;
    void setPointerPosition(int x, int y) override;
    void getPointerPosition(int& x, int& y) const override;
    void setPointerDistance(float distance) override { mPointerDistance = distance; }
    void getPointerDistance(float& distance) const override { distance = mPointerDistance; }
    void setPointerOrientation(float x, float y) override;
    void getPointerOrientation(float& x, float& y) const override;
    void setPointerDelta(int x, int y) override;
    void getPointerDelta(int& x, int& y) const override;
    bool getPointerValid() const override { return mPointerValid; }
    void setPointerValid(bool valid) override { mPointerValid = valid; }
    bool getInputStateValid() const override { return mInputStateValid; }
    void setInputStateValid(bool valid) override { mInputStateValid = valid; }
    void setButtonDoubleClick(IALButton button) override;
    float getAnalogButtonState(IALButton button) const override;
    // The scan code is recorded only if the call causes a press or release; a change from 0.3 to
    // 0.6 discards it.
    void setAnalogButtonState(IALButton button, float value, unsigned int scanCode) override;
    bool getButtonState(IALButton button) const override;
    void setButtonState(IALButton button, bool down, unsigned int scanCode) override;
    // Time since the last press, in the unit passed to update.
    float getButtonPressedTime(IALButton button) const override;
    float getAnalogStickX(IALGamePadStick stick) const override;
    float getAnalogStickY(IALGamePadStick stick) const override;
    void setAnalogStickPos(IALGamePadStick stick, float x, float y) override;
    void addAccelEntry(float x, float y, float z) override;
    void getOrientation(float& x, float& y, float& z) const override;
    // Samples pile up until clearAccelData is called; update does not remove them.
    std::size_t getNumAccelEntries() const override { return mAccel.size(); }
    void getAccelEntry(std::size_t index, float& x, float& y, float& z) const override;
    void clearAccelData() override;
    void setUnicodeCharacterValue(unsigned int character) override;
    void setIMEEvent(IIALImeEvent const* event) override;
    // This view and those below point into the vectors. The next update, or a setter or removal
    // that changes the list, can invalidate them, so do not keep one across such a call.
    std::span<IALButton const> getRecentButtonDown() const override { return mRecentDown; }
    std::span<IALButton const> getRecentButtonUp() const override { return mRecentUp; }
    std::span<IALButton const> getRecentButtonDoubleClick() const override { return mRecentDoubleClick; }
    std::span<unsigned int const> getRecentKeyScanCodesUp() const override { return mRecentScanUp; }
    std::span<unsigned int const> getRecentKeyScanCodesDown() const override { return mRecentScanDown; }
    std::span<unsigned int const> getRecentUnicodeValues() const override { return mRecentUnicode; }
    std::span<IIALImeEvent const* const> getRecentIMEEvents() const override { return mRecentIme; }
    void removeRecentButtonDownEvent(IALButton button) override;
    void removeRecentButtonUpEvent(IALButton button) override;
    // Searches the frame's events, so a button pressed and released between two updates is still
    // found, though getButtonState already reports it as up.
    bool buttonWasPressed(IALButton button) const override;
    bool buttonWasReleased(IALButton button) const override;
    bool isCursorMouseoverClaimed() const override { return mMouseoverClaimed; }
    // The claim holds until the next update clears it; no call withdraws it earlier.
    void setCursorMouseoverClaimed() override { mMouseoverClaimed = true; }
    void clearStates() override;

private:
    template <class T> using List = std::vector<T, ZKAllocator<T, kAllocBucketLists>>;

    static bool isButtonInRange(IALButton button);
    static bool isStickInRange(IALGamePadStick stick);
    static void removeFirst(List<IALButton>& list, IALButton button);
    // Records the press or release that the setter is about to store.
    void recordButtonStateChanged(IALButton button, unsigned int scanCode);
    void deleteImeEvents();

    // Indexed by button number. Above zero counts as down when presses and releases are detected.
    std::array<float, kNumButtons> mButtonValues{};
    // The value of mCurrentTime at each button's last press; a release leaves it alone.
    std::array<float, kNumButtons> mPressTimes{};
    std::array<float, 2 * kNumSticks> mSticks{};
    ZKUInputOrientation mOrientation;
    List<ZKUVector3> mAccel;
    int mPointerX = 0;
    int mPointerY = 0;
    // The last delta written. update does not zero it, so it reads the same until the next
    // setPointerDelta.
    int mPointerDeltaX = 0;
    int mPointerDeltaY = 0;
    float mPointerOrientationX = 0.0f;
    float mPointerOrientationY = 0.0f;
    float mPointerDistance = 0.0f;
    List<IALButton> mRecentDown;
    List<IALButton> mRecentUp;
    List<IALButton> mRecentDoubleClick;
    // Filled in step with mRecentDown, one code for each recorded press.
    List<unsigned int> mRecentScanDown;
    List<unsigned int> mRecentScanUp;
    List<unsigned int> mRecentUnicode;
    // Owned from setIMEEvent on: the events are released and deleted at the next update or on
    // destruction, so the code that passed one in must not free it.
    List<IIALImeEvent const*> mRecentIme;
    // Set by update and constant within a frame, so presses in the same frame share one time
    // stamp.
    float mCurrentTime = 0.0f;
    bool mPointerValid = false;
    bool mInputStateValid = false;
    bool mMouseoverClaimed = false;
};
