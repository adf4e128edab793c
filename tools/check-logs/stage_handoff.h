// How check-logs' stages hand logs on from one thread to the next: through counters and flags,
// never through a lock or an event. Under Wine each wait on one or wake-up by one is a request to
// the Wine server, and a stage waits for the one before it once per log.
#pragma once

#include <thread>

// Until `done` holds.
template <typename Condition>
void WaitUntil(Condition done) {
    while (!done()) std::this_thread::yield();
}
