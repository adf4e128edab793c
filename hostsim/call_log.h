// The stand-ins' record of what they were asked: when the environment variable `logVariable`
// names a file, each call is appended to it as one line, e.g. "UpdateItem(2)".
#pragma once

void RecordCallTo(const char* logVariable, const char* format, ...);
