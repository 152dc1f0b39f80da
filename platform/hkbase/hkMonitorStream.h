#pragma once
#include <chrono>
#include <cstddef>
#include <vector>

// The kits' timer stream of one thread: named begin markers and end markers with the time each was
// written, kept while the stream has room. A thread's stream has no room until it is given some
// (resize), so timed sections cost a test and nothing more unless someone asked for the timings.
class hkMonitorStream
{
public:
    enum class Kind
    {
        Begin,
        End,
    };
    struct Marker
    {
        Kind kind;
        // The section's name on a begin marker; null on an end marker.
        char const* name;
        std::chrono::steady_clock::rep ticks;
    };

    static hkMonitorStream& getInstance()
    {
        thread_local hkMonitorStream stream;
        return stream;
    }

    // Room for count markers; what was written is dropped.
    void resize(std::size_t count)
    {
        m_markers.clear();
        m_markers.reserve(count);
        m_capacity = count;
        m_open = 0;
    }
    // Room for one more section: its begin, its end and the ends of the sections still open.
    bool memoryAvailable() const { return m_markers.size() + m_open + 2 <= m_capacity; }
    void timerBegin(char const* name)
    {
        m_markers.push_back({Kind::Begin, name, now()});
        ++m_open;
    }
    void timerEnd()
    {
        m_markers.push_back({Kind::End, nullptr, now()});
        --m_open;
    }
    std::vector<Marker> const& getMarkers() const { return m_markers; }

private:
    static std::chrono::steady_clock::rep now() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

    std::vector<Marker> m_markers;
    std::size_t m_capacity = 0;
    std::size_t m_open = 0;
};

// Times the enclosing scope under a name on the thread's stream, when it has room for the section.
class hkMonitorTimer
{
public:
    explicit hkMonitorTimer(char const* name) : m_written(hkMonitorStream::getInstance().memoryAvailable())
    {
        if (m_written)
            hkMonitorStream::getInstance().timerBegin(name);
    }
    ~hkMonitorTimer()
    {
        if (m_written)
            hkMonitorStream::getInstance().timerEnd();
    }
    hkMonitorTimer(hkMonitorTimer const&) = delete;
    hkMonitorTimer& operator=(hkMonitorTimer const&) = delete;

private:
    bool m_written;
};
