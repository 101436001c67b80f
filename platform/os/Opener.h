// Opens a web address or a document with the desktop's opener, as a separate
// application: the call returns once the opener is started, never waiting for it.
// On Linux the opener is a program (xdg-open); on Windows it is the shell.
#pragma once

#include <string>

namespace os {

class Opener {
public:
    // The desktop's opener: on Linux the program "xdg-open" found on PATH, on
    // Windows the shell.
    Opener() = default;
    // Another opener program (Linux): an absolute path, or a name looked up on PATH.
    explicit Opener(std::string program) : program(std::move(program)) {}

    // Starts the opener with target as its only argument (no shell involved on
    // Linux). ownerWindow is the window the request comes from and verb the action
    // asked of the opener, null for its default; both are used where the system
    // knows them (Windows: ShellExecuteA's owner window and verb) and ignored
    // elsewhere. True when the opener was started; what it does with target is its
    // own affair.
    bool open(const char* target, void* ownerWindow = nullptr, const char* verb = nullptr) const;
    // What open starts, as a user would install or look for it: the program's name
    // on Linux ("xdg-open"), the shell on Windows.
    std::string name() const;

private:
    std::string program;
};

}  // namespace os
