// An output file that appears under its name only when complete: written under
// a temporary name in the same folder, renamed onto the target on commit and
// removed otherwise.
#pragma once

#include <string>

namespace vst2host {

class PendingFile {
public:
    // Creates the temporary file; throws Failure (ExitOutput).
    explicit PendingFile(const std::string& target);
    // Removes the temporary file unless committed.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    int descriptor() const { return fd; }
    const std::string& temporaryPath() const { return temporary; }
    // Gives the file the usual permissions and renames it onto the target; throws Failure (ExitOutput).
    void commit();

private:
    std::string target;
    std::string temporary;
    int fd = -1;
};

}  // namespace vst2host
