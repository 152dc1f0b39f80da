/*
 * Ends a volume in a fixed order, out of the world first and then the reference dropped; a
 * repeated release finds no phantom and does nothing more.
 */
#include "physics/havok/ZKWaterBody.h"

#include "physics/havok/WaterPhantom.h"

ZKWaterBody::ZKWaterBody(WaterPhantom* phantom, eZKCollisionLayer layer, unsigned int entity)
    : mpPhantom(phantom), mLayer(layer), mEntityId(entity)
{
}

ZKWaterBody::~ZKWaterBody()
{
    release();
}

void ZKWaterBody::release()
{
    if (mpPhantom != nullptr)
    {
        mpPhantom->removeFromWorld();
        mpPhantom->removeReference();
        mpPhantom = nullptr;
    }
    mEntityId = 0;
}
