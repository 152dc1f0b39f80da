/*
 * Bundles a class's name, its finish and cleanup callbacks and its vtable pointer, for code that
 * holds a loaded object only as an untyped pointer. The pointers are stored unchecked and nothing
 * is copied, so the name must outlive the record and a null callback is returned as null.
 */
#pragma once

// How the kit finishes and cleans up a loaded object of a class.
class hkTypeInfo
{
public:
    using FinishLoadedObjectFunction = void (*)(void* object, int finishing);
    using CleanupLoadedObjectFunction = void (*)(void* object);

    hkTypeInfo(char const* name, FinishLoadedObjectFunction finish, CleanupLoadedObjectFunction cleanup,
               void const* vtable)
        : m_typeName(name), m_finish(finish), m_cleanup(cleanup), m_vtable(vtable)
    {
    }

    char const* getTypeName() const { return m_typeName; }
    FinishLoadedObjectFunction getFinishFunction() const { return m_finish; }
    CleanupLoadedObjectFunction getCleanupFunction() const { return m_cleanup; }
    void const* getVtable() const { return m_vtable; }

private:
    char const* m_typeName;
    FinishLoadedObjectFunction m_finish;
    CleanupLoadedObjectFunction m_cleanup;
    void const* m_vtable;
};
