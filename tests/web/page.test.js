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

let browser;
let refusingFirefox;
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

async function closeDialog(page) {
    await key(page, "Enter");
    await page.waitForFunction(() => !document.getElementById("MessageBox").open);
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
            // Started now, so that it is up when its test comes.
            refusingFirefox = launch({ "dom.allow_cut_copy": false, "dom.events.testing.asyncClipboard": false });
        }
        if (browserName === "chromium") {
            const session = await browser.target().createCDPSession();
            await session.send("Browser.grantPermissions", {
                permissions: ["clipboardReadWrite", "clipboardSanitizedWrite"],
            });
        }
    });

    after(async () => {
        await browser?.close();
        server?.close();
    });

    it("is one file of at most 200 KB in German, titled Tessaro, with its icon and a policy that forbids connections", async () => {
        assert.ok(fs.statSync(pagePath).size <= 200 * 1024, `${fs.statSync(pagePath).size} Bytes`);
        await withPage(async (page) => {
            const head = await page.evaluate(() => ({
                lang: document.documentElement.lang,
                title: document.title,
                icons: [...document.querySelectorAll("link[rel~=icon], link[rel=apple-touch-icon]")]
                    .map((l) => l.href.slice(0, 22)),
                policy: document.querySelector("meta[http-equiv=Content-Security-Policy]").content,
            }));
            assert.equal(head.lang, "de");
            assert.equal(head.title, "Tessaro");
            assert.deepEqual(head.icons, ["data:image/png;base64,", "data:image/png;base64,"]);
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

    it("says so when the browser refuses the clipboard, and keeps the student text", async () => {
        // Chromium: the page's permission to write the clipboard is refused. Firefox has no
        // such permission; its setting that forbids pages to copy (as a school's policy may).
        const origin = `http://127.0.0.1:${serverPort}`;
        const refusing = browserName === "chromium" ? await browser.createBrowserContext() : await refusingFirefox;
        try {
            if (browserName === "chromium")
                await refusing.setPermission(origin, { permission: { name: "clipboard-write" }, state: "denied" });
            const page = await refusing.newPage();
            page.on("request", (request) => requests.push(request.url()));
            await page.goto(`${origin}/tessaro.html`);
            await page.waitForFunction(() => performance.getEntriesByName("FormCreate").length === 1);
            await page.click("#Memo1");
            await page.keyboard.type("Schülertext bleibt");
            await page.click("#PromptButton");
            assert.equal(await dialogText(page), texts.copyFailed);
            await closeDialog(page);
            assert.equal(await value(page, "Memo1"), "Schülertext bleibt");
        } finally {
            await refusing.close();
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

    for (const [width, height] of [[820, 1180], [390, 844]]) {
        it(`stands in one column in tab order at ${width} × ${height}, nothing cut off, targets of 44 px`, async () => {
            await withPage(async (page) => {
                const layout = await page.evaluate(() => {
                    const parts = [...document.getElementById("Form1").children];
                    const rect = (e) => e.getBoundingClientRect().toJSON();
                    const targets = [...document.querySelectorAll("#Form1 input[type=text], #Form1 button, .choice")];
                    const texts = [...document.querySelectorAll("#Form1 label, legend, .choice span, h1, button")];
                    return {
                        scrollWidth: document.documentElement.scrollWidth,
                        width: innerWidth,
                        parts: parts.map((e) => ({ id: e.id, ...rect(e) })),
                        small: targets.filter((e) => e.getBoundingClientRect().height < 44).map((e) => e.outerHTML.slice(0, 60)),
                        cut: texts.filter((e) => e.scrollWidth > e.clientWidth + 1).map((e) => e.textContent),
                    };
                });
                assert.ok(layout.scrollWidth <= layout.width, `waagrecht scrollbar: ${layout.scrollWidth}`);
                for (const [i, part] of layout.parts.entries()) {
                    assert.ok(part.left >= 0 && part.right <= layout.width + 0.5, `${part.id} ragt hinaus`);
                    if (i > 0)
                        assert.ok(part.top >= layout.parts[i - 1].bottom - 0.5, `${part.id} neben ${layout.parts[i - 1].id}`);
                }
                assert.deepEqual(layout.small, []);
                assert.deepEqual(layout.cut, []);
                await page.click("#ComboBox2Box button");
                const options = await page.$$eval("#ComboBox2List [role=option]",
                                                   (o) => o.map((e) => e.getBoundingClientRect().height));
                assert.ok(options.every((h) => h >= 44), `Listeneinträge ${options}`);
                await key(page, "Escape");
                await paste(page, "Memo1", "schmal");
                assert.match(await prompt(page), /Text: schmal$/);
            }, fileUrl, { width, height });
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
        const pages = new Set([fileUrl, `http://127.0.0.1:${serverPort}/tessaro.html`,
                               `http://${schoolHost}:${serverPort}/tessaro.html`]);
        assert.ok(requests.length > 10);
        assert.deepEqual(requests.filter((url) => !pages.has(url) && !url.startsWith("data:image/png;base64,")), []);
    });
});
