// Stores one text value in the user's own settings, where MachineSettings reads it
// first: the user's settings file on Linux, HKEY_CURRENT_USER on Windows.
//
// On Linux the file is rewritten with every other line kept byte for byte: the
// first value of that name in the key's section (names compared as the reader
// compares them) is replaced in place, else the value is added after the last
// value of the key's first section, else the section is appended. The folders are
// made when missing (0700), and the file is replaced at once: a temporary file in
// the same folder is written, flushed to disk and renamed over it, keeping the old
// file's permissions (0600 for a new one). A text with spaces at either end or in
// double quotes is written in double quotes, so that it reads back as it was. A
// UTF-8 byte order mark at the start stays.
//
// Only what the reader would read is rewritten (see SettingsFile.h): a FIFO, a
// device, a folder, a file larger than any settings file or a dangling link at the
// file's place is reported and left alone, as is a read-only file (no write
// permission for its owner, or none for this user). A link stays a link: the file it
// names is replaced. Temporaries (the file's name, a dot and six letters or digits)
// left by writers killed while writing are removed by the next write: a writer locks
// its temporary (flock) until it is renamed, so one that nobody has locked has lost
// its writer.
//
// On Windows the key is created below HKEY_CURRENT_USER when missing and the
// value is stored as REG_SZ.
#pragma once

#include <string>
#include <string_view>

namespace os {

class SettingsWriter {
public:
    // The user's settings ($XDG_CONFIG_HOME/tolvern-audio/orvel.conf on Linux).
    SettingsWriter();
    // Writes into another file (Linux), for tests and private installations.
    explicit SettingsWriter(std::string filePath) : path(std::move(filePath)) {}

    // Stores text as the value called name under key. Answers the empty text when it
    // was stored, else what failed (the file or key and the system's reason); the
    // old settings are then left as they were.
    std::string writeString(std::string_view key, std::string_view name, std::string_view text) const;

private:
    std::string path;
};

}  // namespace os
