#pragma once

// Base of the kit's counted objects: made with one reference, deleted when the last one goes.
class hkReferencedObject
{
public:
    hkReferencedObject() = default;
    hkReferencedObject(hkReferencedObject const&) = delete;
    hkReferencedObject& operator=(hkReferencedObject const&) = delete;
    virtual ~hkReferencedObject() = default;

    void addReference() { ++m_referenceCount; }
    void removeReference();
    int getReferenceCount() const { return m_referenceCount; }

private:
    int m_referenceCount = 1;
};
