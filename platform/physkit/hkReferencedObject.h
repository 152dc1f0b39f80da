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
    void addReference() const
    {
        if (!m_loaded)
            ++m_referenceCount;
    }
    // A release of an object that holds no reference is reported and ignored.
    void removeReference() const;
    int getReferenceCount() const { return m_referenceCount; }

    // Internal to the kit: an object made by a loader from a file belongs to that loader, which
    // deletes it; references taken or dropped on it change nothing.
    void markLoaded() { m_loaded = true; }
    bool isLoaded() const { return m_loaded; }

private:
    mutable int m_referenceCount = 1;
    bool m_loaded = false;
};
