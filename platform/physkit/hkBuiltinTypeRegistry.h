#pragma once

#include <string>
#include <typeinfo>
#include <vector>

class hkClass;
class hkReferencedObject;
class hkTypeInfo;

// Classes by name: the kit's own, and those the engine registers at start-up (its user-channel
// records). The loader hands the registered class record with each object it makes.
class hkBuiltinTypeRegistry
{
public:
    static hkBuiltinTypeRegistry& getInstance();

    // A later registration of the same name replaces the earlier.
    void addType(hkTypeInfo const* info, hkClass const* klass);
    hkClass const* getClassByName(char const* name) const;
    hkTypeInfo const* getTypeInfoByName(char const* name) const;
    // The names of the registered classes in the order they were first registered.
    std::vector<std::string> const& getClassNamesInOrder() const;

    // The record of the objects of a C++ class, so the class of an object can be found.
    void addInstanceClass(std::type_info const& type, hkClass const* klass);
    // Null when the object's exact class has no record.
    hkClass const* getClassOfInstance(hkReferencedObject const& object) const;

private:
    hkBuiltinTypeRegistry();
};
