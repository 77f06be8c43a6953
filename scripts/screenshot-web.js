// Screenshots of the web page for the README, in headless Chromium: the desktop layout at
// 1280 × 800, a phone at 390 × 844 and a tablet upright at 820 × 1180, each with an example
// filled in.
// Usage: node scripts/screenshot-web.js PAGE DOCS  (NODE_PATH: puppeteer-core's node_modules)
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const [pagePath, docs] = process.argv.slice(2).map((p) => path.resolve(p));

async function main() {
    const browser = await puppeteer.launch({
        executablePath: "/usr/bin/chromium", headless: true,
        userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "tessaro-shot-")),
        args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--font-render-hinting=none",
               "--disable-background-networking", "--disable-component-update", "--disable-sync"],
    });
    try {
        for (const [width, height, name] of [[1280, 800, "web-1280x800.png"], [390, 844, "web-390x844.png"],
                                             [820, 1180, "web-820x1180.png"]]) {
            const page = await browser.newPage();
            await page.setViewport({ width, height });
            await page.goto("file://" + pagePath);
            await page.waitForFunction(() => performance.getEntriesByName("FormCreate").length === 1);
            for (const [id, text] of [["ComboBox2", "Deutsch"], ["ComboBox1", "8. Klasse"],
                                      ["Edit1", "Erörterung"],
                                      ["Edit2", "Erörtere, ob Hausaufgaben abgeschafft werden sollten."]]) {
                await page.click(`#${id}`, { count: 3 });
                await page.keyboard.type(text);
            }
            await page.click("#CheckBox2");
            await page.click("#Memo1");
            await page.keyboard.type("Hausaufgaben sind ein wichtiger Teil des Lernens, aber viele Schüler finden sie anstrengend.");
            await page.keyboard.press("Enter");
            await page.keyboard.type("Einerseits üben wir den Stoff, andererseits fehlt uns Zeit für Sport und Freunde.");
            await page.click("#Label1");
            await page.screenshot({ path: path.join(docs, name) });
            await page.close();
            console.log(`docs/${name}`);
        }
    } finally {
        await browser.close();
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
