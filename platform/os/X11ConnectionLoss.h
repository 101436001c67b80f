// A fatal I/O error on a window's own X connection (its server went away)
// marks that window as lost instead of ending the process.
//
// Xlib first calls the process-wide I/O error handler, whose default ends the
// process, and calls a connection's own exit handler only when that returns.
// While any connection is watched, a process-wide handler of ours is in force:
// for a watched connection it returns, so that the connection's exit handler
// raises its flag; for any other connection it calls the handler that was in
// force before (the host's, or Xlib's default), so the host's connections
// behave as they did.
#pragma once

#include <X11/Xlib.h>

namespace os {

// From now on a fatal I/O error on display sets *lost and leaves the process running.
void WatchConnection(Display* display, bool* lost);
// Before the display is closed.
void ForgetConnection(Display* display);

}  // namespace os
