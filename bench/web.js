// Measures the web page in headless Chromium and Firefox ESR: the time from navigation to a
// usable page (the core loaded and the window filled) against a plain page with one label and
// one textarea and against the same page without the name finder's data block (what the
// finder's bytes cost the start: the browser reads them before the load event), alternating in
// one run, with the steps of the start (the core's module decoded,
// compiled, instantiated; the window filled; the page loaded) and of loading the name finder
// while the browser is idle (decoded, inflated, compiled, instantiated); the first press of "Namen ersetzen …" on a two-page student text
// until its dialog shows, at once when the window is there and once the finder is loaded; one
// composition of a 1 MB student text in the page, and beside it the browser's own part of that
// work without Tessaro (the text read from the text box, made UTF-8 and back); and the core's
// memory after composing a 50 MB student text.
// Usage: node bench/web.js PAGE [ROUNDS]  (NODE_PATH: puppeteer-core's node_modules)
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const page = path.resolve(process.argv[2]);
const rounds = Number(process.argv[3] || 21);
const plain = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "tessaro-bench-")), "plain.html");
fs.writeFileSync(plain, '<!DOCTYPE html><html lang="de"><meta charset="utf-8"><title>Leer</title>' +
                        '<label for="t">Schülertext</label><textarea id="t"></textarea></html>');
// The page with the name finder's data block emptied (an older page without one stays as it is).
const bare = path.join(path.dirname(plain), "ohne-namen.html");
fs.writeFileSync(bare, fs.readFileSync(page, "utf8").replace(
    /(<script type="application\/wasm\+deflate\+base64" id="NamesCore"[^>]*>)[^<]*/, "$1"));

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// A student text of two pages (5000 characters): the shared German student texts of the
// tests, one after the other.
const casesDir = path.join(__dirname, "..", "tests", "cases", "names");
const twoPages = (() => {
    let text = "";
    for (const file of fs.readdirSync(casesDir).filter((f) => /deutsch|geschichte|biologie/.test(f)).sort()) {
        if (text.length >= 5000)
            break;
        text += fs.readFileSync(path.join(casesDir, file), "utf8") + "\n";
    }
    return text.slice(0, 5000);
})();

async function launch(name) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `tessaro-bench-${name}-`));
    if (name === "chromium") {
        return puppeteer.launch({
            executablePath: "/usr/bin/chromium", headless: true, userDataDir: profile,
            args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync"],
        });
    }
    return puppeteer.launch({ browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true,
                              userDataDir: profile });
}

// Milliseconds from navigation to usable: the window filled by the core, or for the plain page
// the end of its load event.
async function startup(tab, file, ready) {
    await tab.goto("file://" + file);
    await tab.waitForFunction(ready);
    return tab.evaluate(() => {
        const mark = performance.getEntriesByName("FormCreate")[0];
        const load = performance.getEntriesByType("navigation")[0].loadEventEnd;
        return mark ? Math.max(mark.startTime, load) : load;
    });
}

// The steps of the last start of the page, in ms: how long each took, and when the window was
// filled and the page loaded, from navigation.
function phases() {
    const took = (name) => performance.getEntriesByName(name)[0]?.duration ?? NaN;
    return {
        decode: took("core decode"), compile: took("core compile"), instantiate: took("core instantiate"),
        filled: performance.getEntriesByName("FormCreate")[0].startTime,
        loaded: performance.getEntriesByType("navigation")[0].loadEventEnd,
    };
}

// Waits until the browser has loaded the name finder when idle; false for a page (an older
// one, measured for comparison) that has the finder in the window's module.
async function namesLoaded(tab) {
    if (!(await tab.evaluate(() => document.getElementById("NamesCore") !== null)))
        return false;
    await tab.waitForFunction(() => performance.getEntriesByName("names instantiate").length === 1);
    return true;
}

// Presses "Namen ersetzen …" on the two-page text: at once in the task in which the window is
// found filled (before the finder is loaded), or once the browser has loaded the finder when
// idle. Returns the ms from the press until the dialog shows (the frame after it opens).
async function firstPress(tab, page, student, idle) {
    await tab.goto("file://" + page);
    await tab.waitForFunction(() => performance.getEntriesByName("FormCreate").length === 1);
    if (idle)
        await namesLoaded(tab);
    return tab.evaluate((text) => new Promise((resolve, reject) => {
        const dialog = document.getElementById("NamesDialog");
        const message = document.getElementById("MessageBox");
        new MutationObserver(() => {
            if (message.open)
                reject(new Error(document.getElementById("MessageText").textContent));
            if (dialog.open)
                requestAnimationFrame(() => resolve(performance.now() - start));
        }).observe(document.body, { attributes: true, attributeFilter: ["open"], subtree: true });
        document.getElementById("Memo1").value = text;
        const start = performance.now();
        document.getElementById("NamenButton").click();
    }), student);
}

async function main() {
    const line = "Die Schülerin schreibt über Äpfel, Birnen und Öl.\r\n";
    let student = "";
    while (Buffer.byteLength(student) < 1024 * 1024)
        student += line;
    let large = "";
    while (Buffer.byteLength(large) < 50 * 1024 * 1024)
        large += student;
    const largeBytes = Buffer.byteLength(large);
    console.log(`${"Browser".padEnd(10)} ${"leer (ms)".padStart(10)} ${"ohne Namen".padStart(11)}` +
                ` ${"Tessaro (ms)".padStart(13)} ${"Faktor".padStart(7)}` +
                ` ${"1 MB Prompt (ms)".padStart(17)} ${"Browser allein (ms)".padStart(19)}` +
                ` ${"Speicher 50 MB".padStart(15)}`);
    const steps = [];
    for (const name of ["chromium", "firefox"]) {
        const browser = await launch(name);
        const tab = await browser.newPage();
        const plainTimes = [];
        const pageTimes = [];
        const bareTimes = [];
        const startSteps = [];
        const namesSteps = [];
        for (let i = 0; i < rounds; ++i) {
            plainTimes.push(await startup(tab, plain, () => document.readyState === "complete"));
            bareTimes.push(await startup(tab, bare, () => performance.getEntriesByName("FormCreate").length === 1));
            pageTimes.push(await startup(tab, page, () => performance.getEntriesByName("FormCreate").length === 1));
            startSteps.push(await tab.evaluate(phases));
            // The finder as the browser loads it when idle, after the window.
            await namesLoaded(tab);
            namesSteps.push(await tab.evaluate(() => Object.fromEntries(["decode", "inflate", "compile", "instantiate"]
                .map((step) => [step, performance.getEntriesByName(`names ${step}`)[0]?.duration ?? NaN]))));
        }
        const pressTimes = { now: [], idle: [] };
        for (let i = 0; i < rounds; ++i) {
            for (const idle of [false, true])
                pressTimes[idle ? "idle" : "now"].push(await firstPress(tab, page, twoPages, idle));
        }
        const of = (list, key) => median(list.map((entry) => entry[key]));
        steps.push({ name, start: Object.fromEntries(Object.keys(startSteps[0]).map((k) => [k, of(startSteps, k)])),
                     names: Object.fromEntries(Object.keys(namesSteps[0]).map((k) => [k, of(namesSteps, k)])),
                     now: median(pressTimes.now), idle: median(pressTimes.idle) });
        const composeTimes = [];
        await startup(tab, page, () => performance.getEntriesByName("FormCreate").length === 1);
        await tab.evaluate(() => {
            navigator.clipboard.writeText = () => Promise.resolve();  // the clipboard is not measured
        });
        for (let i = 0; i < rounds; ++i) {
            await tab.$eval("#Memo1", (e, text) => { e.value = text; }, student);
            await tab.click("#PromptButton");
            await tab.waitForFunction(() => document.getElementById("MessageBox").open);
            composeTimes.push(await tab.evaluate(() => {
                const entries = performance.getEntriesByName("PromptButtonClick compose");
                return entries[entries.length - 1].duration;
            }));
            await tab.click("#MessageOK");
        }
        // The browser's own conversions of the same text in the plain page, without Tessaro: the
        // text box's text as a string, that string as UTF-8, and UTF-8 of that size back.
        await tab.goto("file://" + plain);
        const floorTimes = [];
        for (let i = 0; i < rounds; ++i) {
            // Filled as the page's text box is above, then measured in a task of its own.
            await tab.$eval("#t", (e, text) => { e.value = text; }, student);
            floorTimes.push(await tab.evaluate(() => {
                const box = document.getElementById("t");
                const start = performance.now();
                const value = box.value;
                const bytes = new TextEncoder().encode(value);
                const back = new TextDecoder("utf-8").decode(bytes);
                const took = performance.now() - start;
                return back.length === value.length ? took : NaN;
            }));
        }
        // The core's memory after one prompt from a 50 MB student text, in a fresh page.
        await tab.goto("file://" + page);
        await tab.waitForFunction(() => performance.getEntriesByName("FormCreate").length === 1);
        await tab.evaluate(() => {
            navigator.clipboard.writeText = () => Promise.resolve();
        });
        await tab.$eval("#Memo1", (e, text) => { e.value = text; }, large);
        await tab.click("#PromptButton");
        await tab.waitForFunction(() => document.getElementById("MessageBox").open, { timeout: 120000 });
        const memory = await tab.evaluate(() => {
            const entries = performance.getEntriesByName("PromptButtonClick compose");
            return entries.length ? entries[entries.length - 1].detail.memory : NaN;
        });
        const [a, b] = [median(plainTimes), median(pageTimes)];
        console.log(`${name.padEnd(10)} ${a.toFixed(1).padStart(10)} ${median(bareTimes).toFixed(1).padStart(11)}` +
                    ` ${b.toFixed(1).padStart(13)} ` +
                    `${(b / a).toFixed(2).padStart(6)}x ${median(composeTimes).toFixed(2).padStart(17)}` +
                    ` ${median(floorTimes).toFixed(2).padStart(19)}` +
                    ` ${(memory / largeBytes).toFixed(2).padStart(14)}x`);
        await browser.close();
    }
    // A step the page does not take (an older page, measured for comparison) shows as "–".
    const cell = (value, width) => (Number.isFinite(value) ? value.toFixed(1) : "–").padStart(width);
    console.log("\nSchritte des Starts (ms, Median): das Modul des Fensters dekodiert, kompiliert, instanziiert;" +
                "\ndas Fenster gefüllt und die Seite geladen (ab Navigation); danach im Leerlauf die Namenssuche" +
                " (dekodiert, entpackt, kompiliert, instanziiert).");
    console.log(`${"Browser".padEnd(10)} ${"dekod.".padStart(7)} ${"kompil.".padStart(8)} ${"instanz.".padStart(9)}` +
                ` ${"gefüllt".padStart(8)} ${"geladen".padStart(8)} | ${"Namen dekod.".padStart(13)}` +
                ` ${"entpackt".padStart(8)} ${"kompil.".padStart(8)} ${"instanz.".padStart(9)}`);
    for (const { name, start, names } of steps) {
        console.log(`${name.padEnd(10)} ${cell(start.decode, 7)} ${cell(start.compile, 8)} ${cell(start.instantiate, 9)}` +
                    ` ${cell(start.filled, 8)} ${cell(start.loaded, 8)} | ${cell(names.decode, 13)}` +
                    ` ${cell(names.inflate, 8)} ${cell(names.compile, 8)} ${cell(names.instantiate, 9)}`);
    }
    console.log(`\nErster Druck auf „Namen ersetzen …“, ${twoPages.length} Zeichen Schülertext, bis der Dialog` +
                " zu sehen ist (ms, Median):\nsofort, wenn das Fenster da ist (Namenssuche noch nicht geladen)," +
                " und nachdem der Browser sie im Leerlauf geladen hat.");
    console.log(`${"Browser".padEnd(10)} ${"sofort".padStart(8)} ${"geladen".padStart(8)}`);
    for (const { name, now, idle } of steps)
        console.log(`${name.padEnd(10)} ${cell(now, 8)} ${cell(idle, 8)}`);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
