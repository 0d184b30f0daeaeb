/* Linked into the node programs only: the real process id from node, where
   emscripten's C library answers 42 for every process (test programs side
   by side name their temporary folders after it). */
#include <emscripten.h>
#include <sys/types.h>
#include <unistd.h>

EM_JS(int, claw_node_pid, (void), { return process.pid; });

pid_t getpid(void) { return (pid_t)claw_node_pid(); }
