// A player's input snapshot: presses and releases of the frame, press times, bounds, accelerometer.
#include "input/ZKAInputState.h"

#include "core/math/ZKUVector2.h"
#include "input/ZKACameraInputStateGamepad.h"
#include "input/ZKAInputStateFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr IALButton kStateA = IALButton::Wii_A;

// Copies into a vector because std::span has no equality operator to compare with.
std::vector<IALButton> stateListOf(std::span<IALButton const> span)
{
    return {span.begin(), span.end()};
}

TEST(ZKAInputStateTest, PressesAndReleasesAreRecordedOncePerChangeUntilTheFrameEnds)
{
    std::unique_ptr<IIALInputState> const state(ZKAInputStateFactory().createInputState());
    state->setButtonState(kStateA, true, 7);
    // The button is already down, so repeating the state records no second press.
    state->setButtonState(kStateA, true, 7);
    state->setButtonState(kStateA, false, 7);
    EXPECT_EQ(stateListOf(state->getRecentButtonDown()), std::vector<IALButton>({kStateA}));
    EXPECT_EQ(stateListOf(state->getRecentButtonUp()), std::vector<IALButton>({kStateA}));
    EXPECT_FALSE(state->getButtonState(kStateA));
    state->setButtonState(kStateA, true, 0);
    // The button went down twice this frame, which left two entries. Each call takes out one, so
    // the button still counts as pressed after the first call and not after the second.
    state->removeRecentButtonDownEvent(kStateA);
    EXPECT_TRUE(state->buttonWasPressed(kStateA));
    state->removeRecentButtonDownEvent(kStateA);
    EXPECT_FALSE(state->buttonWasPressed(kStateA));

    // Ends the frame: the recorded presses and releases are cleared, but a button that is down
    // stays down.
    state->update(1.0f);
    EXPECT_TRUE(state->getRecentButtonDown().empty());
    EXPECT_TRUE(state->getRecentButtonUp().empty());
    EXPECT_TRUE(state->getButtonState(kStateA));
}

TEST(ZKAInputStateTest, AnalogButtonsRecordOnlyCrossingsOfZero)
{
    ZKAInputState state;
    IALButton const trigger = static_cast<IALButton>(100);
    state.setAnalogButtonState(trigger, 0.3f, 0);
    // From 0.3 to 0.7 the value stays above zero, so the press count remains 1.
    state.setAnalogButtonState(trigger, 0.7f, 0);
    EXPECT_EQ(state.getRecentButtonDown().size(), 1u);
    state.setAnalogButtonState(trigger, 0.0f, 0);
    EXPECT_EQ(state.getRecentButtonUp().size(), 1u);
    // Clears the earlier press, so the check below sees just what the negative value does.
    state.update(0.0f);
    // A negative value is not zero, so the button reads as down, yet going below zero records no
    // press.
    state.setAnalogButtonState(trigger, -0.5f, 0);
    EXPECT_TRUE(state.getButtonState(trigger));
    EXPECT_TRUE(state.getRecentButtonDown().empty());
}

TEST(ZKAInputStateTest, PressedTimeCountsFromTheFrameOfThePress)
{
    ZKAInputState state;
    state.update(2.0f);
    state.setButtonState(kStateA, true, 0);
    // The argument is the current time: pressed at 2.0 and asked at 2.5 gives 0.5.
    state.update(2.5f);
    EXPECT_FLOAT_EQ(state.getButtonPressedTime(kStateA), 0.5f);
    state.setButtonState(kStateA, false, 0);
    state.update(3.0f);
    // Releasing does not stop or reset the time, which still counts from the press: 3.0 - 2.0 =
    // 1.0.
    EXPECT_FLOAT_EQ(state.getButtonPressedTime(kStateA), 1.0f);
}

TEST(ZKAInputStateTest, ButtonsSticksAndEntriesOutsideTheTablesAreIgnored)
{
    ZKAInputState state;
    // 291 is the first index past the table, as 290 is accepted below. The largest unsigned value
    // would be -1 if taken as signed.
    for (unsigned int const button : {291u, 1000u, 0xFFFFFFFFu})
    {
        state.setButtonState(static_cast<IALButton>(button), true, 0);
        state.setAnalogButtonState(static_cast<IALButton>(button), 1.0f, 0);
        state.setButtonDoubleClick(static_cast<IALButton>(button));
        EXPECT_FALSE(state.getButtonState(static_cast<IALButton>(button)));
        EXPECT_EQ(state.getButtonPressedTime(static_cast<IALButton>(button)), 0.0f);
    }
    EXPECT_TRUE(state.getRecentButtonDown().empty());
    EXPECT_TRUE(state.getRecentButtonDoubleClick().empty());
    state.setButtonState(static_cast<IALButton>(290), true, 0);
    EXPECT_TRUE(state.getButtonState(static_cast<IALButton>(290)));

    // Stick 1 is accepted below, so 2 is the first index past the end and -1 lies just before the
    // start.
    for (int const stick : {-1, 2, 99})
    {
        state.setAnalogStickPos(static_cast<IALGamePadStick>(stick), 1.0f, 1.0f);
        EXPECT_EQ(state.getAnalogStickX(static_cast<IALGamePadStick>(stick)), 0.0f);
    }
    state.setAnalogStickPos(static_cast<IALGamePadStick>(1), 0.5f, -0.25f);
    EXPECT_EQ(state.getAnalogStickY(static_cast<IALGamePadStick>(1)), -0.25f);

    state.addAccelEntry(1.0f, 2.0f, 3.0f);
    // Starting from 9 shows that an index past the end writes zeros instead of leaving the outputs
    // alone.
    float x = 9.0f;
    float y = 9.0f;
    float z = 9.0f;
    state.getAccelEntry(1, x, y, z);
    EXPECT_EQ(x + y + z, 0.0f);
    state.getAccelEntry(0, x, y, z);
    EXPECT_EQ(z, 3.0f);
}

TEST(ZKAInputStateTest, OrientationFollowsTheSamplesFromTheEleventhOn)
{
    ZKAInputState state;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    for (int i = 1; i <= 10; ++i)
    {
        state.addAccelEntry(static_cast<float>(i), 0.0f, 0.0f);
    }
    state.getOrientation(x, y, z);
    EXPECT_EQ(x, 0.0f);
    // Ten samples left the orientation at zero. The eleventh is taken over as it is, 11, not
    // averaged with those before it.
    state.addAccelEntry(11.0f, -1.0f, 0.0f);
    state.getOrientation(x, y, z);
    EXPECT_EQ(x, 11.0f);
    EXPECT_EQ(state.getNumAccelEntries(), 11u);
    // Empties the sample buffer but does not start the wait for eleven samples again: the single
    // sample after it, 12, sets the orientation at once.
    state.clearAccelData();
    state.addAccelEntry(12.0f, 0.0f, 0.0f);
    state.getOrientation(x, y, z);
    EXPECT_EQ(x, 12.0f);
    EXPECT_EQ(state.getNumAccelEntries(), 1u);
}

TEST(ZKAInputStateTest, UnicodeFillsTheLastPressOnly)
{
    ZKAInputState state;
    // Nothing has been pressed yet, so there is no entry to fill and the character is dropped.
    state.setUnicodeCharacterValue('x');
    EXPECT_TRUE(state.getRecentUnicodeValues().empty());
    // The press creates the entry with 16 as its scan code, and the next call then fills in its
    // character.
    state.setButtonState(static_cast<IALButton>('Q'), true, 16);
    state.setUnicodeCharacterValue('q');
    ASSERT_EQ(state.getRecentUnicodeValues().size(), 1u);
    EXPECT_EQ(state.getRecentUnicodeValues()[0], unsigned{'q'});
    EXPECT_EQ(state.getRecentKeyScanCodesDown()[0], 16u);
}

TEST(ZKAInputStateTest, TheGamepadCameraReadsTheStickAndTheDirectionButtons)
{
    ZKAInputState state;
    ZKACameraInputStateGamepad camera;
    // Asking before the camera has been given a state is allowed and answers false.
    EXPECT_FALSE(camera.cameraIsRotating());
    camera.updateState(state);
    EXPECT_FALSE(camera.cameraIsRotating());
    // Changed after updateState and seen without calling it again, so the camera refers to this
    // state instead of copying it. The state must therefore stay alive while the camera is
    // queried.
    state.setAnalogStickPos(IALGamePadStick::Primary, 0.5f, -0.25f);
    state.setButtonState(IALButton::UpDir, true, 0);
    EXPECT_TRUE(camera.cameraIsRotating());
    ZKUVector2 rotation;
    camera.getCameraRotation(rotation);
    // The stick position is scaled by 0.04: 0.5 gives 0.02 and -0.25 gives -0.01.
    EXPECT_FLOAT_EQ(rotation.x, 0.02f);
    EXPECT_FLOAT_EQ(rotation.y, -0.01f);
    EXPECT_TRUE(camera.isMovingForwards());
    EXPECT_FALSE(camera.isMovingBackwards());
}
} // namespace
