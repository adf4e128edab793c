// Text from a log or a program put into a page as itself: never as markup.
#pragma once

#include <string>
#include <string_view>

namespace html {

// For element content: & < > become entities.
std::string EscapeText(std::string_view text);

// For an attribute value in double or single quotes: & < > " ' become entities.
std::string EscapeAttribute(std::string_view text);

// For text inside a <script> element, which ends at the first "</script" whatever the quoting:
// every "</" becomes "<\/", which means the same inside a JavaScript string, regular expression
// or comment (the only places a "</" can stand in a script).
std::string EscapeScript(std::string_view script);

// For JSON text inside a <script> element: < > & become \u003c \u003e \u0026. In JSON they can
// stand only inside strings, where the escape reads back as the same character, so no text from a
// log ends the script or opens a comment.
std::string EscapeJsonForScript(std::string_view json);

}  // namespace html
