// Opens a web address or a document with the desktop's opener, as a separate
// application: the call returns once the opener is started, never waiting for it.
#pragma once

#include <string>

namespace os {

class Opener {
public:
    // The desktop's opener: on Linux the program "xdg-open" found on PATH.
    Opener() = default;
    // Another opener program: an absolute path, or a name looked up on PATH.
    explicit Opener(std::string program) : program(std::move(program)) {}

    // Starts the opener with target as its only argument (no shell involved);
    // ownerWindow is the window the request comes from, where the system uses one.
    // True when the opener was started; what it does with target is its own affair.
    bool open(const char* target, void* ownerWindow = nullptr) const;

private:
    std::string program;
};

}  // namespace os
