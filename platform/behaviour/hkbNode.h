#pragma once
#include "physkit/hkReferencedObject.h"

#include <string>
#include <utility>

// A node of a behaviour graph: a named, counted object.
class hkbNode : public hkReferencedObject
{
public:
    std::string const& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

private:
    std::string m_name;
};
