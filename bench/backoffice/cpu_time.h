#pragma once

#include <sys/types.h>

// CPU time used so far, in seconds, from /proc: by processes (user + system), and by anything
// on some cores.
namespace CpuTime {

double ofProcess(pid_t pid);
// The process and its direct children (a PostgreSQL server: the postmaster and its backends).
double ofProcessAndChildren(pid_t pid);
// Busy time of the cores first..last, whoever ran there.
double busyOnCores(int first, int last);

} // namespace CpuTime
