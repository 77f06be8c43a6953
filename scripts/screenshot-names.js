// The dialog of "Namen ersetzen …" on the web page, in headless Chromium, at 96 and at 120 ppi
// (device scale 1 and 1.25), with the same made-up student text and topic as the desktop
// pictures of scripts/screenshot-names.sh.
// Usage: node scripts/screenshot-names.js PAGE OUT_DIR  (NODE_PATH: puppeteer-core's node_modules)
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const [pagePath, out] = process.argv.slice(2).map((p) => path.resolve(p));
const student = process.env.STUDENT;
const topic = process.env.TOPIC;

async function main() {
    const browser = await puppeteer.launch({
        executablePath: "/usr/bin/chromium", headless: true,
        userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "tessaro-shot-")),
        args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--font-render-hinting=none"],
    });
    try {
        for (const [scale, ppi] of [[1, 96], [1.25, 120]]) {
            const page = await browser.newPage();
            await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: scale });
            await page.goto("file://" + pagePath);
            await page.waitForFunction(() => performance.getEntriesByName("FormCreate").length === 1);
            await page.evaluate((s, t) => {
                document.getElementById("Memo1").value = s;
                document.getElementById("Edit1").value = t;
            }, student, topic);
            await page.click("#NamenButton");
            await page.waitForSelector("#NamesDialog[open]");
            const dialog = await page.$("#NamesDialog");
            const box = await dialog.boundingBox();
            await page.screenshot({ path: path.join(out, `names-dialog-web-${ppi}ppi.png`),
                                    clip: { x: box.x - 20, y: box.y - 20, width: box.width + 40, height: box.height + 40 } });
            await page.close();
        }
    } finally {
        await browser.close();
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
