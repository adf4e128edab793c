// What both programs do first: their standard streams set up, and their command line read as
// Windows holds it, in wide characters, so that every name on it arrives whole.
#pragma once

#include <string>
#include <vector>

// Unix line ends on stdout and stderr, as the reports have them; on a console, UTF-8 is shown as
// the text it is (a pipe or a file takes the UTF-8 bytes as they are).
void SetUpStandardStreams();

// The program's arguments in UTF-8, its own name first.
std::vector<std::string> Utf8Arguments();
