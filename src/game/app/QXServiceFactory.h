#pragma once
#include "game/app/IQXServiceFactory.h"

class QXServiceFactory : public IQXServiceFactory
{
public:
    QXTimeHandler* createGameSimulationTimeHandler(IZKUMessageHandler& bus, IZKTimeProvider const& clock,
                                                   unsigned int startTime) override;
    void initializeSALServices(unsigned int& start) override;
    void precacheOrLogIntent(IZKUMessageHandler& bus, ZKUnicodeStringToken const& bundle) override;
    void removeResourceBundle(IZKUMessageHandler& bus, ZKUnicodeStringToken const& bundle) override;
    IZKPropertyMapAllocator* createPropertyMapPool() override;
    IZKUXMLAllocator* createXMLPool() override;
    IZKUMessageHandler* createMessageManager() override;
    QXMessageRegistrationManager* createMessageRegistry() override;
    ZKPropertyKeyToTypeMap* createPropertyKeyToTypeMap() override;
    ZKAGameUserSettings* createGameUserSettings(QXStartupArgs const& startupArgs) override;
    ZKPropertyKeyRegistry* createPropertyRegistry(IZKUMessageHandler& bus, IZKAResourceSystem& resources,
                                                  ZKPropertyKeyToTypeMap& keyTypes,
                                                  IZKUResourceManager& resourceManager,
                                                  IZKErrorHandler& errors) override;
};
