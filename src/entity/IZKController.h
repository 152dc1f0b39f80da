#pragma once
#include "core/message/IZKUpdateable.h"
#include "entity/IZKIdentifiable.h"
#include "entity/IZKMessageProcessor.h"

// Per-entity logic: fed the messages it subscribed to, updated once a frame by the game's controller
// manager (which holds controllers through their updateable part), and known by its id.
class IZKController : public IZKMessageProcessor, public IZKUpdateable, public IZKIdentifiable
{
public:
    ~IZKController() override = default;
};
