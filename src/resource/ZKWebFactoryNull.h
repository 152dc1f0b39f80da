#pragma once
#include "resource/IZKWebFactory.h"

// The console's web factory: transfers and forms that accept every call and send nothing.
class ZKWebFactoryNull : public IZKWebFactory
{
public:
    IZKHTTP* createZKIHTTP() override;
    IZKWebForm* createZKIWebForm() override;
};
