// Blanks and letter case as a Cabrillo log has them: values are trimmed of blanks and tabs, and
// compared with ASCII letters in either case; every other byte (UTF-8 included) stands as it is.
#pragma once

#include <string>
#include <string_view>

bool IsAsciiBlank(char c);
char AsciiUpper(char c);
std::string_view TrimBlanks(std::string_view text);
std::string AsciiUpper(std::string_view text);
// `text` equals `upper`, an upper-case word, with ASCII letters in any case.
bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view upper);
