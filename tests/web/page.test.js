// The one-file page in a real browser (TESSARO_BROWSER: chromium or firefox, Debian's
// packages), driven by puppeteer-core with real key presses, mouse clicks and the browser's
// own clipboard: the shared cases byte for byte, the message boxes, the student text emptied,
// a refused clipboard, tab order, accessible names, layout, "Namen ersetzen …", no request and
// nothing stored.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const { after, before, describe, it } = require("node:test");
const puppeteer = require("puppeteer-core");
const { pageWithHeldNames, pageWithoutDecompression, pageWithStandIns } = require("./standins.js");

const browserName = process.env.TESSARO_BROWSER;
const pagePath = process.env.TESSARO_PAGE;
const cases = JSON.parse(execFileSync(process.env.TESSARO_WEB_CASES, { encoding: "utf8" }));
const text = (b64) => Buffer.from(b64, "base64").toString("utf8");
const texts = Object.fromEntries(Object.entries(cases.texts).map(([k, v]) => [k, text(v)]));
const fileUrl = "file://" + pagePath;
// A host name that is not this machine's: a page from there is not a secure context, as on a
// school's server without https.
const schoolHost = "schule.test";

// The window as the shared table of the window gives it (tests/cases/window_cases.h).
const kWindow = cases.window;
const kControls = kWindow.controls.map((c) => ({ ...c, text: text(c.text) }));
const kGroupClient = kWindow.groupClient;
// The controls at 120 ppi: left, top, width, height, and the group a control sits in.
const kLayout = Object.fromEntries(kControls.map((c) => [c.name, c.parent ? [...c.place, c.parent] : c.place]));
const kFontHeights = Object.fromEntries(kControls.filter((c) => c.font > 0).map((c) => [c.name, c.font]));
const kCaptions = Object.fromEntries(kControls.filter((c) => !["list", "edit", "memo"].includes(c.kind))
    .map((c) => [c.name, c.text]));
// Each field's accessible name is its label's text.
const kFieldNames = Object.fromEntries(kControls.filter((c) => c.labelFor).map((c) => [c.labelFor, c.text]));
const kTabOrder = kWindow.tabOrder;
const initialText = (name) => kControls.find((c) => c.name === name).text;
// The one column, top to bottom: in the order a teacher fills the form in; of these, the ones
// that take the focus (the window's tab stops), in that order.
const kFillingOrder = ["ComboBox2", "ComboBox1", "Edit1", "Edit2", "CheckBox1", "CheckBox2", "CheckBox3",
                       "CheckBox6", "CheckBox7", "Memo1", "NamenButton", "PromptButton", "HilfeButton", "InfoButton",
                       "RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4", "Memo2"];
const kFillingTabOrder = kFillingOrder.filter((name) => kTabOrder.includes(name));

let browser;
let settingsFirefox;
const standInUrls = [];
let server;
let serverPort;
const requests = [];

async function launch(firefoxPrefs = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `tessaro-${browserName}-`));
    if (browserName === "chromium") {
        return puppeteer.launch({
            executablePath: "/usr/bin/chromium", headless: true, userDataDir: profile,
            args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   `--host-resolver-rules=MAP ${schoolHost} 127.0.0.1`],
        });
    }
    return puppeteer.launch({
        browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true,
        userDataDir: profile,
        extraPrefsFirefox: {
            // Lets the test read the clipboard without the paste menu.
            "dom.events.testing.asyncClipboard": true,
            "network.dns.localDomains": schoolHost,
            ...firefoxPrefs,
        },
    });
}

async function open(url = fileUrl, viewport = { width: 1280, height: 800 }) {
    const page = await browser.newPage();
    page.on("request", (request) => requests.push(request.url()));
    page.on("pageerror", (error) => assert.fail(`Fehler in der Seite: ${error.message}`));
    await page.setViewport(viewport);
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName("FormCreate").length === 1);
    return page;
}

async function withPage(body, url, viewport) {
    const page = await open(url, viewport);
    try {
        await body(page);
    } finally {
        await page.close();
    }
}

async function setClipboard(page, value) {
    await page.evaluate((t) => navigator.clipboard.writeText(t), value);
}

async function clipboard(page) {
    return page.evaluate(() => navigator.clipboard.readText());
}

async function key(page, ...keys) {
    for (const k of keys.slice(0, -1))
        await page.keyboard.down(k);
    await page.keyboard.press(keys[keys.length - 1]);
    for (const k of keys.slice(0, -1).reverse())
        await page.keyboard.up(k);
}

// Empties a field and pastes value into it with Strg + V.
async function paste(page, id, value) {
    await setClipboard(page, value);
    await page.focus(`#${id}`);
    await key(page, "Control", "a");
    await key(page, "Backspace");
    await key(page, "Control", "v");
}

// Ticks or clears a check box with the space bar.
async function setChecked(page, id, checked) {
    if ((await page.$eval(`#${id}`, (e) => e.checked)) !== Boolean(checked)) {
        await page.focus(`#${id}`);
        await key(page, " ");
    }
}

async function value(page, id) {
    return page.$eval(`#${id}`, (e) => e.value);
}

async function dialogText(page) {
    await page.waitForFunction(() => document.getElementById("MessageBox").open);
    return page.$eval("#MessageText", (e) => e.textContent);
}

// Closes the message box with Enter and waits for its close event, on which the page goes on.
// The event comes later than the box closes (Chromium sends it with the next frame), and the
// page's own listener, added when the box opened, has run by the time the test's runs.
async function closeDialog(page) {
    await page.evaluate(() => {
        window.tessaroClosed = new Promise((resolve) => document.getElementById("MessageBox")
            .addEventListener("close", () => setTimeout(resolve, 0), { once: true }));
    });
    await key(page, "Enter");
    await page.evaluate(() => window.tessaroClosed);
}

// Presses "Prompt generieren" and closes the confirmation; returns the clipboard's text.
async function prompt(page) {
    await page.click("#PromptButton");
    assert.equal(await dialogText(page), texts.confirmation);
    await closeDialog(page);
    return clipboard(page);
}

const bytesOf = (s) => Buffer.from(s, "utf8");

// The dialog's lines as the core lists them: { line, ticked } for each finding.
const findingsOf = (c) => text(c.lines).split("\0").slice(0, -1)
    .map((l) => ({ line: l.slice(1), ticked: l[0] === "1" }));
// A text as the text box holds it: line breaks LF.
const asInTextBox = (b64) => text(b64).replaceAll("\r\n", "\n");

// Presses "Namen ersetzen …" and waits for its dialog; returns its lines as shown.
async function openNames(page) {
    await page.click("#NamenButton");
    await page.waitForFunction(() => document.getElementById("NamesDialog").open);
    return page.$$eval("#NamesList .choice", (choices) => choices.map((c) => ({
        line: c.textContent, ticked: c.querySelector("input").checked,
    })));
}

async function closedNames(page) {
    await page.waitForFunction(() => !document.getElementById("NamesDialog").open);
}

describe(`Seite in ${browserName}`, () => {
    before(async () => {
        server = http.createServer((request, response) => {
            response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
            response.end(fs.readFileSync(pagePath));
        });
        await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
        serverPort = server.address().port;
        browser = await launch();
        if (browserName === "firefox") {
            // Settings a school or a teacher may choose: pages must not copy, and the system's
            // high-contrast colours. Started now, so that it is up when its tests come.
            settingsFirefox = launch({ "dom.allow_cut_copy": false, "dom.events.testing.asyncClipboard": false,
                                       "browser.display.document_color_use": 2 });
        }
        if (browserName === "chromium") {
            const session = await browser.target().createCDPSession();
            await session.send("Browser.grantPermissions", {
                permissions: ["clipboardReadWrite", "clipboardSanitizedWrite"],
            });
        }
    });

    after(async () => {
        await (await settingsFirefox)?.close();
        await browser?.close();
        server?.close();
    });

    // What the window waits for: the page up to the name finder's module, which follows the
    // script as data and is loaded after the window.
    it("is one file in German whose window needs at most 200 KB, titled Tessaro, with its icon and a policy that forbids connections", async () => {
        const html = fs.readFileSync(pagePath, "utf8");
        const finder = html.lastIndexOf("<script", html.indexOf('id="NamesCore"'));
        assert.ok(finder > html.lastIndexOf("<script>"), "the finder's module follows the script");
        assert.ok(Buffer.byteLength(html.slice(0, finder)) <= 200 * 1024, `${Buffer.byteLength(html.slice(0, finder))} Bytes`);
        await withPage(async (page) => {
            const head = await page.evaluate(() => ({
                lang: document.documentElement.lang,
                title: document.title,
                icons: [...document.querySelectorAll("link[rel~=icon], link[rel=apple-touch-icon]")]
                    .map((l) => l.href.slice(0, 22)),
                touchIcon: document.querySelector("link[rel=apple-touch-icon]").href,
                names: ["apple-mobile-web-app-title", "application-name"]
                    .map((name) => document.querySelector(`meta[name=${name}]`)?.content),
                policy: document.querySelector("meta[http-equiv=Content-Security-Policy]").content,
            }));
            assert.equal(head.lang, "de");
            assert.equal(head.title, "Tessaro");
            assert.deepEqual(head.icons, ["data:image/png;base64,", "data:image/png;base64,"]);
            // The home-screen icon: 180 × 180 without transparency (iOS would paint it black).
            const png = Buffer.from(head.touchIcon.slice("data:image/png;base64,".length), "base64");
            assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20), png[25]], [180, 180, 2]);
            assert.deepEqual(head.names, ["Tessaro", "Tessaro"]);
            assert.match(head.policy, /^default-src 'none'; script-src 'sha256-[^']+' 'wasm-unsafe-eval'; style-src 'sha256-[^']+'; img-src data:; base-uri 'none'; form-action 'none'$/);
        });
    });

    it("starts as the window does: captions, initial texts as content, lists, greyed controls", async () => {
        await withPage(async (page) => {
            const state = await page.evaluate((captions) => {
                const caption = (id) => {
                    const e = document.getElementById(id);
                    if (e.matches("fieldset"))
                        return e.querySelector("legend").textContent;
                    if (e.matches("input"))
                        return e.closest("label").textContent;
                    return e.textContent;
                };
                const el = (id) => document.getElementById(id);
                return {
                    captions: Object.fromEntries(Object.keys(captions).map((id) => [id, caption(id)])),
                    values: ["ComboBox1", "ComboBox2", "Edit1", "Edit2", "Memo1", "Memo2"].map((id) => el(id).value),
                    placeholders: ["ComboBox1", "ComboBox2", "Edit1", "Edit2"].map((id) => el(id).placeholder),
                    enabled: ["CheckBox1", "CheckBox2", "CheckBox3", "CheckBox6", "CheckBox7", "RadioButton1",
                              "RadioButton4", "Memo2", "Memo1"].map((id) => !el(id).matches(":disabled")),
                    checked: ["CheckBox1", "CheckBox2", "CheckBox3", "CheckBox6", "CheckBox7",
                              "RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"].map((id) => el(id).checked),
                    grades: [...el("ComboBox1List").children].map((o) => o.textContent),
                    subjects: [...el("ComboBox2List").children].map((o) => o.textContent),
                };
            }, kCaptions);
            assert.deepEqual(state.captions, kCaptions);
            assert.deepEqual(state.values, ["ComboBox1", "ComboBox2", "Edit1", "Edit2", "Memo1", "Memo2"]
                .map(initialText));
            assert.deepEqual(state.placeholders, ["", "", "", ""]);
            const row = (id) => kControls.find((c) => c.name === id);
            assert.deepEqual(state.enabled, ["CheckBox1", "CheckBox2", "CheckBox3", "CheckBox6", "CheckBox7",
                                             "RadioButton1", "RadioButton4", "Memo2", "Memo1"].map((id) => row(id).enabled));
            assert.deepEqual(state.checked, ["CheckBox1", "CheckBox2", "CheckBox3", "CheckBox6", "CheckBox7", "RadioButton1",
                                             "RadioButton2", "RadioButton3", "RadioButton4"].map((id) => row(id).checked));
            assert.deepEqual(state.grades, cases.grades.map(text));
            assert.deepEqual(state.subjects, cases.subjects.map(text));
        });
    });

    it("places every control where the window has it at 96 ppi, with its font heights", async () => {
        await withPage(async (page) => {
            const measured = await page.evaluate((ids) => Object.fromEntries(ids.map((id) => {
                const e = document.getElementById(id);
                const box = document.getElementById(`${id}Box`) || e;
                const r = box.getBoundingClientRect();
                const font = parseFloat(getComputedStyle(e.closest("label") || e).fontSize);
                return [id, { left: r.left, top: r.top, width: r.width, height: r.height, font }];
            })), Object.keys(kLayout));
            for (const [id, [left, top, width, height, parent]] of Object.entries(kLayout)) {
                const origin = parent ? [kLayout[parent][0] + kGroupClient[0], kLayout[parent][1] + kGroupClient[1]]
                                     : [0, 0];
                const m = measured[id];
                const near = (what, actual, design) =>
                    assert.ok(Math.abs(actual - design * 0.8) <= 2, `${id} ${what}: ${actual} statt ${design * 0.8}`);
                near("links", m.left, origin[0] + left);
                near("oben", m.top, origin[1] + top);
                near("Höhe", m.height, height);
                if (id.startsWith("Label"))
                    assert.ok(m.width >= width * 0.8 - 2, `${id} Breite ${m.width}`);
                else
                    near("Breite", m.width, width);
                near("Schrifthöhe", m.font, kFontHeights[id] ?? 15);
            }
        });
    });

    it("moves the focus in the window's tab order, forwards and backwards", async () => {
        await withPage(async (page) => {
            const focused = () => page.evaluate(() => document.activeElement.id);
            const forwards = [];
            for (let i = 0; i < kTabOrder.length; ++i) {
                await key(page, "Tab");
                forwards.push(await focused());
            }
            assert.deepEqual(forwards, kTabOrder);
            const backwards = [await focused()];
            for (let i = 1; i < kTabOrder.length; ++i) {
                await key(page, "Shift", "Tab");
                backwards.push(await focused());
            }
            assert.deepEqual(backwards.reverse(), kTabOrder);
        });
    });

    it("names each field by its label and each list as a combo box", async () => {
        await withPage(async (page) => {
            for (const [id, name] of Object.entries({ ...kFieldNames, ...kCaptions })) {
                if (id.startsWith("Label"))
                    continue;
                if (browserName === "chromium") {
                    const node = await page.accessibility.snapshot({ root: await page.$(`#${id}`), interestingOnly: false });
                    assert.equal(node.name, name, id);
                    if (id.startsWith("ComboBox"))
                        assert.equal(node.role, "combobox", id);
                } else {
                    // Firefox's accessibility tree is not open to the automation: the text
                    // that names the control instead, its label's, legend's or its own.
                    const label = await page.$eval(`#${id}`, (e) => e.matches("fieldset")
                        ? e.querySelector("legend").textContent
                        : e.labels?.length ? e.labels[0].textContent : e.textContent);
                    assert.equal(label, name, id);
                }
            }
        });
    });

    // One page for a whole table, as a teacher works: one student after the other.
    describe("student texts pasted into Memo1 reach the clipboard byte for byte", () => {
        let page;
        before(async () => { page = await open(); });
        after(async () => { await page.close(); });
        for (const c of cases.prompts.filter((p) => p.name.startsWith("student text: ") && p.utf8)) {
            it(c.name.slice("student text: ".length), async () => {
                await paste(page, "Memo1", text(c.student));
                assert.deepEqual(bytesOf(await prompt(page)), Buffer.from(c.prompt, "base64"));
                assert.equal(await value(page, "Memo1"), "");
            });
        }
    });

    describe("one-line texts pasted into the lists and fields arrive as one line", () => {
        const arrives = Object.fromEntries(cases.oneLineTexts.map((c) => [c.name, text(c.arrives)]));
        let page;
        before(async () => {
            page = await open();
            await page.click("#CheckBox2");
            await page.click("#CheckBox6");
        });
        after(async () => { await page.close(); });
        for (const c of cases.prompts.filter((p) => p.name.startsWith("one-line text: ") && p.utf8)) {
            const name = c.name.slice("one-line text: ".length);
            const pasted = text(cases.oneLineTexts.find((o) => o.name === name).pasted);
            it(name, async () => {
                for (const id of ["ComboBox2", "ComboBox1", "Edit1", "Edit2"]) {
                    await paste(page, id, pasted);
                    assert.deepEqual(bytesOf(await value(page, id)), bytesOf(arrives[name]), id);
                }
                assert.deepEqual(bytesOf(await prompt(page)), Buffer.from(c.prompt, "base64"));
            });
        }
    });

    describe("entries typed and picked with the keyboard", () => {
        let page;
        before(async () => { page = await open(); });
        after(async () => { await page.close(); });
        for (const c of cases.prompts.filter((p) => !p.name.includes(":") && !p.name.startsWith("random") &&
                                                     !p.name.startsWith("flags"))) {
            it(c.name, async () => {
                const subject = text(c.subject);
                const listIndex = cases.subjects.map(text).indexOf(subject);
                await page.click("#ComboBox2");
                await key(page, "Control", "a");
                await key(page, "Backspace");
                if (listIndex >= 0) {
                    // Alt+Down shows the list; Down walks to the item, Enter picks it.
                    await key(page, "Alt", "ArrowDown");
                    for (let i = 0; i <= listIndex; ++i)
                        await key(page, "ArrowDown");
                    await key(page, "Enter");
                } else {
                    await page.keyboard.type(subject);
                }
                for (const [id, field] of [["ComboBox1", c.grade], ["Edit1", c.topic], ["Edit2", c.task]]) {
                    await page.focus(`#${id}`);
                    await key(page, "Control", "a");
                    await key(page, "Backspace");
                    await page.keyboard.type(text(field));
                }
                await page.focus("#Memo1");
                for (const [i, line] of text(c.student).split("\n").entries()) {
                    if (i > 0)
                        await key(page, "Enter");
                    await page.keyboard.type(line);
                }
                await setChecked(page, "CheckBox2", c.flags & 2);
                await setChecked(page, "CheckBox6", c.flags & 8);
                assert.equal(await value(page, "ComboBox2"), subject);
                assert.deepEqual(bytesOf(await prompt(page)), Buffer.from(c.prompt, "base64"));
            });
        }
    });

    it("composes every combination of the two options that can be ticked", async () => {
        await withPage(async (page) => {
            for (const flags of [0, 2, 8, 10]) {
                const c = cases.prompts.find((p) => p.name === `flags ${flags}`);
                await setChecked(page, "CheckBox2", flags & 2);
                await setChecked(page, "CheckBox6", flags & 8);
                assert.deepEqual(bytesOf(await prompt(page)), Buffer.from(c.prompt, "base64"), c.name);
            }
        });
    });

    it("keeps the student text while the confirmation is open, then empties it; a second press has no student text", async () => {
        await withPage(async (page) => {
            await paste(page, "Memo1", "Mein Text.\nZweite Zeile.");
            await page.click("#PromptButton");
            await dialogText(page);
            assert.equal(await value(page, "Memo1"), "Mein Text.\nZweite Zeile.");
            assert.equal(await page.evaluate(() => document.activeElement.id), "MessageOK");
            await closeDialog(page);
            assert.equal(await value(page, "Memo1"), "");
            const first = cases.prompts.find((p) => p.name === "flags 0");
            assert.deepEqual(bytesOf(await prompt(page)), Buffer.from(first.prompt, "base64"));
        });
    });

    it("shows help and info in the message box and changes nothing in the window", async () => {
        await withPage(async (page) => {
            await paste(page, "Memo1", "bleibt");
            await paste(page, "Edit1", "Thema bleibt");
            for (const [button, message] of [["HilfeButton", texts.help], ["InfoButton", texts.info]]) {
                await setClipboard(page, "vorher");
                await page.click(`#${button}`);
                assert.equal(await dialogText(page), message);
                assert.equal(await page.$eval("#MessageTitle", (e) => e.textContent), "Tessaro");
                await key(page, "Escape");
                await page.waitForFunction(() => !document.getElementById("MessageBox").open);
                assert.equal(await value(page, "Memo1"), "bleibt");
                assert.equal(await value(page, "Edit1"), "Thema bleibt");
                assert.equal(await clipboard(page), "vorher");
            }
        });
    });

    // Reads the clipboard in a page that may read it.
    async function clipboardFromReader() {
        const reader = await open();
        try {
            return await clipboard(reader);
        } finally {
            await reader.close();
        }
    }

    it("copies with the copy command when the browser refuses the clipboard API", async () => {
        // Chromium: the page's permission to write the clipboard is refused. Firefox grants it
        // to every click: there the API is made to refuse.
        const origin = `http://127.0.0.1:${serverPort}`;
        const context = browserName === "chromium" ? await browser.createBrowserContext() : null;
        try {
            if (context)
                await context.setPermission(origin, { permission: { name: "clipboard-write" }, state: "denied" });
            const page = await (context ?? browser).newPage();
            page.on("request", (request) => requests.push(request.url()));
            await page.goto(`${origin}/tessaro.html`);
            await page.waitForFunction(() => performance.getEntriesByName("FormCreate").length === 1);
            if (!context) {
                await page.evaluate(() => {
                    navigator.clipboard.writeText = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
                });
            }
            await page.click("#Memo1");
            await page.keyboard.type("Schülertext");
            await page.click("#PromptButton");
            assert.equal(await dialogText(page), texts.confirmation);
            await closeDialog(page);
            assert.equal(await value(page, "Memo1"), "");
            await page.close();
            const expected = Buffer.from(cases.prompts.find((p) => p.name === "flags 0").prompt, "base64");
            assert.deepEqual(bytesOf(await clipboardFromReader()), Buffer.concat([expected, bytesOf("Schülertext")]));
        } finally {
            await context?.close();
        }
    });

    it("says that the browser did not allow copying when it refuses both ways, and keeps the student text", async () => {
        // Firefox: its setting that forbids pages to copy (as a school's policy may) refuses
        // both. Chromium has no such setting: the API and the copy command are made to refuse.
        const refusing = browserName === "firefox" ? await settingsFirefox : browser;
        const page = await refusing.newPage();
        try {
            page.on("request", (request) => requests.push(request.url()));
            await page.goto(`http://127.0.0.1:${serverPort}/tessaro.html`);
            await page.waitForFunction(() => performance.getEntriesByName("FormCreate").length === 1);
            if (browserName === "chromium") {
                await page.evaluate(() => {
                    navigator.clipboard.writeText = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
                    const command = document.execCommand.bind(document);
                    document.execCommand = (name, ...rest) => (name === "copy" ? false : command(name, ...rest));
                });
            }
            await page.click("#Memo1");
            await page.keyboard.type("Schülertext bleibt");
            await page.click("#PromptButton");
            assert.equal(await dialogText(page), texts.browserCopyFailed);
            await closeDialog(page);
            assert.equal(await value(page, "Memo1"), "Schülertext bleibt");
        } finally {
            await page.close();
        }
    });

    it("copies without the clipboard API from a server without https, and only reports what was done", async () => {
        await withPage(async (page) => {
            assert.equal(await page.evaluate(() => isSecureContext || navigator.clipboard !== undefined), false);
            await page.click("#Memo1");
            await page.keyboard.type("Zeile eins");
            await key(page, "Enter");
            await page.keyboard.type("Zeile zwei");
            await page.click("#PromptButton");
            assert.equal(await dialogText(page), texts.confirmation);
            await closeDialog(page);
            assert.equal(await value(page, "Memo1"), "");
            // Read back in a page that may read the clipboard.
            const reader = await open();
            try {
                const expected = Buffer.from(cases.prompts.find((p) => p.name === "flags 0").prompt, "base64");
                assert.deepEqual(bytesOf(await clipboard(reader)),
                                 Buffer.concat([expected, bytesOf("Zeile eins\r\nZeile zwei")]));
            } finally {
                await reader.close();
            }
        }, `http://${schoolHost}:${serverPort}/tessaro.html`);
    });

    it("presses a button once when Enter is held", async () => {
        await withPage(async (page) => {
            await paste(page, "Memo1", "gehalten");
            await page.focus("#PromptButton");
            await page.keyboard.down("Enter");
            await dialogText(page);
            await page.keyboard.down("Enter");  // the key's repeat, now on OK
            await page.keyboard.up("Enter");
            assert.equal(await page.$eval("#MessageBox", (e) => e.open), true);
            assert.equal(await value(page, "Memo1"), "gehalten");
            await closeDialog(page);
            assert.match(await clipboard(page), /Text: gehalten$/);
        });
    });

    it("opens a list with every item whatever the field holds; picking replaces the text, typing keeps it", async () => {
        await withPage(async (page) => {
            await paste(page, "ComboBox1", "Klasse 7b");
            const shown = () => page.$$eval("#ComboBox1List:not([hidden]) [role=option]",
                                            (options) => options.map((o) => o.textContent));
            await key(page, "Alt", "ArrowDown");
            assert.deepEqual(await shown(), cases.grades.map(text));
            assert.equal(await page.$eval("#ComboBox1", (e) => e.getAttribute("aria-expanded")), "true");
            await key(page, "Escape");
            assert.deepEqual(await shown(), []);
            assert.equal(await value(page, "ComboBox1"), "Klasse 7b");
            await page.click("#ComboBox1Box button");
            assert.deepEqual(await shown(), cases.grades.map(text));
            await page.click("#ComboBox1Item6");
            assert.equal(await value(page, "ComboBox1"), "E - Phase");
            assert.deepEqual(await shown(), []);
            assert.equal(await page.evaluate(() => document.activeElement.id), "ComboBox1");
            // The wheel over a closed list changes nothing.
            await page.hover("#ComboBox2");
            await page.mouse.wheel({ deltaY: 200 });
            assert.equal(await value(page, "ComboBox2"), initialText("ComboBox2"));
        });
    });

    // Keys and the pointer in a list, from an empty field: each step is keys pressed together,
    // text typed, the list's button clicked or an item under the pointer; the list's value is
    // then an item (by its number, -1 the last) or the text typed.
    const kListSteps = [
        ["Down opens it, typing takes the highlight off, Enter keeps the text", [["ArrowDown"], "Mathematik", ["Enter"]], "Mathematik"],
        ["Alt+Down opens it, typing, Enter keeps the text", [["Alt", "ArrowDown"], "7b", ["Enter"]], "7b"],
        ["F4, Down highlights, typing takes it off, Enter keeps the text", [["F4"], ["ArrowDown"], "Kunst", ["Enter"]], "Kunst"],
        ["Down, typing, Escape keeps the text", [["ArrowDown"], "Kunst", ["Escape"]], "Kunst"],
        ["typing, then Down and Enter pick the first item", ["Ku", ["ArrowDown"], ["Enter"]], 0],
        ["Down, typing, Down again and Enter pick the first item", [["ArrowDown"], "Ku", ["ArrowDown"], ["Enter"]], 0],
        ["Down, Down, Enter pick the second item", [["ArrowDown"], ["ArrowDown"], ["Enter"]], 1],
        ["Up and Enter pick the last item", [["ArrowUp"], ["Enter"]], -1],
        ["the button, the pointer on the third item and Enter pick it", [{ button: true }, { hover: 2 }, ["Enter"]], 2],
        ["the button, the pointer on an item, typing, Enter keeps the text", [{ button: true }, { hover: 2 }, "Kunst", ["Enter"]], "Kunst"],
    ];

    describe("keys and the pointer in an open list: Enter picks only a highlighted item", () => {
        let page;
        before(async () => { page = await open(); });
        after(async () => { await page.close(); });
        for (const [id, items] of [["ComboBox2", cases.subjects], ["ComboBox1", cases.grades]]) {
            for (const [name, steps, expected] of kListSteps) {
                it(`${id}: ${name}`, async () => {
                    await page.focus(`#${id}`);
                    await key(page, "Control", "a");
                    await key(page, "Backspace");
                    for (const step of steps) {
                        if (typeof step === "string")
                            await page.keyboard.type(step);
                        else if (Array.isArray(step))
                            await key(page, ...step);
                        else if (step.button)
                            await page.click(`#${id}Box button`);
                        else
                            await page.hover(`#${id}Item${step.hover}`);
                    }
                    await page.mouse.move(0, 0);
                    const want = typeof expected === "number" ? text(items.at(expected)) : expected;
                    assert.equal(await value(page, id), want);
                    assert.equal(await page.$eval(`#${id}List`, (e) => e.hidden), true);
                });
            }
        }
    });

    it("refuses a file dropped anywhere and leaves dropped text to the fields", async () => {
        await withPage(async (page) => {
            await paste(page, "Memo1", "bleibt");
            const dropped = await page.evaluate(() => {
                const drag = (id, type, file) => {
                    const data = new DataTransfer();
                    if (file)
                        data.items.add(new File(["Aufsatz"], "aufsatz.txt", { type: "text/plain" }));
                    else
                        data.setData("text/plain", "gezogen");
                    const event = new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true });
                    (id ? document.getElementById(id) : document.body).dispatchEvent(event);
                    return event.defaultPrevented && (type === "drop" || data.dropEffect === "none");
                };
                const places = [null, "Label1", "CheckGroup1", "CheckBox2", "PromptButton", "Memo1", "Memo2",
                                "ComboBox2", "Edit1"];
                return {
                    files: places.flatMap((id) => ["dragover", "drop"].filter((type) => !drag(id, type, true))
                        .map((type) => `${type} auf ${id ?? "body"}`)),
                    text: drag("Memo1", "dragover", false) || drag("Memo1", "drop", false),
                };
            });
            assert.deepEqual(dropped.files, [], "Datei nicht abgewiesen");
            assert.equal(dropped.text, false, "Text in den Schülertext nicht zugelassen");
            assert.equal(await value(page, "Memo1"), "bleibt");
        });
    });

    describe("with the core's pointers at 2 GiB and above, and its failures (stand-in exports)", () => {
        const standInUrl = "file://" + pageWithStandIns(pagePath);
        standInUrls.push(standInUrl);
        const expected = Buffer.from(cases.prompts.find((p) => p.name === "flags 0").prompt, "base64");
        let page;
        before(async () => { page = await open(standInUrl); });
        after(async () => { await page.close(); });

        it("composes one prompt after the other and takes pasted lines as one line", async () => {
            for (const student of ["Erster Text.\nZweite Zeile.", "Noch ein Text mit Ümläuten \u{1F600}."]) {
                await paste(page, "Memo1", student);
                assert.deepEqual(bytesOf(await prompt(page)),
                                 Buffer.concat([expected, bytesOf(student.replaceAll("\n", "\r\n"))]));
            }
            await paste(page, "Edit1", "Thema\nin zwei Zeilen");
            assert.equal(await value(page, "Edit1"), "Thema in zwei Zeilen");
        });

        it("says out of memory only when it is, another error in its own words, and keeps the student text", async () => {
            await paste(page, "Edit1", texts.initialTopic);
            for (const [error, message] of [["RangeError", texts.browserOutOfMemory],
                                            ["RuntimeError", texts.browserOutOfMemory],
                                            ["TypeError", texts.browserPromptFailed],
                                            ["Error", texts.browserPromptFailed]]) {
                await paste(page, "Memo1", "bleibt");
                await page.evaluate((kind) => { window.tessaroFailNext = kind; }, error);
                await page.click("#PromptButton");
                assert.equal(await dialogText(page), message, error);
                await closeDialog(page);
                assert.equal(await value(page, "Memo1"), "bleibt", error);
            }
            assert.deepEqual(bytesOf(await prompt(page)), Buffer.concat([expected, bytesOf("bleibt")]));
        });

        it("says so when a text pasted into a one-line field cannot be taken, and leaves the field", async () => {
            await paste(page, "Edit2", "Aufgabe");
            await setClipboard(page, "Zeile eins\nZeile zwei");
            await page.evaluate(() => { window.tessaroFailNext = "TypeError"; });
            await key(page, "Control", "v");
            assert.equal(await dialogText(page), texts.browserPasteFailed);
            await closeDialog(page);
            assert.equal(await value(page, "Edit2"), "Aufgabe");
        });
    });

    // The name finder is a module the page loads after the window: a press before it is there
    // waits, with the button busy, for the finder or for the message that it failed.
    describe("\"Namen ersetzen …\" pressed before the name finder is loaded (its module held back)", () => {
        const heldUrl = "file://" + pageWithHeldNames(pagePath);
        standInUrls.push(heldUrl);
        const c = cases.names.find((n) => n.name.startsWith("people"));
        const button = (page) => page.$eval("#NamenButton", (b) => ({
            busy: b.getAttribute("aria-busy"), disabled: b.getAttribute("aria-disabled"),
            focused: document.activeElement === b, cursor: getComputedStyle(b).cursor,
            dialog: document.getElementById("NamesDialog").open, message: document.getElementById("MessageBox").open,
        }));
        const enter = async (page) => {
            await paste(page, "Memo1", text(c.student));
            await paste(page, "Edit1", text(c.topic));
            await paste(page, "Edit2", text(c.task));
        };

        it("shows the button busy and keeps its focus, then the dialog once the finder is there; a second press meanwhile opens nothing", async () => {
            await withPage(async (page) => {
                await enter(page);
                await page.focus("#NamenButton");
                await key(page, "Enter");
                await key(page, "Enter");
                assert.deepEqual(await button(page), { busy: "true", disabled: "true", focused: true, cursor: "progress",
                                                       dialog: false, message: false });
                await page.evaluate(() => window.tessaroNamesArrive());
                await page.waitForFunction(() => document.getElementById("NamesDialog").open);
                assert.deepEqual(await page.$$eval("#NamesList .choice", (choices) => choices.map((e) => ({
                    line: e.textContent, ticked: e.querySelector("input").checked,
                }))), findingsOf(c));
                assert.deepEqual(await button(page), { busy: null, disabled: null, focused: false, cursor: "pointer",
                                                       dialog: true, message: false });
                await key(page, "Escape");
                await closedNames(page);
                // Two frames and a task later, still nothing opened by the second press.
                await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(
                    () => requestAnimationFrame(() => setTimeout(resolve, 0)))));
                assert.deepEqual(await button(page), { busy: null, disabled: null, focused: true, cursor: "pointer",
                                                       dialog: false, message: false });
            }, heldUrl);
        });

        it("says so when the finder cannot be loaded, changes nothing, and loads it at the next press", async () => {
            await withPage(async (page) => {
                await enter(page);
                const before = await value(page, "Memo1");
                await page.click("#NamenButton");
                assert.equal((await button(page)).busy, "true");
                await page.evaluate(() => { window.tessaroNamesFail = true; window.tessaroNamesArrive(); });
                assert.equal(await dialogText(page), texts.browserNamesFailed);
                const failed = await button(page);
                assert.deepEqual([failed.busy, failed.disabled, failed.dialog], [null, null, false]);
                await closeDialog(page);
                assert.equal(await value(page, "Memo1"), before);
                await page.evaluate(() => { window.tessaroNamesFail = false; });
                assert.deepEqual(await openNames(page), findingsOf(c));
                await key(page, "Escape");
                await closedNames(page);
                assert.equal(await value(page, "Memo1"), before);
            }, heldUrl);
        });

        // As in Safari before 16.4: the page inflates the finder's bytes itself.
        it("loads the finder where the browser cannot inflate it", async () => {
            const url = "file://" + pageWithoutDecompression(pagePath);
            standInUrls.push(url);
            await withPage(async (page) => {
                assert.equal(await page.evaluate(() => typeof DecompressionStream), "undefined");
                await enter(page);
                assert.deepEqual(await openNames(page), findingsOf(c));
                for (const box of await page.$$("#NamesList input")) {
                    if (!(await box.evaluate((e) => e.checked)))
                        await box.click();
                }
                await page.click("#NamesReplace");
                await closedNames(page);
                assert.equal(await value(page, "Memo1"), asInTextBox(c.replacedAll));
            }, url);
        });
    });

    it("frames the highlighted list item and the focus in high contrast, not by colour alone", async () => {
        // Chromium emulates Windows' forced colours; Firefox forces the system's colours by its
        // setting for them.
        const page = browserName === "chromium" ? await open() : await (await settingsFirefox).newPage();
        try {
            if (browserName === "chromium") {
                const session = await page.createCDPSession();
                await session.send("Emulation.setEmulatedMedia", { features: [{ name: "forced-colors", value: "active" }] });
            } else {
                await page.setViewport({ width: 1280, height: 800 });
                await page.goto(fileUrl);
                await page.waitForFunction(() => performance.getEntriesByName("FormCreate").length === 1);
            }
            assert.equal(await page.evaluate(() => matchMedia("(forced-colors: active)").matches), true);
            await page.focus("#ComboBox2");
            await key(page, "ArrowDown");
            await key(page, "ArrowDown");
            const frame = (e) => {
                const style = getComputedStyle(e);
                return style.outlineStyle === "none" ? 0 : parseFloat(style.outlineWidth);
            };
            const items = await page.$$eval("#ComboBox2List [role=option]", (options, f) => options.slice(0, 3)
                .map((o) => [o.classList.contains("active"), new Function(`return ${f}`)()(o)]), frame.toString());
            assert.deepEqual(items.map(([active]) => active), [false, true, false]);
            assert.ok(items[1][1] >= 2 && items[0][1] === 0 && items[2][1] === 0, `Rahmen ${items.map((i) => i[1])}`);
            await key(page, "Escape");
            await page.focus("#CheckBox2");
            // A check box, a button, a list and a field, whichever comes first.
            const seen = new Set();
            for (let i = 0; i < 12 && seen.size < 4; ++i) {
                await key(page, "Tab");
                const [kind, focused, width] = await page.evaluate((f) => {
                    const e = document.activeElement;
                    return [e.getAttribute("role") || e.type || e.localName, e.id, new Function(`return ${f}`)()(e)];
                }, frame.toString());
                if (!focused)
                    continue;  // past the last control: the browser's own
                seen.add(kind);
                assert.ok(width >= 2, `Fokusrahmen von ${focused}: ${width}`);
            }
            assert.equal(seen.size, 4, [...seen].join(", "));
        } finally {
            await page.close();
        }
    });

    // Tablets, phones, and the window's screen zoomed to 200 % and 400 % (WCAG 1.4.10).
    for (const [width, height, scale, name] of [[820, 1180, 1, "820 × 1180"], [390, 844, 1, "390 × 844"],
                                                [640, 400, 2, "1280 × 800 at 200 %"],
                                                [320, 200, 4, "1280 × 800 at 400 %"]]) {
        it(`stands in one column in the order a teacher fills it in at ${name}, focus in that order, nothing cut off, targets of 44 × 44 px`, async () => {
            await withPage(async (page) => {
                const visited = [];
                for (let i = 0; i < kFillingTabOrder.length; ++i) {
                    await key(page, "Tab");
                    visited.push(await page.evaluate(() => {
                        const e = document.activeElement;
                        return [e.id, (e.closest(".choice") || e).getBoundingClientRect().top + scrollY];
                    }));
                }
                assert.deepEqual(visited.map(([id]) => id), kFillingTabOrder);
                for (let i = 1; i < visited.length; ++i)
                    assert.ok(visited[i][1] > visited[i - 1][1], `${visited[i][0]} nicht unter ${visited[i - 1][0]}`);
                const layout = await page.evaluate((order) => {
                    const parts = [...document.getElementById("Form1").children];
                    const rect = (e) => e.getBoundingClientRect().toJSON();
                    const box = (id) => { const e = document.getElementById(id); return e.closest(".choice, .combo") || e; };
                    const targets = [...document.querySelectorAll("#Form1 input[type=text], #Form1 button, .choice")];
                    const texts = [...document.querySelectorAll("#Form1 label, legend, .choice span, h1, button")];
                    return {
                        scrollWidth: document.documentElement.scrollWidth,
                        width: innerWidth,
                        parts: parts.map((e) => ({ id: e.id, ...rect(e) })),
                        tops: order.map((id) => [id, box(id).getBoundingClientRect().top]),
                        small: targets.map((e) => [e.id || e.outerHTML.slice(0, 50), e.getBoundingClientRect()])
                            .filter(([, r]) => r.width < 44 || r.height < 44)
                            .map(([id, r]) => `${id}: ${r.width} × ${r.height}`),
                        cut: texts.filter((e) => e.scrollWidth > e.clientWidth + 1).map((e) => e.textContent),
                    };
                }, kFillingOrder);
                assert.ok(layout.width < 1120, `Breite ${layout.width}`);
                assert.ok(layout.scrollWidth <= layout.width, `waagrecht scrollbar: ${layout.scrollWidth}`);
                for (const [i, part] of layout.parts.entries()) {
                    assert.ok(part.left >= 0 && part.right <= layout.width + 0.5, `${part.id} ragt hinaus`);
                    if (i > 0)
                        assert.ok(part.top >= layout.parts[i - 1].bottom - 0.5, `${part.id} neben ${layout.parts[i - 1].id}`);
                }
                for (let i = 1; i < layout.tops.length; ++i)
                    assert.ok(layout.tops[i][1] > layout.tops[i - 1][1], `${layout.tops[i][0]} nicht unter ${layout.tops[i - 1][0]}`);
                assert.deepEqual(layout.small, []);
                assert.deepEqual(layout.cut, []);
                await page.click("#ComboBox2Box button");
                const options = await page.$$eval("#ComboBox2List [role=option]",
                                                   (o) => o.map((e) => e.getBoundingClientRect().height));
                assert.ok(options.every((h) => h >= 44), `Listeneinträge ${options}`);
                assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), "offene Liste zu breit");
                await key(page, "Escape");
                await page.click("#HilfeButton");
                await dialogText(page);
                assert.ok(await page.evaluate(() => document.getElementById("MessageBox").getBoundingClientRect().right <= innerWidth),
                          "Meldung zu breit");
                await closeDialog(page);
                await paste(page, "Memo1", "schmal");
                assert.match(await prompt(page), /Text: schmal$/);
            }, fileUrl, { width, height, deviceScaleFactor: scale });
        });
    }

    describe("\"Namen ersetzen …\" lists what the core finds; Ersetzen replaces the ticked lines as one undo step", () => {
        let page;
        before(async () => { page = await open(); });
        after(async () => { await page.close(); });
        for (const c of cases.names.filter((n) => n.utf8 && n.lines)) {
            it(c.name, async () => {
                await paste(page, "Memo1", text(c.student));
                await paste(page, "Edit1", text(c.topic));
                await paste(page, "Edit2", text(c.task));
                const before = await value(page, "Memo1");
                assert.deepEqual(await openNames(page), findingsOf(c));
                assert.equal(await page.evaluate(() => document.activeElement.closest("#NamesList") !== null), true);
                // Every other line ticked, as the teacher clicks them.
                const boxes = await page.$$("#NamesList input");
                for (const [i, box] of boxes.entries()) {
                    if ((await box.evaluate((e) => e.checked)) !== (i % 2 === 0))
                        await box.click();
                }
                await page.click("#NamesReplace");
                await closedNames(page);
                assert.equal(await value(page, "Memo1"), asInTextBox(c.replacedAlternate));
                assert.equal(await page.$$eval("#NamesList *", (e) => e.length), 0);
                // One Strg + Z brings the text back whole.
                await page.focus("#Memo1");
                await key(page, "Control", "z");
                assert.equal(await value(page, "Memo1"), before);

                // Everything ticked, then the prompt carries the placeholders.
                await openNames(page);
                for (const box of await page.$$("#NamesList input")) {
                    if (!(await box.evaluate((e) => e.checked)))
                        await box.click();
                }
                await page.click("#NamesReplace");
                await closedNames(page);
                assert.ok((await prompt(page)).endsWith(text(c.replacedAll)));
            });
        }
    });

    it("\"Namen ersetzen …\" with nothing found says so; Abbrechen and Escape change nothing", async () => {
        await withPage(async (page) => {
            const none = cases.names.find((n) => n.name === "nothing to find");
            await paste(page, "Memo1", text(none.student));
            await page.click("#NamenButton");
            assert.equal(await dialogText(page), texts.replaceNamesNothingFound);
            await closeDialog(page);
            assert.equal(await value(page, "Memo1"), text(none.student));

            const c = cases.names.find((n) => n.name.startsWith("people"));
            await paste(page, "Memo1", text(c.student));
            await paste(page, "Edit1", text(c.topic));
            const before = await value(page, "Memo1");
            const shownTexts = await page.evaluate(() => ["NamesTitle", "NamesIntro", "NamesReminder", "NamesReplace", "NamesCancel"]
                .map((id) => document.getElementById(id).textContent));
            assert.deepEqual(shownTexts, [texts.replaceNamesTitle, texts.replaceNamesIntro, texts.replaceNamesReminder,
                                      texts.replaceNamesReplace, texts.replaceNamesCancel]);
            for (const leave of ["Abbrechen", "Escape"]) {
                await openNames(page);
                for (const box of await page.$$("#NamesList input"))
                    await box.click();
                if (leave === "Escape")
                    await key(page, "Escape");
                else
                    await page.click("#NamesCancel");
                await closedNames(page);
                assert.equal(await value(page, "Memo1"), before, leave);
                assert.equal(await page.$$eval("#NamesList *", (e) => e.length), 0);
            }
        });
    });

    it("\"Namen ersetzen …\" keeps the text where the browser cannot insert it as one edit", async () => {
        await withPage(async (page) => {
            const c = cases.names.find((n) => n.name.startsWith("people"));
            await paste(page, "Memo1", text(c.student));
            await paste(page, "Edit1", text(c.topic));
            await page.evaluate(() => { document.execCommand = () => false; });
            const shown = await openNames(page);
            for (const [i, box] of (await page.$$("#NamesList input")).entries()) {
                if ((await box.evaluate((e) => e.checked)) !== (i % 2 === 0))
                    await box.click();
            }
            assert.equal(shown.length, findingsOf(c).length);
            await page.click("#NamesReplace");
            await closedNames(page);
            assert.equal(await value(page, "Memo1"), asInTextBox(c.replacedAlternate));
        });
    });

    for (const [width, height] of [[1280, 800], [390, 844]]) {
        it(`"Namen ersetzen …" with a long list fits into ${width} × ${height} and scrolls the list`, async () => {
            await withPage(async (page) => {
                const many = Array.from({ length: 200 }, (_, i) => `schueler${i}@example.org`).join("\n");
                await paste(page, "Memo1", many);
                assert.equal((await openNames(page)).length, 200);
                const layout = await page.evaluate(() => {
                    const rect = (id) => document.getElementById(id).getBoundingClientRect();
                    const list = document.getElementById("NamesList");
                    return { dialog: rect("NamesDialog").toJSON(), buttons: rect("NamesReplace").toJSON(),
                             reminder: rect("NamesReminder").toJSON(), list: rect("NamesList").toJSON(),
                             scrolls: list.scrollHeight > list.clientHeight, width: innerWidth, height: innerHeight };
                });
                assert.ok(layout.dialog.top >= 0 && layout.dialog.bottom <= layout.height, JSON.stringify(layout.dialog));
                assert.ok(layout.dialog.left >= 0 && layout.dialog.right <= layout.width, JSON.stringify(layout.dialog));
                assert.ok(layout.scrolls);
                assert.ok(layout.reminder.top >= layout.list.bottom && layout.buttons.top >= layout.reminder.bottom);
                assert.ok(layout.buttons.bottom <= layout.dialog.bottom);
                if (width < 1120)
                    assert.ok(layout.buttons.height >= 44, `Knöpfe ${layout.buttons.height} px hoch`);
                await key(page, "Escape");
                await closedNames(page);
            }, fileUrl, { width, height });
        });
    }

    it("takes the window's places and tab order back when it becomes wide, and keeps the focus", async () => {
        const windowOrder = await (async () => {
            const wide = await open();
            try {
                return await wide.$eval("#Form1", (form) => [...form.children].map((e) => e.id));
            } finally {
                await wide.close();
            }
        })();
        await withPage(async (page) => {
            assert.notDeepEqual(await page.$eval("#Form1", (form) => [...form.children].map((e) => e.id)), windowOrder);
            await page.click("#Memo1");
            await page.keyboard.type("Zeile");
            await page.setViewport({ width: 1280, height: 800 });
            await page.waitForFunction(() => matchMedia("(min-width: 1120px)").matches);
            assert.deepEqual(await page.$eval("#Form1", (form) => [...form.children].map((e) => e.id)), windowOrder);
            assert.deepEqual(await page.evaluate(() => [document.activeElement.id, document.activeElement.selectionStart]),
                             ["Memo1", 5]);
            await page.keyboard.type(" weiter");
            assert.equal(await value(page, "Memo1"), "Zeile weiter");
        }, fileUrl, { width: 390, height: 844 });
    });

    it("stores nothing: no cookie, web storage, database or cache", async () => {
        await withPage(async (page) => {
            await paste(page, "Memo1", "geheim");
            await prompt(page);
            const stored = await page.evaluate(async () => ({
                cookie: document.cookie,
                local: localStorage.length,
                session: sessionStorage.length,
                databases: (await indexedDB.databases()).length,
                caches: typeof caches === "undefined" ? 0 : (await caches.keys()).length,
            }));
            assert.deepEqual(stored, { cookie: "", local: 0, session: 0, databases: 0, caches: 0 });
        }, `http://127.0.0.1:${serverPort}/tessaro.html`);
    });

    it("goes on working with the network cut", async () => {
        await withPage(async (page) => {
            // Chromium cuts the page off the network; for Firefox the server goes away.
            if (browserName === "chromium") {
                await page.setOfflineMode(true);
            } else {
                server.closeAllConnections();
                await new Promise((resolve) => server.close(resolve));
                server = null;
            }
            await paste(page, "Memo1", "ohne Netz");
            await page.click("#HilfeButton");
            assert.equal(await dialogText(page), texts.help);
            await closeDialog(page);
            const expected = Buffer.from(cases.prompts.find((p) => p.name === "flags 0").prompt, "base64");
            assert.deepEqual(bytesOf(await prompt(page)), Buffer.concat([expected, bytesOf("ohne Netz")]));
        }, `http://127.0.0.1:${serverPort}/tessaro.html`);
    });

    it("made no request but for the page itself", () => {
        // Firefox lists the icons, which come from the page itself (data: addresses).
        const pages = new Set([fileUrl, `http://127.0.0.1:${serverPort}/tessaro.html`, ...standInUrls,
                               `http://${schoolHost}:${serverPort}/tessaro.html`]);
        assert.ok(requests.length > 10);
        assert.deepEqual(requests.filter((url) => !pages.has(url) && !url.startsWith("data:image/png;base64,")), []);
    });
});
