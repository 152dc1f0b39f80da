#pragma once
#include <array>
#include <cstddef>
#include <vector>

// An array that keeps its first N elements inside itself and only allocates beyond them.
template <typename T, std::size_t N>
class hkInplaceArray
{
public:
    void pushBack(T const& value)
    {
        if (m_size < N)
            m_inline[m_size] = value;
        else
            m_overflow.push_back(value);
        ++m_size;
    }
    void clear()
    {
        m_size = 0;
        m_overflow.clear();
    }
    std::size_t getSize() const { return m_size; }
    T& operator[](std::size_t i) { return i < N ? m_inline[i] : m_overflow[i - N]; }
    T const& operator[](std::size_t i) const { return i < N ? m_inline[i] : m_overflow[i - N]; }

private:
    std::array<T, N> m_inline{};
    std::vector<T> m_overflow;
    std::size_t m_size = 0;
};
