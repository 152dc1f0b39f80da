#include "game/app/QXServiceLayer.h"

QXServiceLayer::QXServiceLayer(QXStartupArgs& startupArgs, ISALReportWriter& reportWriter,
                               IZKFactoryFactory& factoryFactory, IQXServiceFactory& serviceFactory)
    : mStartupArgs(startupArgs), mReportWriter(reportWriter), mFactoryFactory(factoryFactory),
      mServiceFactory(serviceFactory)
{
}

QXServiceLayer::~QXServiceLayer() = default;

void QXServiceLayer::createAndRunGame()
{
}
