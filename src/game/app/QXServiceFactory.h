#pragma once
#include "game/app/IQXServiceFactory.h"

class QXServiceFactory : public IQXServiceFactory
{
};
