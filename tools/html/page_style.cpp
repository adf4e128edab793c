/*
 * Holds the style sheet as one string, which Page::Render puts into the head's style element. Its
 * class names are shared with the code that writes the markup: facts, good and bad come from
 * FactsHtml, chart and chart-box from ChartHtml, and count, table-box and wide from Page. Renaming
 * one on a single side loses the styling without any error. The main colours are custom properties
 * on :root, so a change there reaches the rules that use var(), while a few light shades such as
 * the row stripes are written in place.
 */
#include "tools/html/page_style.h"

namespace html {

// Order matters where selectors weigh the same: the hover colour follows the stripe of even rows,
// and the sortable header's zero padding follows the report header's. That header's button brings
// the 4px 8px back, so the whole cell can be clicked and the text keeps its place. The chart box
// is positioned because Chart.js measures a responsive canvas by its container. Wide tables scroll
// inside their box, except in print, where paper cannot scroll. The sheet goes into the page
// unescaped, so it must not contain "</style", nor the mark that ends the raw string.
const char kPageStyle[] = R"css(:root {
  color-scheme: light;
  --ink: #1f2328;
  --muted: #57606a;
  --line: #d0d7de;
  --shade: #f6f8fa;
  --link: #0b5cad;
  --good: #1a7f37;
  --bad: #c62828;
}
* { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; }
body {
  margin: 0;
  color: var(--ink);
  background: #fff;
  font: 15px/1.5 system-ui, "Segoe UI", "DejaVu Sans", "Liberation Sans", Arial, sans-serif;
}
main { max-width: 1200px; margin: 0 auto; padding: 24px 28px 32px; }
main.wide { max-width: 1480px; }
h1 { font-size: 1.75rem; line-height: 1.25; margin: 0 0 4px; }
h2 { font-size: 1.2rem; margin: 36px 0 10px; padding-bottom: 4px; border-bottom: 1px solid var(--line); }
h3 { font-size: 1rem; margin: 20px 0 8px; }
p { margin: 8px 0; }
p.lead { color: var(--muted); margin: 0 0 16px; }
p.empty, p.more { color: var(--muted); font-style: italic; }
p.caption { font-weight: 600; margin-bottom: 0; }
a { color: var(--link); text-decoration: none; }
a:hover, a:focus { text-decoration: underline; }
.count { color: var(--muted); font-weight: normal; }

dl.facts { display: flex; flex-wrap: wrap; gap: 12px; margin: 16px 0 8px; }
dl.facts > div {
  flex: 1 1 auto;
  min-width: 140px;
  border: 1px solid var(--line);
  border-radius: 6px;
  padding: 8px 14px;
  background: var(--shade);
}
dl.facts dt { font-size: 0.78rem; letter-spacing: 0.04em; text-transform: uppercase; color: var(--muted); }
dl.facts dd { margin: 2px 0 0; font-size: 1.2rem; font-weight: 600; font-variant-numeric: tabular-nums; }
dl.facts .good { border-color: var(--good); }
dl.facts .good dd { color: var(--good); }
dl.facts .bad { border-color: var(--bad); }
dl.facts .bad dd { color: var(--bad); }

.table-box { overflow-x: auto; }
table.report { border-collapse: collapse; margin: 6px 0 14px; font-size: 0.94rem; font-variant-numeric: tabular-nums; }
table.report caption { caption-side: top; text-align: left; font-weight: 600; padding: 0 0 6px; }
table.report th, table.report td { padding: 4px 8px; border-bottom: 1px solid var(--line); text-align: left; vertical-align: top; }
table.report th { background: var(--shade); border-bottom: 2px solid var(--line); font-weight: 600; vertical-align: bottom; }
table.report .num { text-align: right; }
table.report td.num { white-space: nowrap; }
table.report .code { font-family: "DejaVu Sans Mono", Consolas, "Liberation Mono", monospace; font-size: 0.9em; white-space: pre; }
table.report mark { background: #fff1c2; color: inherit; padding: 0 3px; border-radius: 3px; }
table.report tbody tr:nth-child(even) { background: #fbfcfd; }
table.report tbody tr:hover { background: #eef4fb; }
table.report tfoot td { font-weight: 600; border-top: 2px solid var(--line); border-bottom: 0; }
table.sortable th { padding: 0; }
table.sortable th button {
  display: block;
  width: 100%;
  padding: 4px 8px;
  border: 0;
  background: none;
  color: inherit;
  font: inherit;
  text-align: inherit;
  cursor: pointer;
}
table.sortable th button::after { content: "\2195"; margin-left: 3px; color: #8c959f; font-size: 0.8em; }
table.sortable th[aria-sort="ascending"] button::after { content: "\25B2"; color: var(--ink); }
table.sortable th[aria-sort="descending"] button::after { content: "\25BC"; color: var(--ink); }

figure.chart { margin: 14px 0 26px; }
figure.chart figcaption { font-weight: 600; margin-bottom: 6px; }
.chart-box { position: relative; width: 100%; }

footer { margin-top: 40px; padding-top: 10px; border-top: 1px solid var(--line); color: var(--muted); font-size: 0.82rem; }
footer p { margin: 2px 0; }

@media print {
  body { font-size: 10.5pt; }
  main { max-width: none; padding: 0; }
  h2 { break-after: avoid; }
  table.report tr, figure.chart, dl.facts > div { break-inside: avoid; }
  table.report tbody tr:nth-child(even), table.report tbody tr:hover, dl.facts > div { background: none; }
  table.sortable th button::after { content: none; }
  .table-box { overflow: visible; }
  a { color: inherit; }
  table.report mark { background: none; font-weight: 700; }
}
)css";

}  // namespace html
