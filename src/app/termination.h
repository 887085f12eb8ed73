// The signals that end a run from outside (SIGTERM, as at logout, and
// SIGHUP): the handler only notes the signal and writes a byte to a pipe;
// the application sees it from its event loop, woken by that pipe, and ends
// as Hold and quit does.
#pragma once

namespace tavro {

// Installs the handlers of SIGTERM and SIGHUP. Libraries that install their
// own are kept from doing so (the image library, SDL): see where they start.
void installTerminationHandlers();
// Whether the handlers are installed: only then does anyone need to look.
bool terminationHandlersInstalled();
// The signal that asked the run to end, or 0.
int terminationSignal();
// For tests: as if the signal had come (0 forgets it).
void setTerminationSignal(int signal);
// The pipe's end to read: readable once a signal has come; -1 without the
// handlers (or without a pipe). Its bytes mean nothing: read them away
// with drainTerminationWake and look at terminationSignal.
int terminationWakeFd();
void drainTerminationWake();

}  // namespace tavro
