#pragma once

class IZKActionFactoryManager;
class IZKComparisonFactoryManager;
class IZKDataSourceContainer;
class IZKErrorHandler;
class IZKUMessageFactory;
class IZKUMessageHandler;
class ZKEntityDataSourceRegistry;
class ZKUTimekeeper;

// Interim, until the game's action and comparison factory registrars stand at their places: the
// few factories the sample disc's task state trees use (action groups, message sending, integer
// game-state tests and timeouts), so that its tasks run. All its work is in its constructor.
class QXInterimRuleFactoryRegistrar
{
public:
    QXInterimRuleFactoryRegistrar(IZKActionFactoryManager& actions, IZKComparisonFactoryManager& comparisons,
                                  IZKUMessageHandler& messageHandler,
                                  IZKUMessageFactory const& messageFactory,
                                  IZKDataSourceContainer const& dataSources,
                                  ZKEntityDataSourceRegistry const& registry, ZKUTimekeeper const& gameTime,
                                  IZKErrorHandler& errors);
};
