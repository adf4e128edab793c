#include "tools/html/call_page.h"

#include "tools/html/html_escape.h"
#include "tools/html/page.h"

namespace html {
namespace {

// From a page at `href` (relative to the results page) back to `target` beside the results page.
std::string BackFrom(const std::string& href, const std::string& target) {
    std::string back;
    for (char c : href)
        if (c == '/') back += "../";
    return back + target;
}

}  // namespace

std::string CallPageHtml(const CallPage& page) {
    Page out(page.call + ": log check, " + page.contestName);
    out.AddHeading(1, page.call);
    out.AddMarkup("<p class=\"lead\">" + EscapeText("Log check, " + page.contestName + ". ") +
                  LinkHtml("All results", BackFrom(page.pageHref, page.resultsFileName)) + "</p>\n");
    out.AddFacts(page.facts);
    if (!page.notes.empty()) {
        out.AddHeading(2, "Notes");
        for (const std::string& note : page.notes) out.AddParagraph(note);
    }
    for (const CallPageSection& section : page.sections) {
        out.AddHeading(2, section.heading, section.count);
        if (!section.lead.empty()) out.AddParagraph(section.lead, "lead");
        out.AddTable(section.table);
    }
    if (!page.generator.empty()) out.AddFooterLine(page.generator);
    return out.Render();
}

}  // namespace html
