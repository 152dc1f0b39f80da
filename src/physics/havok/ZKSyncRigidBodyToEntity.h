#pragma once

class IZKEntity;
class hkpRigidBody;

// Places an entity where one body is, for the physics systems whose bodies lead their entity.
// Neither is owned; without both nothing happens.
class ZKSyncRigidBodyToEntity
{
public:
    void initialize(hkpRigidBody const& body, IZKEntity& entity)
    {
        mpBody = &body;
        mpEntity = &entity;
    }
    void update();

private:
    hkpRigidBody const* mpBody = nullptr;
    IZKEntity* mpEntity = nullptr;
};
