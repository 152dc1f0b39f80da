#pragma once
#include "game/app/IQXServiceFactory.h"

class QXServiceFactory : public IQXServiceFactory
{
public:
    IZKPropertyMapAllocator* createPropertyMapPool() override;
    IZKUXMLAllocator* createXMLPool() override;
    IZKUMessageHandler* createMessageManager() override;
    QXMessageRegistrationManager* createMessageRegistry() override;
    ZKPropertyKeyToTypeMap* createPropertyKeyToTypeMap() override;
};
