/*
 * Ties one input command to the photo request of one player.
 */
#pragma once
#include "input/IZKAInputHandler.h"

class IIALInputState;
class IZKUMessageHandler;
class ZKInputCommandInterpreter;

// The camera button: a press asks for a photo ("TakePhoto" with the player's id).
class QXPhotoInputHander final : public IZKAInputHandler
{
public:
    QXPhotoInputHander(IIALInputState const& state, ZKInputCommandInterpreter& commands, int command,
                       IZKUMessageHandler& bus, int playerId)
        : mState(state), mCommands(commands), mCommand(command), mBus(bus), mPlayerId(playerId)
    {
    }

    // There is nothing to set up or tear down, as no member changes after construction.
    void activate() override {}
    void deactivate() override {}
    void update() override;

private:
    // The input state, the interpreter and the bus are kept by reference, so they must outlive the
    // handler.
    IIALInputState const& mState;
    ZKInputCommandInterpreter& mCommands;
    int mCommand;
    IZKUMessageHandler& mBus;
    int mPlayerId;
};
