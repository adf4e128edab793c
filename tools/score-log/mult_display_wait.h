// The multiplier display a person asked for with --show-mults: whether a server is registered,
// and the wait until the person closes its window.
#pragma once

bool MultDisplayRegistered();

// Keeps the multiplier display working until the person closes its window.
void RunUntilWindowsClosed();
