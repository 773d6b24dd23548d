// The browser back-end's input: the page's keys, mouse and touch, queued by
// its listeners until the pump takes them.
#pragma once

namespace platform::web {

// Sets up the page's listeners, once; the page must be open (web_open).
void ListenToPage();
// Everything the page queued, into the shared input state (platform/input.h).
// True when there was anything.
bool TakeEvents();

}  // namespace platform::web
