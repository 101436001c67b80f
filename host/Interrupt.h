// Ctrl-C and termination requests: commands stop at the next block and clean up.
#pragma once

namespace vst2host {

// Catches SIGINT, SIGTERM and SIGHUP. The first one only raises the flag that
// Interrupted() reads; a second one removes the pending output file (if any)
// and ends the process at once.
void CatchInterrupts();
bool Interrupted();

// The file a second signal removes; null for none. The text is copied.
void SetPendingPath(const char* path);

}  // namespace vst2host
