// Measures the web page in headless Chromium and Firefox ESR: the time from navigation to a
// usable page (the core loaded and the window filled) against a plain page with one label and
// one textarea, alternating in one run; and one composition of a 1 MB student text in the
// page. Usage: node bench/web.js PAGE [ROUNDS]  (NODE_PATH: puppeteer-core's node_modules)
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
    console.log(`${"Browser".padEnd(10)} ${"leer (ms)".padStart(10)} ${"Tessaro (ms)".padStart(13)} ${"Faktor".padStart(7)}` +
                ` ${"1 MB Prompt (ms)".padStart(17)}`);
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
        const [a, b] = [median(plainTimes), median(pageTimes)];
        console.log(`${name.padEnd(10)} ${a.toFixed(1).padStart(10)} ${b.toFixed(1).padStart(13)} ` +
                    `${(b / a).toFixed(2).padStart(6)}x ${median(composeTimes).toFixed(2).padStart(17)}`);
        await browser.close();
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
