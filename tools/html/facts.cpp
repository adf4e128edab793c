/*
 * Writes the facts as one definition list, with a div round each label and value whose class, good
 * or bad, gives the style sheet its colour.
 */
#include "tools/html/facts.h"

#include "tools/html/html_escape.h"

namespace html {

std::string FactsHtml(const std::vector<Fact>& facts) {
    std::string out = "<dl class=\"facts\">\n";
    for (const Fact& fact : facts) {
        switch (fact.tone) {
            case Tone::kPlain: out += "<div>"; break;
            case Tone::kGood: out += "<div class=\"good\">"; break;
            case Tone::kBad: out += "<div class=\"bad\">"; break;
        }
        out += "<dt>" + EscapeText(fact.label) + "</dt><dd>" + EscapeText(fact.value) + "</dd></div>\n";
    }
    return out + "</dl>\n";
}

}  // namespace html
