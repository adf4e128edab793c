// The one style sheet of every report page, inlined into it: the system's own sans-serif fonts
// (no font is fetched), tables with right-aligned numbers and tabular figures, and a print layout
// that keeps rows, figures and headings from breaking apart.
#pragma once

namespace html {

extern const char kPageStyle[];

}  // namespace html
