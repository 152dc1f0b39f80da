#pragma once

class IZKErrorHandler;
class IZKGameStateOperatorComponentFactory;
class IZKUMessageHandler;
class ZKAGameStateOperatorFactory;

// Registers the six operator variants, each built on the bus and the component factory; the
// typed variants report messages of the wrong class to errors.
class ZKAGameStateOperatorRegistrar
{
public:
    ZKAGameStateOperatorRegistrar(ZKAGameStateOperatorFactory& operatorFactory, IZKUMessageHandler& handler,
                                  IZKGameStateOperatorComponentFactory& componentFactory,
                                  IZKErrorHandler& errors);
};
