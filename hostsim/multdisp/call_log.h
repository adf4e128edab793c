// The stand-in display server's record of what it was asked: when the environment names a file
// in MULTDISP_CALL_LOG, each call is appended to it as one line, e.g. "UpdateItem(2)".
#pragma once

void RecordCall(const char* format, ...);
