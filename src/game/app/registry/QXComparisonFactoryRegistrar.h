#pragma once

class IZKComparisonFactoryManager;
class IZKDataSourceContainer;
class IZKErrorHandler;
class IZKRCameraMgr;
class IZKSettingManager;
class JVRHandFeedingTracker;
class IZKUMessageHandler;
class ZKEntityDataSourceRegistry;
class ZKUTimekeeper;

// Gives every comparison kind the game answers its factory, with the services that factory works
// with; all its work is in its constructor. The time-based tests run on the given timekeeper, the
// game-state tests on the given data sources. "PerceptionInfoMovementComparison" and
// "PerceptionInfoFacingComparison" have no factory.
class QXComparisonFactoryRegistrar
{
public:
    QXComparisonFactoryRegistrar(IZKComparisonFactoryManager& manager,
                                 IZKDataSourceContainer const& dataSources, IZKUMessageHandler& bus,
                                 ZKUTimekeeper const& timekeeper, ZKEntityDataSourceRegistry const& registry,
                                 IZKSettingManager const& settings, IZKRCameraMgr const& cameras,
                                 IZKErrorHandler& errors,
                                 JVRHandFeedingTracker const* handFeeding = nullptr);
};
