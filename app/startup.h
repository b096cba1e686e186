// Start-up: from the application object to the event loop.
#pragma once

namespace kintora::app {

class KintoraApplication;
struct RecoveryDelays;

// Start-up up to the event loop: creates the windows and shows the backdrop
// maximized; a record named on the command line opens once the checklist has
// loaded the tables; the recovery copy is written after `delays` (the program's
// own when none are given). Returns false when creating the windows failed; the
// failure has then been reported in the "Application Error" box and the windows
// built so far have been freed.
bool start(KintoraApplication& app);
bool start(KintoraApplication& app, const RecoveryDelays& delays);

// The program: start() followed by the event loop. Returns the exit code: 0 once
// the checklist has been closed, 1 when start-up failed.
int run(KintoraApplication& app);
int run(KintoraApplication& app, const RecoveryDelays& delays);

}  // namespace kintora::app
