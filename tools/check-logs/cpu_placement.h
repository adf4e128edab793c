// Where check-logs' threads run. Under Wine every open, read, write and close of a file is a
// request to the Wine server, a process of its own; when the server and the thread that asks run on
// one CPU the request costs a switch on that CPU, about an eighth of what waking an idle CPU costs
// (measured on our KVM machines, bench/README.md). ./run check therefore starts the server and
// check-logs on one CPU. The thread that does the file work stays on the CPUs the program was
// started on; the threads that only compute run on the others.
#pragma once

// Keeps the calling thread on the CPUs the process was started on and lets every thread started
// from now on run on any CPU. Nothing changes for a process started on every CPU.
void KeepThisThreadOnStartCpus();

// Keeps a thread that only computes off the CPUs of the file work, so that the server and the file
// thread have theirs to themselves. Nothing changes unless KeepThisThreadOnStartCpus made the choice.
void KeepThisThreadOffFileCpus();
