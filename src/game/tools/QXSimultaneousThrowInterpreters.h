#pragma once
#include "core/memory/ZKAllocator.h"
#include "game/tools/IQXThrowInterpreter.h"

#include <vector>

// Several interpreters asked in order each frame; the first that throws ends the pass.
class QXSimultaneousThrowInterpreters : public IQXThrowInterpreter
{
public:
    QXSimultaneousThrowInterpreters() = default;
    QXSimultaneousThrowInterpreters(QXSimultaneousThrowInterpreters const&) = delete;
    QXSimultaneousThrowInterpreters& operator=(QXSimultaneousThrowInterpreters const&) = delete;
    ~QXSimultaneousThrowInterpreters() override;

    // Takes ownership; null is ignored.
    void addThrowInterpreter(IQXThrowInterpreter* interpreter);
    void reset(bool quiet) override;
    // Members after the one that throws are not updated that frame.
    bool update(ZKUVector3& impulse) override;
    void freeze(bool frozen) override;

private:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);
    std::vector<IQXThrowInterpreter*, ZKAllocator<IQXThrowInterpreter*, kAllocBucket>> mInterpreters;
};
