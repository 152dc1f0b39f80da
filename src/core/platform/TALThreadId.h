#pragma once

// Identity of a thread, to tell the main thread from the sound kit's threads.
class TALThreadId
{
public:
    virtual ~TALThreadId() = default;
    virtual bool operator==(TALThreadId const& other) const = 0;
    virtual TALThreadId& operator=(TALThreadId const& other) = 0;

    // The main thread's id: null until set, then never changed.
    static TALThreadId* spMainThreadId;
};
