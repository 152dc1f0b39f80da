#pragma once

class IQXServiceFactory;
class ISALReportWriter;
class IZKFactoryFactory;
class QXStartupArgs;

// The composition root: builds every engine and game service from the two factories and runs the
// game. All four arguments outlive it.
class QXServiceLayer
{
public:
    QXServiceLayer(QXStartupArgs& startupArgs, ISALReportWriter& reportWriter, IZKFactoryFactory& factoryFactory,
                   IQXServiceFactory& serviceFactory);
    ~QXServiceLayer();

    // Builds the game and runs it; returns when the game ends.
    void createAndRunGame();

private:
    // Not read yet: the services that take them are built as their subsystems arrive.
    [[maybe_unused]] QXStartupArgs& mStartupArgs;
    [[maybe_unused]] ISALReportWriter& mReportWriter;
    [[maybe_unused]] IZKFactoryFactory& mFactoryFactory;
    [[maybe_unused]] IQXServiceFactory& mServiceFactory;
};
