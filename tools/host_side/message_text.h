// Names and values from a stranger's files, as they go into the messages and lists we write: a
// file name stays one field of its line, and a log's value is never copied whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t kShortFieldLength = 80;

// `name` as it is when it is printable ASCII with no blank and no double quote; else in double
// quotes, with \n, \t, \", \\ and \xHH for every other byte that is a control character or not
// valid UTF-8. Letters in valid UTF-8 stay as they are, so that a person can read the name.
std::string QuotedFileName(std::string_view name);

// `value` cut to its first kShortFieldLength characters, and "..." after them, when it is longer.
// The cut never falls inside a UTF-8 character.
std::string ShortField(std::string_view value);

// The bad line of a QSO whose received `field` (NAME, ID/SPC) holds more than the module's field
// takes: the host could not hand it over.
std::string ReceivedTooLong(std::string_view field, std::string_view value, std::size_t capacity);
