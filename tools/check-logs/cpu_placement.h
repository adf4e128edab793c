// Where check-logs' threads run. Under Wine every open, read, write and close of a file is a
// request to the Wine server, a process of its own; when the server and the thread that asks run on
// one CPU the request costs a switch on that CPU, about an eighth of what waking an idle CPU costs
// (measured on our KVM machines, bench/README.md). ./run check therefore starts the server on the
// last CPU it may use; check-logs keeps the thread that does the file work there and the threads
// that only compute on the others. Every thread stays within the CPUs the process was started on:
// those are what the user allowed it (taskset, a container's CPU set).
#pragma once

#include <string>

// The environment variable in which ./run names the CPUs the user allowed check-logs, in taskset's
// list form ("0-3,8"). ./run starts check-logs on the file CPU alone, where the server runs: a
// program's start under Wine takes half as long there as spread over every CPU (bench/README.md).
constexpr char kAllowedCpusVariable[] = "TORVANE_CHECK_CPUS";

// Widens the process to the CPUs kAllowedCpusVariable names, those of the system's among them,
// before the threads that are placed within them start. Nothing changes without the variable, or
// when it names none of the system's CPUs.
void TakeTheCpusTheCallerAllows();

// Keeps the calling thread, the one for file work, on the last CPU the process may use. Nothing
// changes for a process that may use only one.
void KeepThisThreadOnStartCpus();

// Keeps a thread that only computes on the process's other CPUs, so that the server and the file
// thread have theirs to themselves. Nothing changes unless KeepThisThreadOnStartCpus made the choice.
void KeepThisThreadOffFileCpus();

// Where the threads run, for --timings: "file work on CPU 3, the rest on 0-2", or "every thread on
// CPU 3" when the process may use that one alone.
std::string CpuPlacementText();
