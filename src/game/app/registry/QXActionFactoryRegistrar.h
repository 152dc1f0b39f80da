#pragma once

class IZKActionFactoryManager;
class IZKControllerFactoryManager;
class IZKDataSourceContainer;
class IZKErrorHandler;
class IZKUMessageFactory;
class IZKUMessageHandler;
class ZKEntityMeshTransformModifier;
class ZKUTimekeeper;

// Gives every action kind the game answers its factory, with the services that factory works with;
// all its work is in its constructor. Timed actions run on the given timekeeper, game-state
// messages read the given data sources, "ControllerActionAdapter" makes its controllers through
// the given controller factories and "EntityWobble" wobbles through the mesh modifiers. Data
// errors the animals' actions find go to errors (when given).
class QXActionFactoryRegistrar
{
public:
    QXActionFactoryRegistrar(IZKActionFactoryManager& manager, IZKUMessageHandler& bus,
                             IZKUMessageFactory const& messages, ZKUTimekeeper const& timekeeper,
                             IZKDataSourceContainer const& dataSources,
                             IZKControllerFactoryManager& controllers,
                             ZKEntityMeshTransformModifier& meshModifiers, IZKErrorHandler* errors = nullptr);
};
