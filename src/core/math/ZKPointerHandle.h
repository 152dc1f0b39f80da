#pragma once

// A late-bound reference to a service: handed out by reference to services built before the one it
// refers to exists, and filled once that one is made. Holders read it when they use it, never when
// they are built, and must expect it empty.
template <class T> class ZKPointerHandle
{
public:
    void set(T* pointer) { mpPointer = pointer; }
    // Null while the handle is empty.
    T* get() const { return mpPointer; }

private:
    T* mpPointer = nullptr;
};
