#pragma once

class IZKEntity;
class QXEntitySpawnPoints;

// Decides where one animal goes in a placement pass, and moves it there.
class IQXEntityPlacementStrategy
{
public:
    virtual ~IQXEntityPlacementStrategy() = default;
    // Whether the animal was placed.
    virtual bool moveEntity(IZKEntity& animal, QXEntitySpawnPoints& points) = 0;
};
