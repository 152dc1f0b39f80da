#pragma once
// Kit reference counting: a new object starts with one reference, held by whoever made it; the last
// Release deletes it. GPtr shares a reference, or adopts the one a creating call hands over.
class GRefCountBase
{
public:
    GRefCountBase() = default;
    GRefCountBase(GRefCountBase const&) = delete;
    GRefCountBase& operator=(GRefCountBase const&) = delete;
    virtual ~GRefCountBase() = default;

    void AddRef() { ++mRefCount; }
    void Release()
    {
        if (--mRefCount == 0)
        {
            delete this;
        }
    }
    int GetRefCount() const { return mRefCount; }

private:
    int mRefCount = 1;
};

template <class T> class GPtr
{
public:
    GPtr() = default;
    GPtr(T* p) : mp(p)
    {
        if (mp)
        {
            mp->AddRef();
        }
    }
    GPtr(GPtr const& other) : GPtr(other.mp) {}
    template <class U> GPtr(GPtr<U> const& other) : GPtr(other.GetPtr()) {}
    GPtr(GPtr&& other) noexcept : mp(other.mp) { other.mp = nullptr; }
    ~GPtr() { Clear(); }
    GPtr& operator=(GPtr other) noexcept
    {
        T* const old = mp;
        mp = other.mp;
        other.mp = old;
        return *this;
    }
    // Takes over the reference a creating call returned.
    static GPtr Adopt(T* p)
    {
        GPtr result;
        result.mp = p;
        return result;
    }
    void Clear()
    {
        if (mp)
        {
            mp->Release();
            mp = nullptr;
        }
    }
    T* GetPtr() const { return mp; }
    T* operator->() const { return mp; }
    T& operator*() const { return *mp; }
    explicit operator bool() const { return mp != nullptr; }

private:
    T* mp = nullptr;
};
