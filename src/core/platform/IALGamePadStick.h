#pragma once

// Analog sticks of a game pad; the remote's Nunchuk stick is the first.
enum class IALGamePadStick : int
{
    Primary = 0,
};
