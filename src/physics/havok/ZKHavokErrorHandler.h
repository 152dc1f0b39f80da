#pragma once

class IZKErrorHandler;

// Passes every kit report, warning, assert and error to the engine's error handler, so none goes
// unseen; none ever stops the program (the kit carries on after each). While it lives it is the
// kit's handler; it gives the kit the previous one back when it goes.
class ZKHavokErrorHandler
{
public:
    explicit ZKHavokErrorHandler(IZKErrorHandler& errors);
    ~ZKHavokErrorHandler();
    ZKHavokErrorHandler(ZKHavokErrorHandler const&) = delete;
    ZKHavokErrorHandler& operator=(ZKHavokErrorHandler const&) = delete;

    // The kit's output function: the kit writes its lines to standard error itself and the handler
    // gets each report, so this writes nothing more.
    static void outputHavokMsg(char const* text, void* user);

private:
    static void message(void* context, int id, char const* text);

    using Handler = void (*)(void*, int, char const*);
    Handler mPreviousHandler = nullptr;
    void* mpPreviousContext = nullptr;
};
