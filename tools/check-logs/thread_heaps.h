// check-logs' allocations, from a heap for each thread instead of one for all:
// the program's operator new and delete are replaced (thread_heaps.cpp), so nothing includes this
// header but that file; it is here to say why.
//
// Every allocation from the C runtime goes through one heap with one lock, which the threads that
// parse logs, compose reports and replay the module take turns at. With a heap per thread the
// check of a 10,000-station contest took a tenth less time (bench/README.md, the rounds of the
// check-logs timing). A thread takes the next heap as it first allocates; a block is freed
// into the heap it came from, whichever thread frees it, so blocks move freely between threads.
#pragma once
