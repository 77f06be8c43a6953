// Measures the web page in headless Chromium and Firefox ESR: the time from navigation to a
// usable page (the core loaded and the window filled) against a plain page with one label and
// one textarea, alternating in one run; one composition of a 1 MB student text in the page,
// and beside it the browser's own part of that work without Tessaro (the text read from the
// text box, made UTF-8 and back); and the core's memory after composing a 50 MB student text.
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

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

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

async function main() {
    const line = "Die Schülerin schreibt über Äpfel, Birnen und Öl.\r\n";
    let student = "";
    while (Buffer.byteLength(student) < 1024 * 1024)
        student += line;
    let large = "";
    while (Buffer.byteLength(large) < 50 * 1024 * 1024)
        large += student;
    const largeBytes = Buffer.byteLength(large);
    console.log(`${"Browser".padEnd(10)} ${"leer (ms)".padStart(10)} ${"Tessaro (ms)".padStart(13)} ${"Faktor".padStart(7)}` +
                ` ${"1 MB Prompt (ms)".padStart(17)} ${"Browser allein (ms)".padStart(19)}` +
                ` ${"Speicher 50 MB".padStart(15)}`);
    for (const name of ["chromium", "firefox"]) {
        const browser = await launch(name);
        const tab = await browser.newPage();
        const plainTimes = [];
        const pageTimes = [];
        for (let i = 0; i < rounds; ++i) {
            plainTimes.push(await startup(tab, plain, () => document.readyState === "complete"));
            pageTimes.push(await startup(tab, page, () => performance.getEntriesByName("FormCreate").length === 1));
        }
        const composeTimes = [];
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
        console.log(`${name.padEnd(10)} ${a.toFixed(1).padStart(10)} ${b.toFixed(1).padStart(13)} ` +
                    `${(b / a).toFixed(2).padStart(6)}x ${median(composeTimes).toFixed(2).padStart(17)}` +
                    ` ${median(floorTimes).toFixed(2).padStart(19)}` +
                    ` ${(memory / largeBytes).toFixed(2).padStart(14)}x`);
        await browser.close();
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
