#pragma once

// The program's run, as `main` performs it once the application object exists: the session,
// the main window's start-up and the event loop. The session is created before the window
// and destroyed after it, before this returns, so no component or connection outlives it.

// The program's exit status: 0 when the start-up ends the program (log-in not completed,
// shift dialog cancelled), otherwise the event loop's.
int RunCashierProgram();
