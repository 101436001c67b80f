// Reading a settings file on Linux without trusting what stands at its place: only
// a regular file (or a link to one) is read, nothing blocks, and no more than
// SizeLimit bytes are read. A FIFO, a device, a socket or a folder is never opened;
// a file that is larger, a dangling link or an unreadable file is not read either,
// and each of these is described in `problem`.
#pragma once

#include <cstddef>
#include <string>

namespace os {

struct SettingsFile {
    // Larger than any settings file a person writes or the editor grows.
    static constexpr std::size_t SizeLimit = 64 * 1024;

    enum class State { Missing, Read, Refused };
    State state = State::Missing;
    std::string contents;  // Read: the bytes, without a leading UTF-8 byte order mark
    bool byteOrderMark = false;
    std::string problem;  // Refused: "settings file PATH: " and what stands there or why it cannot be read
    int error = 0;        // Refused: the system's reason, when there is one

    static SettingsFile Read(const std::string& path);
};

}  // namespace os
