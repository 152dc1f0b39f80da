#pragma once

// Base of the kit's counted objects: made with one reference, deleted when the last one goes.
class hkReferencedObject
{
public:
    hkReferencedObject() = default;
    hkReferencedObject(hkReferencedObject const&) = delete;
    hkReferencedObject& operator=(hkReferencedObject const&) = delete;
    virtual ~hkReferencedObject() = default;

    // Shared objects are counted through const pointers too, as the kit hands them out.
    void addReference() const { ++m_referenceCount; }
    // A release of an object that holds no reference is reported and ignored.
    void removeReference() const;
    int getReferenceCount() const { return m_referenceCount; }

private:
    mutable int m_referenceCount = 1;
};
