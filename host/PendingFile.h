// An output file, written so that nothing of the user's is lost:
// - a regular file (new, or one to replace) appears under its name only when
//   complete: it is written under a temporary name in the same folder, renamed
//   onto the target on commit and removed otherwise; a replaced file keeps its
//   permissions, and a link to it stays a link;
// - anything else that exists (a device such as /dev/null, a FIFO, a socket) is
//   written straight through, never replaced;
// - a regular file the user may not write is refused, as cp refuses it, and with
//   no-clobber any existing output is refused.
#pragma once

#include <string>

namespace vst2host {

// Refuses (throws Failure, ExitOutput) an output that may not be written: a
// folder, a write-protected file, or with `noClobber` anything that exists.
void CheckOutput(const std::string& target, bool noClobber);

class PendingFile {
public:
    // Opens the output (see above) and removes partial files of the same output
    // that a killed run left behind, saying so on stderr; throws Failure (ExitOutput).
    explicit PendingFile(const std::string& target, bool noClobber = false);
    // Removes the temporary file unless committed.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    int descriptor() const { return fd; }
    // Empty when the output is written straight through.
    const std::string& temporaryPath() const { return temporary; }
    // Closes the file; a temporary one gets the permissions and is renamed onto
    // the target. Throws Failure (ExitOutput).
    void commit();

private:
    std::string target;     // the name given
    std::string finalPath;  // where the file goes: the target, or the file a link names
    std::string temporary;
    bool noClobber = false;
    bool keepMode = false;  // a replaced file's permissions
    unsigned mode = 0;
    int fd = -1;
};

// The temporary name for `base` in a folder whose names hold at most `nameMax`
// bytes, without the six characters mkstemp fills in: "." + base + ".partial-",
// or when that would be too long, base cut short and a hash of the whole name
// in place of the rest. The same base always gives the same name.
std::string PartialStem(const std::string& base, long nameMax);

}  // namespace vst2host
