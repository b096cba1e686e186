// Start-up: from the application object to the event loop.
#pragma once

namespace kintora::app {

class KintoraApplication;

// Start-up up to the event loop: creates the windows and shows the backdrop
// maximized; a record named on the command line opens once the checklist has
// loaded the tables. Returns false when creating the windows failed; the failure
// has then been reported in the "Application Error" box and the windows built so
// far have been freed.
bool start(KintoraApplication& app);

// The program: start() followed by the event loop. Returns the exit code: 0 once
// the checklist has been closed, 1 when start-up failed.
int run(KintoraApplication& app);

}  // namespace kintora::app
