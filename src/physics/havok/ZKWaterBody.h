#pragma once
#include "property/keys/eZKCollisionLayer.h"

class WaterPhantom;

// One volume of a setting's water: its phantom (one kit reference held), its layer and the GUID of
// the entity it came from (0 once removed).
class ZKWaterBody
{
public:
    // Takes over the phantom's reference.
    ZKWaterBody(WaterPhantom* phantom, eZKCollisionLayer layer, unsigned int entity);
    ~ZKWaterBody();
    ZKWaterBody(ZKWaterBody const&) = delete;
    ZKWaterBody& operator=(ZKWaterBody const&) = delete;

    WaterPhantom* getPhantom() const { return mpPhantom; }
    eZKCollisionLayer getLayer() const { return mLayer; }
    unsigned int getEntityId() const { return mEntityId; }
    // Takes the phantom out of the world and lets it go; the id becomes 0.
    void release();

private:
    WaterPhantom* mpPhantom;
    eZKCollisionLayer mLayer;
    unsigned int mEntityId;
};
