#!/usr/bin/env node
// Opens every HTML report under PAGES in Debian's headless Chromium, from its file, and fails a
// page on any console error or uncaught error, on any request for something other than the page
// itself (the network, or a file beside it), on a chart canvas with no chart or a series of data
// not drawn in its colour, and on a sortable table that sorts wrongly. A page NAME.html with a
// NAME.expected.json beside it must also show the figures that file holds (below). Keeps a
// full-page screenshot of each page in SHOTS. First the checks are tried on pages with one such
// fault planted each: a check that misses its fault fails the run.
//   node check_pages.js PAGES SHOTS
//
// NAME.expected.json, every part optional:
//   {"facts": {"LABEL": "TEXT"},                          the boxes at the top, as shown
//    "tables": {"HEADING": {"rows": [["TEXT", ...]], "footer": [[...]]}},
//                                                          the table under an h2 HEADING (no table: no rows)
//    "charts": {"CAPTION": {"SERIES": {"sum": N, "last": N}}}}
//                                                          a chart's series: the sum or the last of its values
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const { pathToFileURL } = require("url");

let chromium;
try {
  ({ chromium } = require("playwright-core"));
} catch (error) {
  console.error(`check_pages: playwright-core is missing: npm ci in ${__dirname} installs it (./run test does)`);
  process.exit(1);
}

const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
const chartJsPath = process.env.CHARTJS || "/usr/share/javascript/chart.js/chart.min.js";
// Playwright adds --no-sandbox itself (Chromium's sandbox needs more than root has here).
const chromiumArgs = [
  "--disable-gpu",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--no-first-run",
];
const viewport = { width: 1280, height: 900 };
const minimumSeriesPixels = 30; // of a series' colour inside the chart area
const colourTolerance = 10; // per channel, for the edges of antialiased lines

function htmlFilesUnder(folder) {
  const files = [];
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) files.push(...htmlFilesUnder(full));
    else if (entry.name.endsWith(".html")) files.push(full);
  }
  return files.sort();
}

// In the page: every canvas's chart, its series, and how many pixels of each series' colours
// lie inside the chart area. A series with a value other than 0 must be drawn.
function inspectCharts(settings) {
  function rgbaOf(colour) {
    const hex = /^#([0-9a-f]{6})([0-9a-f]{2})?$/i.exec(String(colour).trim());
    if (!hex) return null;
    const value = parseInt(hex[1], 16);
    return [value >> 16, (value >> 8) & 255, value & 255, hex[2] ? parseInt(hex[2], 16) : 255];
  }
  function valuesOf(dataset) {
    return (dataset.data || []).map((point) => (point !== null && typeof point === "object" ? point.y : point));
  }
  const problems = [];
  const charts = [];
  const canvases = Array.from(document.querySelectorAll("canvas"));
  if (canvases.length > 0 && typeof Chart === "undefined") return { problems: ["Chart.js is not loaded"], charts };
  for (const canvas of canvases) {
    const name = canvas.id || "a canvas";
    const chart = Chart.getChart(canvas);
    if (!chart) {
      problems.push(`${name}: no chart on the canvas`);
      continue;
    }
    if (chart.options.animation !== false) problems.push(`${name}: the chart is animated`);
    const datasets = chart.data.datasets || [];
    if (datasets.length === 0) problems.push(`${name}: the chart has no data`);
    const area = chart.chartArea;
    const scale = canvas.width / chart.width;
    const left = Math.floor(area.left * scale);
    const top = Math.floor(area.top * scale);
    const width = Math.max(1, Math.floor((area.right - area.left) * scale));
    const height = Math.max(1, Math.floor((area.bottom - area.top) * scale));
    const pixels = canvas.getContext("2d").getImageData(left, top, width, height).data;
    const drawn = [];
    for (const [index, dataset] of datasets.entries()) {
      const label = dataset.label || `series ${index + 1}`;
      const values = valuesOf(dataset);
      if (!values.some((value) => typeof value === "number" && value !== 0)) continue;
      const colours = [dataset.borderColor, dataset.backgroundColor]
        .flat()
        .map(rgbaOf)
        .filter((rgba) => rgba && rgba[3] === 255);
      if (colours.length === 0) {
        problems.push(`${name}: ${label} has no colour of its own`);
        continue;
      }
      let count = 0;
      for (let at = 0; at < pixels.length; at += 4) {
        if (pixels[at + 3] < 250) continue;
        for (const [r, g, b] of colours) {
          if (
            Math.abs(pixels[at] - r) <= settings.tolerance &&
            Math.abs(pixels[at + 1] - g) <= settings.tolerance &&
            Math.abs(pixels[at + 2] - b) <= settings.tolerance
          ) {
            count++;
            break;
          }
        }
      }
      if (count < settings.minimumPixels) problems.push(`${name}: ${label} is not drawn (${count} pixels of its colour)`);
      drawn.push(`${label} ${count} px`);
    }
    charts.push(`${name} (${chart.config.type}: ${drawn.join(", ")})`);
  }
  return { problems, charts };
}

// In the page: what NAME.expected.json can name, as the page shows it. Tables by the heading
// they follow, before any click sorts them; chart series with their values.
function readFigures() {
  const text = (node) => node.textContent.replace(/\s+/g, " ").trim();
  const facts = {};
  for (const box of document.querySelectorAll("dl.facts > div")) {
    facts[text(box.querySelector("dt"))] = text(box.querySelector("dd"));
  }
  const tables = {};
  let heading = null;
  for (const element of document.querySelectorAll("h2, table")) {
    if (element.tagName === "H2") {
      heading = text(element.firstChild);
      tables[heading] = { rows: [], footer: [] };
    } else if (heading !== null && tables[heading].table === undefined) {
      const rowsOf = (section) => (section ? Array.from(section.rows).map((row) => Array.from(row.cells).map(text)) : []);
      tables[heading] = { table: true, rows: rowsOf(element.tBodies[0]), footer: rowsOf(element.tFoot) };
    }
  }
  const charts = {};
  for (const figure of document.querySelectorAll("figure")) {
    const canvas = figure.querySelector("canvas");
    const chart = canvas && typeof Chart !== "undefined" ? Chart.getChart(canvas) : null;
    const caption = figure.querySelector("figcaption");
    if (!chart || !caption) continue;
    const series = {};
    for (const dataset of chart.data.datasets) {
      series[dataset.label] = (dataset.data || []).map((point) =>
        point !== null && typeof point === "object" ? point.y : point,
      );
    }
    charts[text(caption)] = series;
  }
  return { facts, tables, charts };
}

// The differences between what a page shows and what it should, a line each.
function figureProblems(shown, expected) {
  const problems = [];
  const quoted = (value) => JSON.stringify(value);
  for (const [label, value] of Object.entries(expected.facts || {})) {
    if (!(label in shown.facts)) problems.push(`figures: no fact ${label}`);
    else if (shown.facts[label] !== value)
      problems.push(`figures: ${label} is ${quoted(shown.facts[label])}, expected ${quoted(value)}`);
  }
  for (const [heading, table] of Object.entries(expected.tables || {})) {
    const got = shown.tables[heading];
    if (!got) {
      problems.push(`figures: no heading ${heading}`);
      continue;
    }
    for (const part of ["rows", "footer"]) {
      const want = table[part];
      if (!want) continue;
      if (got[part].length !== want.length)
        problems.push(`figures: ${heading} has ${got[part].length} ${part === "rows" ? "rows" : "footer rows"}, expected ${want.length}`);
      const mismatches = want
        .map((row, i) => [i, row])
        .filter(([i, row]) => i < got[part].length && quoted(got[part][i]) !== quoted(row));
      for (const [i, row] of mismatches.slice(0, 5))
        problems.push(`figures: ${heading} ${part} ${i + 1} is ${quoted(got[part][i])}, expected ${quoted(row)}`);
    }
  }
  for (const [caption, seriesList] of Object.entries(expected.charts || {})) {
    const chart = shown.charts[caption];
    if (!chart) {
      problems.push(`figures: no chart ${caption}`);
      continue;
    }
    for (const [label, want] of Object.entries(seriesList)) {
      const values = chart[label];
      if (!values) {
        problems.push(`figures: ${caption} has no series ${label}`);
        continue;
      }
      const got = { sum: values.reduce((total, value) => total + value, 0), last: values[values.length - 1] };
      for (const measure of Object.keys(want)) {
        if (got[measure] !== want[measure])
          problems.push(`figures: ${caption}, ${label}: the ${measure} is ${got[measure]}, expected ${want[measure]}`);
      }
    }
  }
  return problems;
}

// In the page: the body rows of sortable table `index`, as the texts of their cells and the
// data-value of the numeric ones, and the header's sort state.
function readTable(index) {
  const table = document.querySelectorAll("table.sortable")[index];
  const headers = Array.from(table.tHead.rows[0].cells);
  return {
    headers: headers.map((cell) => ({
      title: cell.textContent.trim(),
      numeric: cell.classList.contains("num"),
      sort: cell.getAttribute("aria-sort"),
    })),
    rows: Array.from(table.tBodies[0].rows).map((row) =>
      Array.from(row.cells).map((cell) => ({ text: cell.textContent.trim(), value: cell.getAttribute("data-value") })),
    ),
  };
}

function keyOf(cell, numeric) {
  if (!numeric) return cell.text;
  return cell.value === null || cell.value === "" ? -Infinity : Number(cell.value);
}

function inOrder(rows, column, numeric, ascending) {
  for (let i = 1; i < rows.length; i++) {
    const a = keyOf(rows[i - 1][column], numeric);
    const b = keyOf(rows[i][column], numeric);
    const order = numeric ? (a < b ? -1 : a > b ? 1 : 0) : a.localeCompare(b);
    if (ascending ? order > 0 : order < 0) return false;
  }
  return true;
}

const rowsAsText = (rows) => rows.map((row) => JSON.stringify(row)).sort().join("\n");

// Whether sorting a numeric column as text would give another order than as numbers: then a
// table that sorts numbers as text shows it.
function textOrderDiffers(rows, column) {
  const byNumber = rows.map((row) => row[column]).sort((a, b) => keyOf(a, true) - keyOf(b, true));
  const byText = byNumber.slice().sort((a, b) => a.text.localeCompare(b.text));
  return byNumber.some((cell, i) => keyOf(cell, true) !== keyOf(byText[i], true));
}

// Clicks every header of every sortable table twice: ascending, then descending, rows whole.
async function checkSorting(page, problems) {
  const tables = await page.locator("table.sortable").count();
  let sorted = 0;
  let orderChanged = false;
  let showsTextSort = false;
  for (let index = 0; index < tables; index++) {
    const before = await page.evaluate(readTable, index);
    if (before.rows.length < 2) continue;
    const header = page.locator("table.sortable").nth(index).locator("thead th");
    for (const [column, { title, numeric }] of before.headers.entries()) {
      if (numeric && textOrderDiffers(before.rows, column)) showsTextSort = true;
      let previous = before.rows;
      for (const ascending of [true, false]) {
        await header.nth(column).click();
        const after = await page.evaluate(readTable, index);
        const direction = ascending ? "ascending" : "descending";
        if (rowsAsText(after.rows) !== rowsAsText(before.rows)) {
          problems.push(`table ${index + 1}, "${title}" ${direction}: the rows came apart`);
        } else if (!inOrder(after.rows, column, numeric, ascending)) {
          problems.push(`table ${index + 1}, "${title}" ${direction}: not in order`);
        }
        if (after.headers[column].sort !== direction)
          problems.push(`table ${index + 1}, "${title}": aria-sort is ${after.headers[column].sort}, not ${direction}`);
        if (JSON.stringify(after.rows) !== JSON.stringify(previous)) orderChanged = true;
        previous = after.rows;
      }
    }
    sorted++;
  }
  return { sorted, orderChanged, showsTextSort };
}

async function checkPage(browser, file, screenshot) {
  const problems = [];
  const expectationFile = file.replace(/\.html$/, ".expected.json");
  const expected = fs.existsSync(expectationFile) ? JSON.parse(fs.readFileSync(expectationFile, "utf8")) : null;
  const url = pathToFileURL(file).href;
  const context = await browser.newContext({ viewport, offline: true });
  await context.route("**/*", (route) => {
    const requested = route.request().url();
    if (requested === url) return route.continue();
    problems.push(`requested ${requested}: a page needs nothing but itself`);
    return route.abort();
  });
  const page = await context.newPage();
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console error: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  try {
    await page.goto(url, { waitUntil: "load" });
    // Two frames, so that a chart drawn after a resize is drawn too.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const charts = await page.evaluate(inspectCharts, {
      tolerance: colourTolerance,
      minimumPixels: minimumSeriesPixels,
    });
    problems.push(...charts.problems);
    if (expected) problems.push(...figureProblems(await page.evaluate(readFigures), expected));
    if (screenshot) await page.screenshot({ path: screenshot, fullPage: true });
    const sorting = await checkSorting(page, problems);
    if (sorting.sorted > 0 && !sorting.orderChanged) problems.push("no click on a header changed the rows' order");
    return { problems, charts: charts.charts, sorting };
  } catch (error) {
    problems.push(`could not be checked: ${error.message}`);
    return { problems, charts: [], sorting: { sorted: 0 } };
  } finally {
    await context.close();
  }
}

// Pages with one fault each, and the problem that must be found on each.
function plantedPages(folder) {
  const chartJs = fs.readFileSync(chartJsPath, "utf8");
  const page = (body) => `<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>planted</title></head><body>${body}</body></html>`;
  const chart = (datasetOptions) => `<div style="height:300px"><canvas id="planted"></canvas></div>
<script>${chartJs}</script>
<script>new Chart(document.getElementById("planted"), {type: "bar", options: {animation: false, maintainAspectRatio: false},
  data: {labels: ["a", "b"], datasets: [Object.assign({label: "planted", data: [3, 5], backgroundColor: "#0072b2"}, ${datasetOptions})]}});</script>`;
  const sortable = (sortKey) => `<table class="sortable"><thead><tr><th class="num"><button>n</button></th></tr></thead><tbody>
<tr><td class="num" data-value="9">9</td></tr><tr><td class="num" data-value="10">10</td></tr><tr><td class="num" data-value="100">100</td></tr></tbody></table>
<script>document.querySelector("th").addEventListener("click", function (event) {
  var th = event.currentTarget, body = document.querySelector("tbody"), up = th.getAttribute("aria-sort") !== "ascending";
  Array.from(body.rows).sort(function (a, b) { var x = ${sortKey}(a), y = ${sortKey}(b); return (x < y ? -1 : x > y ? 1 : 0) * (up ? 1 : -1); })
    .forEach(function (row) { body.appendChild(row); });
  th.setAttribute("aria-sort", up ? "ascending" : "descending"); });
function asText(row) { return row.cells[0].textContent; }
function asNumber(row) { return Number(row.cells[0].getAttribute("data-value")); }</script>`;
  const planted = [
    ["console-error", page(`<script>console.error("planted");</script>`), /^console error: planted/],
    ["uncaught-error", page(`<script>plantedUndefinedFunction();</script>`), /^page error: .*plantedUndefinedFunction/],
    ["network-request", page(`<img alt="" src="http://127.0.0.1:9/planted.png">`), /^requested http:\/\/127\.0\.0\.1:9\//],
    ["file-beside", page(`<img alt="" src="beside.png">`), /^requested file:.*beside\.png/],
    ["no-chart", page(`<canvas id="planted"></canvas><script>${chartJs}</script>`), /^planted: no chart on the canvas/],
    ["hidden-series", page(chart(`{hidden: true}`)), /^planted: planted is not drawn/],
    ["grey-series", page(chart(`{backgroundColor: undefined}`)), /^planted: planted has no colour of its own/],
    ["numbers-sorted-as-text", page(sortable("asText")), /"n" ascending: not in order/],
  ];
  // The same table sorted right must pass: the planted fault, not the table, is what fails.
  planted.push(["numbers-sorted-right", page(sortable("asNumber")), null]);

  // A page of figures, and expectations of it with one figure wrong each.
  const figures = page(`<dl class="facts"><div><dt>Score</dt><dd>1,234</dd></div></dl>
<h2>Bands <span class="count">(2)</span></h2>
<table><tbody><tr><td>20M</td><td>5</td></tr><tr><td>40M</td><td>7</td></tr></tbody><tfoot><tr><td>Total</td><td>12</td></tr></tfoot></table>
<h2>Dupes <span class="count">(0)</span></h2><p class="empty">None.</p>
<figure><figcaption>Per hour</figcaption>${chart("{}")}</figure>`);
  const asExpected = () => ({
    facts: { Score: "1,234" },
    tables: { Bands: { rows: [["20M", "5"], ["40M", "7"]], footer: [["Total", "12"]] }, Dupes: { rows: [] } },
    charts: { "Per hour": { planted: { sum: 8, last: 5 } } },
  });
  const figureCases = [
    ["wrong-fact", /^figures: Score is "1,234", expected "1,235"/, (e) => (e.facts.Score = "1,235")],
    ["missing-fact", /^figures: no fact Claim/, (e) => (e.facts.Claim = "Agrees")],
    ["wrong-cell", /^figures: Bands rows 2 is \["40M","7"\]/, (e) => (e.tables.Bands.rows[1][1] = "8")],
    ["missing-row", /^figures: Bands has 2 rows, expected 3/, (e) => e.tables.Bands.rows.push(["10M", "1"])],
    ["wrong-total", /^figures: Bands footer 1 is/, (e) => (e.tables.Bands.footer[0][1] = "13")],
    ["rows-under-none", /^figures: Dupes has 0 rows, expected 1/, (e) => (e.tables.Dupes.rows = [["1"]])],
    ["no-heading", /^figures: no heading Warnings/, (e) => (e.tables.Warnings = { rows: [] })],
    ["wrong-chart-sum", /^figures: Per hour, planted: the sum is 8, expected 9/, (e) => (e.charts["Per hour"].planted.sum = 9)],
    ["wrong-chart-last", /^figures: Per hour, planted: the last is 5, expected 3/, (e) => (e.charts["Per hour"].planted.last = 3)],
    ["no-series", /^figures: Per hour has no series 10M/, (e) => (e.charts["Per hour"]["10M"] = { sum: 1 })],
  ];
  for (const [name, expected, change] of figureCases) {
    const expectation = asExpected();
    change(expectation);
    planted.push([`figure-${name}`, figures, expected, expectation]);
  }
  planted.push(["figures-as-expected", figures, null, asExpected()]);
  return planted.map(([name, html, expected, figureExpectation]) => {
    const file = path.join(folder, `${name}.html`);
    fs.writeFileSync(file, html);
    if (figureExpectation) fs.writeFileSync(path.join(folder, `${name}.expected.json`), JSON.stringify(figureExpectation));
    return { name, file, expected };
  });
}

async function main() {
  const [pagesFolder, shotsFolder] = process.argv.slice(2);
  if (!pagesFolder || !shotsFolder) {
    console.error("usage: node check_pages.js PAGES SHOTS");
    return 2;
  }
  const pages = htmlFilesUnder(pagesFolder);
  if (pages.length === 0) {
    console.error(`check_pages: no HTML page under ${pagesFolder}`);
    return 1;
  }
  fs.rmSync(shotsFolder, { recursive: true, force: true });
  fs.mkdirSync(shotsFolder, { recursive: true });
  const plantedFolder = fs.mkdtempSync(path.join(os.tmpdir(), "check-pages-"));

  let passed = 0;
  let failed = 0;
  const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
  try {
    console.log(`check_pages: ${browser.version()} from ${chromiumPath}`);
    for (const { name, file, expected } of plantedPages(plantedFolder)) {
      const { problems } = await checkPage(browser, file, null);
      const caught = expected ? problems.some((problem) => expected.test(problem)) : problems.length === 0;
      if (caught) {
        passed++;
        console.log(`ok    planted ${name}: ${expected ? "caught" : "passes"}`);
      } else {
        failed++;
        console.log(`FAIL  planted ${name}: ${expected ? `expected ${expected}` : "expected no problem"}, found:`);
        for (const problem of problems.length ? problems : ["nothing"]) console.log(`        ${problem}`);
      }
    }
    let textSortShown = false;
    for (const file of pages) {
      const name = path.relative(pagesFolder, file);
      const screenshot = path.join(shotsFolder, name.split(path.sep).join("-").replace(/\.html$/, ".png"));
      const { problems, charts, sorting } = await checkPage(browser, file, screenshot);
      textSortShown = textSortShown || sorting.showsTextSort;
      if (problems.length === 0) {
        passed++;
        const drawn = charts.length ? `; charts ${charts.join("; ")}` : "";
        console.log(`ok    ${name}: ${sorting.sorted} sortable tables sorted${drawn}`);
      } else {
        failed++;
        console.log(`FAIL  ${name}:`);
        for (const problem of problems) console.log(`        ${problem}`);
      }
    }
    // Else no page would show a table that sorts its numbers as text.
    if (!textSortShown) {
      failed++;
      console.log("FAIL  no sortable table has a numeric column whose order as text differs from its order as numbers");
    }
  } finally {
    await browser.close();
    fs.rmSync(plantedFolder, { recursive: true, force: true });
  }
  console.log(`check_pages: screenshots in ${shotsFolder}`);
  console.log(`${passed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

main().then(
  (status) => process.exit(status),
  (error) => {
    console.error(`check_pages: ${error.stack || error}`);
    process.exit(1);
  },
);
