#pragma once
// ELEVATOR_NO_THREADS: defined where the build has no threads (a browser build
// without pthreads). There, work that is read or decoded ahead on a thread elsewhere
// happens where it is first needed instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define ELEVATOR_NO_THREADS 1
#endif
