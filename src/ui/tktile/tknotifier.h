// The Tcl notifier the Tk front ends run on: the event loop's thread waits
// in poll() itself, without Tcl's notifier thread.
#pragma once

namespace tavro::tktile {

// Replaces Tcl's notifier for the process; before Tcl is first used, and
// only the first call counts.
void installPollNotifier();

}  // namespace tavro::tktile
