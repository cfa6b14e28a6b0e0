#pragma once
// Runs an action when a scope ends, however it ends.
#include <utility>

namespace qz {

// Errors of the clean-up are swallowed: they must not replace an error
// already on its way, nor end the program from a destructor.
template <class Fn> class Finally {
public:
    explicit Finally(Fn fn) : fn_(std::move(fn)) {}
    ~Finally()
    {
        try {
            fn_();
        } catch (...) {
        }
    }
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;

private:
    Fn fn_;
};

} // namespace qz
