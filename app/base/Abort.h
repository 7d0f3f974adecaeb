#pragma once
// The silent abort: an event handler that has told the user what is wrong stops with it. The guard
// around event handlers swallows it; it never reaches the exception handler.

#include <exception>

namespace gdvorn {

class EAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort() { throw EAbort(); }

// The stop of a field's exit handler that passed and has put the focus on the control to visit next itself:
// nothing more of the handler runs, but the exit stands (the exit gate lets the click that left the field
// go on, as after a check that ran to its end). Swallowed as the silent abort everywhere else.
class EAbortSegue : public EAbort {};

[[noreturn]] inline void AbortSegue() { throw EAbortSegue(); }

} // namespace gdvorn
