#pragma once

// Something the program addresses by a 32-bit id: entities by their GUID, controllers by theirs.
class IZKIdentifiable
{
public:
    virtual ~IZKIdentifiable() = default;
    virtual unsigned int getId() const = 0;
};
