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
    QXStartupArgs& mStartupArgs;
    ISALReportWriter& mReportWriter;
    IZKFactoryFactory& mFactoryFactory;
    IQXServiceFactory& mServiceFactory;
};
