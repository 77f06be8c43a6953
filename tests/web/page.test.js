// The one-file page in a real browser (TESSARO_BROWSER: chromium, firefox or webkit, Debian's
// packages), through the drivers of drivers.js, with real key presses, mouse clicks and the
// browser's own clipboard: the shared cases byte for byte, the message boxes, the student text
// emptied, a refused clipboard, tab order, accessible names, layout, "Namen ersetzen …", no
// request and nothing stored. Where a browser cannot do what a test needs, the test says so:
// it is skipped there with the driver's reason, or expects what that browser does.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const { after, before, describe, it } = require("node:test");
const { driverFor, Setting } = require("./drivers.js");
const { pageWithHeldNames, pageWithoutDecompression, pageWithStandIns } = require("./standins.js");

const driver = driverFor(process.env.TESSARO_BROWSER);
const browserName = driver.name;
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

const standInUrls = [];
let server;
let serverPort;

const open = (url = fileUrl, options = {}) => driver.open(url, options);

async function withPage(body, url, options) {
    const page = await open(url, options);
    try {
        await body(page);
    } finally {
        await page.close();
    }
}

// Empties a field and pastes value into it with Strg + V.
async function paste(page, id, value) {
    await page.setClipboard(value);
    await page.focus(`#${id}`);
    await page.press("Control", "a");
    await page.press("Backspace");
    await page.press("Control", "v");
    // WebKitGTK fetches the X clipboard's text in the background: the paste is done once the
    // emptied field holds something again.
    if (driver.pastesLater && value)
        await page.waitFor((field) => document.getElementById(field).value !== "", id);
}

// Ticks or clears a check box with the space bar.
async function setChecked(page, id, checked) {
    if ((await page.run((e) => document.getElementById(e).checked, id)) !== Boolean(checked)) {
        await page.focus(`#${id}`);
        await page.press(" ");
    }
}

const value = (page, id) => page.run((e) => document.getElementById(e).value, id);
const activeId = (page) => page.run(() => document.activeElement.id);

async function dialogText(page) {
    await page.waitFor(() => document.getElementById("MessageBox").open);
    return page.run(() => document.getElementById("MessageText").textContent);
}

// Does what closes a dialog and waits for its close event, on which the page goes on. The
// event comes later than the dialog closes (Chromium sends it with the next frame), and the
// page's own listener, added when the dialog opened, has run by the time the test's runs.
async function closing(page, dialog, action) {
    await page.run((id) => {
        window.tessaroClosed = new Promise((resolve) => document.getElementById(id)
            .addEventListener("close", () => setTimeout(resolve, 0), { once: true }));
    }, dialog);
    await action();
    await page.run(() => window.tessaroClosed);
}

// Closes the message box with Enter.
const closeDialog = (page) => closing(page, "MessageBox", () => page.press("Enter"));

// Presses "Prompt generieren" and closes the confirmation; returns the clipboard's bytes.
async function prompt(page) {
    await page.click("#PromptButton");
    assert.equal(await dialogText(page), texts.confirmation);
    await closeDialog(page);
    return page.clipboard();
}

const bytesOf = (s) => Buffer.from(s, "utf8");
// What the clipboard holds after a prompt of these bytes (see copied in drivers.js).
const copied = (bytes) => driver.copied(bytes);
const promptOf = (name) => Buffer.from(cases.prompts.find((p) => p.name === name).prompt, "base64");

// The dialog's lines as the core lists them: { line, ticked } for each finding.
const findingsOf = (c) => text(c.lines).split("\0").slice(0, -1)
    .map((l) => ({ line: l.slice(1), ticked: l[0] === "1" }));
// A text as the text box holds it: line breaks LF.
const asInTextBox = (b64) => text(b64).replaceAll("\r\n", "\n");

const shownNames = (page) => page.run(() => [...document.querySelectorAll("#NamesList .choice")]
    .map((c) => ({ line: c.textContent, ticked: c.querySelector("input").checked })));

// Presses "Namen ersetzen …" and waits for its dialog; returns its lines as shown.
async function openNames(page) {
    await page.click("#NamenButton");
    await page.waitFor(() => document.getElementById("NamesDialog").open);
    return shownNames(page);
}

// Clicks the dialog's boxes whose tick differs from want(i).
async function tick(page, want) {
    const ticks = await page.run(() => [...document.querySelectorAll("#NamesList input")].map((e) => e.checked));
    for (const [i, ticked] of ticks.entries()) {
        if (ticked !== want(i))
            await page.clickNth("#NamesList input", i);
    }
}

// Closes the names dialog by action and waits until the page has handled its close event.
const closeNames = (page, action) => closing(page, "NamesDialog", action);

// Strg + Z in the focused text box; where the driver's key undoes nothing, the editing command
// "undo", which the key runs, on the same undo history.
async function undo(page) {
    if (driver.lacks.undoKey)
        await page.run(() => document.execCommand("undo"));
    else
        await page.press("Control", "z");
}

// The narrowest a driver's window goes may be wider than a phone: the test then runs at that
// width and says so.
async function noteWidth(t, page, viewport) {
    const width = await page.run(() => innerWidth);
    if (width !== viewport.width)
        t.diagnostic(`${browserName}: ${width} px breit statt ${viewport.width} px (schmaler geht das Fenster nicht)`);
}

const needs = (what) => (driver.lacks[what] ? { skip: driver.lacks[what] } : {});

describe(`Seite in ${browserName}`, () => {
    before(async () => {
        server = http.createServer((request, response) => {
            response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
            response.end(fs.readFileSync(pagePath));
        });
        await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
        serverPort = server.address().port;
        await driver.launch({ schoolHost, serverPort });
    });

    after(async () => {
        await driver.close();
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
            const head = await page.run(() => ({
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

    it("starts as the window does: captions, initial texts as content, lists, greyed controls, the clipboard API at hand", async () => {
        await withPage(async (page) => {
            const state = await page.run((captions) => {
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
                    clipboardApi: isSecureContext && typeof navigator.clipboard.writeText,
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
            assert.equal(state.clipboardApi, "function");
        });
    });

    it("places every control where the window has it at 96 ppi, with its font heights", async () => {
        await withPage(async (page) => {
            const measured = await page.run((ids) => Object.fromEntries(ids.map((id) => {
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
            const forwards = [];
            for (let i = 0; i < kTabOrder.length; ++i) {
                await page.press("Tab");
                forwards.push(await activeId(page));
            }
            assert.deepEqual(forwards, kTabOrder);
            const backwards = [await activeId(page)];
            for (let i = 1; i < kTabOrder.length; ++i) {
                await page.press("Shift", "Tab");
                backwards.push(await activeId(page));
            }
            assert.deepEqual(backwards.reverse(), kTabOrder);
        });
    });

    it("names each field by its label and each list as a combo box", async () => {
        await withPage(async (page) => {
            for (const [id, name] of Object.entries({ ...kFieldNames, ...kCaptions })) {
                if (id.startsWith("Label"))
                    continue;
                if (!driver.lacks.accessibilityTree) {
                    const node = await driver.accessible(page, `#${id}`);
                    assert.equal(node.name, name, id);
                    if (id.startsWith("ComboBox"))
                        assert.equal(node.role, "combobox", id);
                } else {
                    // Where the browser's accessibility tree is not open to the automation: the
                    // text that names the control instead, its label's, legend's or its own.
                    const label = await page.run((e) => {
                        const control = document.getElementById(e);
                        return control.matches("fieldset") ? control.querySelector("legend").textContent
                            : control.labels?.length ? control.labels[0].textContent : control.textContent;
                    }, id);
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
                assert.deepEqual(await prompt(page), copied(Buffer.from(c.prompt, "base64")));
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
                assert.deepEqual(await prompt(page), copied(Buffer.from(c.prompt, "base64")));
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
                await page.press("Control", "a");
                await page.press("Backspace");
                if (listIndex >= 0) {
                    // Alt+Down shows the list; Down walks to the item, Enter picks it.
                    await page.press("Alt", "ArrowDown");
                    for (let i = 0; i <= listIndex; ++i)
                        await page.press("ArrowDown");
                    await page.press("Enter");
                } else {
                    await page.type(subject);
                }
                for (const [id, field] of [["ComboBox1", c.grade], ["Edit1", c.topic], ["Edit2", c.task]]) {
                    await page.focus(`#${id}`);
                    await page.press("Control", "a");
                    await page.press("Backspace");
                    await page.type(text(field));
                }
                await page.focus("#Memo1");
                for (const [i, line] of text(c.student).split("\n").entries()) {
                    if (i > 0)
                        await page.press("Enter");
                    await page.type(line);
                }
                await setChecked(page, "CheckBox2", c.flags & 2);
                await setChecked(page, "CheckBox6", c.flags & 8);
                assert.equal(await value(page, "ComboBox2"), subject);
                assert.deepEqual(await prompt(page), copied(Buffer.from(c.prompt, "base64")));
            });
        }
    });

    it("composes every combination of the two options that can be ticked", async () => {
        await withPage(async (page) => {
            for (const flags of [0, 2, 8, 10]) {
                await setChecked(page, "CheckBox2", flags & 2);
                await setChecked(page, "CheckBox6", flags & 8);
                assert.deepEqual(await prompt(page), copied(promptOf(`flags ${flags}`)), `flags ${flags}`);
            }
        });
    });

    it("keeps the student text while the confirmation is open, then empties it; a second press has no student text", async () => {
        await withPage(async (page) => {
            await paste(page, "Memo1", "Mein Text.\nZweite Zeile.");
            await page.click("#PromptButton");
            await dialogText(page);
            assert.equal(await value(page, "Memo1"), "Mein Text.\nZweite Zeile.");
            assert.equal(await activeId(page), "MessageOK");
            await closeDialog(page);
            assert.equal(await value(page, "Memo1"), "");
            assert.deepEqual(await prompt(page), copied(promptOf("flags 0")));
        });
    });

    it("shows help and info in the message box and changes nothing in the window", async () => {
        await withPage(async (page) => {
            await paste(page, "Memo1", "bleibt");
            await paste(page, "Edit1", "Thema bleibt");
            for (const [button, message] of [["HilfeButton", texts.help], ["InfoButton", texts.info]]) {
                await page.setClipboard("vorher");
                await page.click(`#${button}`);
                assert.equal(await dialogText(page), message);
                assert.equal(await page.run(() => document.getElementById("MessageTitle").textContent), "Tessaro");
                await page.press("Escape");
                await page.waitFor(() => !document.getElementById("MessageBox").open);
                assert.equal(await value(page, "Memo1"), "bleibt");
                assert.equal(await value(page, "Edit1"), "Thema bleibt");
                assert.equal((await page.clipboard()).toString("utf8"), "vorher");
            }
        });
    });

    // Makes the page's clipboard API refuse, and with copy also the copy command.
    const refuse = (page, copy) => page.run((alsoCopy) => {
        navigator.clipboard.writeText = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
        if (alsoCopy) {
            const command = document.execCommand.bind(document);
            document.execCommand = (name, ...rest) => (name === "copy" ? false : command(name, ...rest));
        }
    }, copy);

    it("copies with the copy command when the browser refuses the clipboard API", async () => {
        // Chromium: the page's permission to write the clipboard is refused. Firefox grants it
        // to every click, WebKitGTK has no such permission: there the API is made to refuse.
        const page = await open(`http://127.0.0.1:${serverPort}/tessaro.html`, { setting: Setting.clipboardApiRefused });
        try {
            if (page.setting !== Setting.clipboardApiRefused)
                await refuse(page, false);
            await page.click("#Memo1");
            await page.type("Schülertext");
            await page.click("#PromptButton");
            assert.equal(await dialogText(page), texts.confirmation);
            await closeDialog(page);
            assert.equal(await value(page, "Memo1"), "");
        } finally {
            await page.close();
        }
        // Read back in a page that may read the clipboard.
        assert.deepEqual(await driver.clipboard(fileUrl), copied(Buffer.concat([promptOf("flags 0"), bytesOf("Schülertext")])));
    });

    it("says that the browser did not allow copying when it refuses both ways, and keeps the student text", async () => {
        // Firefox: its setting that forbids pages to copy (as a school's policy may) refuses
        // both. Chromium and WebKitGTK have no such setting: the API and the copy command are
        // made to refuse.
        await withPage(async (page) => {
            if (page.setting !== Setting.copyingForbidden)
                await refuse(page, true);
            await page.click("#Memo1");
            await page.type("Schülertext bleibt");
            await page.click("#PromptButton");
            assert.equal(await dialogText(page), texts.browserCopyFailed);
            await closeDialog(page);
            assert.equal(await value(page, "Memo1"), "Schülertext bleibt");
        }, `http://127.0.0.1:${serverPort}/tessaro.html`, { setting: Setting.copyingForbidden });
    });

    it("copies without the clipboard API from a server without https, and only reports what was done", async () => {
        await withPage(async (page) => {
            assert.equal(await page.run(() => isSecureContext || navigator.clipboard !== undefined), false);
            await page.click("#Memo1");
            await page.type("Zeile eins");
            await page.press("Enter");
            await page.type("Zeile zwei");
            await page.click("#PromptButton");
            assert.equal(await dialogText(page), texts.confirmation);
            await closeDialog(page);
            assert.equal(await value(page, "Memo1"), "");
            // Read back in a page that may read the clipboard.
            assert.deepEqual(await driver.clipboard(fileUrl),
                             copied(Buffer.concat([promptOf("flags 0"), bytesOf("Zeile eins\r\nZeile zwei")])));
        }, `http://${schoolHost}:${serverPort}/tessaro.html`);
    });

    it("presses a button once when Enter is held", async () => {
        await withPage(async (page) => {
            await paste(page, "Memo1", "gehalten");
            await page.focus("#PromptButton");
            await page.keyDown("Enter");
            await dialogText(page);
            await page.keyDown("Enter");  // the key's repeat, now on OK
            await page.keyUp("Enter");
            assert.equal(await page.run(() => document.getElementById("MessageBox").open), true);
            assert.equal(await value(page, "Memo1"), "gehalten");
            await closeDialog(page);
            assert.match((await page.clipboard()).toString("utf8"), /Text: gehalten$/);
        });
    });

    it("opens a list with every item whatever the field holds; picking replaces the text, typing keeps it", async () => {
        await withPage(async (page) => {
            await paste(page, "ComboBox1", "Klasse 7b");
            const shown = () => page.run(() => [...document.querySelectorAll("#ComboBox1List:not([hidden]) [role=option]")]
                .map((o) => o.textContent));
            await page.press("Alt", "ArrowDown");
            assert.deepEqual(await shown(), cases.grades.map(text));
            assert.equal(await page.run(() => document.getElementById("ComboBox1").getAttribute("aria-expanded")), "true");
            await page.press("Escape");
            assert.deepEqual(await shown(), []);
            assert.equal(await value(page, "ComboBox1"), "Klasse 7b");
            await page.click("#ComboBox1Box button");
            assert.deepEqual(await shown(), cases.grades.map(text));
            await page.click("#ComboBox1Item6");
            assert.equal(await value(page, "ComboBox1"), "E - Phase");
            assert.deepEqual(await shown(), []);
            assert.equal(await activeId(page), "ComboBox1");
            // The wheel over a closed list changes nothing.
            await page.wheelOver("#ComboBox2", 200);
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
                    await page.press("Control", "a");
                    await page.press("Backspace");
                    for (const step of steps) {
                        if (typeof step === "string")
                            await page.type(step);
                        else if (Array.isArray(step))
                            await page.press(...step);
                        else if (step.button)
                            await page.click(`#${id}Box button`);
                        else
                            await page.hover(`#${id}Item${step.hover}`);
                    }
                    await page.pointerAway();
                    const want = typeof expected === "number" ? text(items.at(expected)) : expected;
                    assert.equal(await value(page, id), want);
                    assert.equal(await page.run((list) => document.getElementById(list).hidden, `${id}List`), true);
                });
            }
        }
    });

    it("refuses a file dropped anywhere and leaves dropped text to the fields", async () => {
        await withPage(async (page) => {
            await paste(page, "Memo1", "bleibt");
            const dropped = await page.run(() => {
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
        const expected = promptOf("flags 0");
        let page;
        before(async () => { page = await open(standInUrl); });
        after(async () => { await page.close(); });

        it("composes one prompt after the other and takes pasted lines as one line", async () => {
            for (const student of ["Erster Text.\nZweite Zeile.", "Noch ein Text mit Ümläuten \u{1F600}."]) {
                await paste(page, "Memo1", student);
                assert.deepEqual(await prompt(page), copied(Buffer.concat([expected, bytesOf(student.replaceAll("\n", "\r\n"))])));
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
                await page.run((kind) => { window.tessaroFailNext = kind; }, error);
                await page.click("#PromptButton");
                assert.equal(await dialogText(page), message, error);
                await closeDialog(page);
                assert.equal(await value(page, "Memo1"), "bleibt", error);
            }
            assert.deepEqual(await prompt(page), copied(Buffer.concat([expected, bytesOf("bleibt")])));
        });

        it("says so when a text pasted into a one-line field cannot be taken, and leaves the field", async () => {
            await paste(page, "Edit2", "Aufgabe");
            await page.setClipboard("Zeile eins\nZeile zwei");
            await page.run(() => { window.tessaroFailNext = "TypeError"; });
            await page.press("Control", "v");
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
        const button = (page) => page.run(() => {
            const b = document.getElementById("NamenButton");
            return {
                busy: b.getAttribute("aria-busy"), disabled: b.getAttribute("aria-disabled"),
                focused: document.activeElement === b, cursor: getComputedStyle(b).cursor,
                dialog: document.getElementById("NamesDialog").open, message: document.getElementById("MessageBox").open,
            };
        });
        const enter = async (page) => {
            await paste(page, "Memo1", text(c.student));
            await paste(page, "Edit1", text(c.topic));
            await paste(page, "Edit2", text(c.task));
        };

        // Pressed twice, with Enter or with the mouse (here without requestIdleCallback, as in
        // Safari, where the first press may well come first).
        const presses = {
            "Enter": async (page) => {
                await page.focus("#NamenButton");
                await page.press("Enter");
                await page.press("Enter");
            },
            "a click": async (page) => {
                await page.click("#NamenButton");
                await page.click("#NamenButton");
            },
        };
        for (const [how, press] of Object.entries(presses)) {
            it(`shows the button busy and keeps its focus, then the dialog once the finder is there; a second press meanwhile opens nothing (${how})`, async () => {
                await withPage(async (page) => {
                    await enter(page);
                    await press(page);
                    assert.deepEqual(await button(page), { busy: "true", disabled: "true", focused: true, cursor: "progress",
                                                           dialog: false, message: false });
                    await page.run(() => window.tessaroNamesArrive());
                    await page.waitFor(() => document.getElementById("NamesDialog").open);
                    assert.deepEqual(await shownNames(page), findingsOf(c));
                    assert.deepEqual(await button(page), { busy: null, disabled: null, focused: false, cursor: "pointer",
                                                           dialog: true, message: false });
                    await closeNames(page, () => page.press("Escape"));
                    // Two frames and a task later, still nothing opened by the second press.
                    await page.run(() => new Promise((resolve) => requestAnimationFrame(
                        () => requestAnimationFrame(() => setTimeout(resolve, 0)))));
                    assert.deepEqual(await button(page), { busy: null, disabled: null, focused: true, cursor: "pointer",
                                                           dialog: false, message: false });
                }, heldUrl);
            });
        }

        it("says so when the finder cannot be loaded, changes nothing, and loads it at the next press", async () => {
            await withPage(async (page) => {
                await enter(page);
                const before = await value(page, "Memo1");
                await page.click("#NamenButton");
                assert.equal((await button(page)).busy, "true");
                await page.run(() => { window.tessaroNamesFail = true; window.tessaroNamesArrive(); });
                assert.equal(await dialogText(page), texts.browserNamesFailed);
                const failed = await button(page);
                assert.deepEqual([failed.busy, failed.disabled, failed.dialog], [null, null, false]);
                await closeDialog(page);
                assert.equal(await value(page, "Memo1"), before);
                await page.run(() => { window.tessaroNamesFail = false; });
                assert.deepEqual(await openNames(page), findingsOf(c));
                await closeNames(page, () => page.press("Escape"));
                assert.equal(await value(page, "Memo1"), before);
            }, heldUrl);
        });

        // As in Safari before 16.4: the page inflates the finder's bytes itself.
        it("loads the finder where the browser cannot inflate it", async () => {
            const url = "file://" + pageWithoutDecompression(pagePath);
            standInUrls.push(url);
            await withPage(async (page) => {
                assert.equal(await page.run(() => typeof DecompressionStream), "undefined");
                await enter(page);
                assert.deepEqual(await openNames(page), findingsOf(c));
                await tick(page, () => true);
                await closeNames(page, () => page.click("#NamesReplace"));
                assert.equal(await value(page, "Memo1"), asInTextBox(c.replacedAll));
            }, url);
        });
    });

    it("frames the highlighted list item and the focus in high contrast, not by colour alone", needs("forcedColours"), async () => {
        // Chromium emulates Windows' forced colours; Firefox forces the system's colours by its
        // setting for them.
        await withPage(async (page) => {
            assert.equal(page.setting, Setting.forcedColours);
            assert.equal(await page.run(() => matchMedia("(forced-colors: active)").matches), true);
            await page.focus("#ComboBox2");
            await page.press("ArrowDown");
            await page.press("ArrowDown");
            const frame = (e) => {
                const style = getComputedStyle(e);
                return style.outlineStyle === "none" ? 0 : parseFloat(style.outlineWidth);
            };
            const items = await page.run((f) => [...document.querySelectorAll("#ComboBox2List [role=option]")].slice(0, 3)
                .map((o) => [o.classList.contains("active"), new Function(`return ${f}`)()(o)]), frame.toString());
            assert.deepEqual(items.map(([active]) => active), [false, true, false]);
            assert.ok(items[1][1] >= 2 && items[0][1] === 0 && items[2][1] === 0, `Rahmen ${items.map((i) => i[1])}`);
            await page.press("Escape");
            await page.focus("#CheckBox2");
            // A check box, a button, a list and a field, whichever comes first.
            const seen = new Set();
            for (let i = 0; i < 12 && seen.size < 4; ++i) {
                await page.press("Tab");
                const [kind, focused, width] = await page.run((f) => {
                    const e = document.activeElement;
                    return [e.getAttribute("role") || e.type || e.localName, e.id, new Function(`return ${f}`)()(e)];
                }, frame.toString());
                if (!focused)
                    continue;  // past the last control: the browser's own
                seen.add(kind);
                assert.ok(width >= 2, `Fokusrahmen von ${focused}: ${width}`);
            }
            assert.equal(seen.size, 4, [...seen].join(", "));
        }, fileUrl, { setting: Setting.forcedColours });
    });

    // Tablets, phones, and the window's screen zoomed to 200 % and 400 % (WCAG 1.4.10).
    for (const [width, height, scale, name] of [[820, 1180, 1, "820 × 1180"], [390, 844, 1, "390 × 844"],
                                                [640, 400, 2, "1280 × 800 at 200 %"],
                                                [320, 200, 4, "1280 × 800 at 400 %"]]) {
        const viewport = { width, height, deviceScaleFactor: scale };
        it(`stands in one column in the order a teacher fills it in at ${name}, focus in that order, nothing cut off, targets of 44 × 44 px`,
           scale > 1 ? needs("zoom") : {}, async (t) => {
            await withPage(async (page) => {
                await noteWidth(t, page, viewport);
                const visited = [];
                for (let i = 0; i < kFillingTabOrder.length; ++i) {
                    await page.press("Tab");
                    visited.push(await page.run(() => {
                        const e = document.activeElement;
                        return [e.id, (e.closest(".choice") || e).getBoundingClientRect().top + scrollY];
                    }));
                }
                assert.deepEqual(visited.map(([id]) => id), kFillingTabOrder);
                for (let i = 1; i < visited.length; ++i)
                    assert.ok(visited[i][1] > visited[i - 1][1], `${visited[i][0]} nicht unter ${visited[i - 1][0]}`);
                const layout = await page.run((order) => {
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
                const options = await page.run(() => [...document.querySelectorAll("#ComboBox2List [role=option]")]
                    .map((e) => e.getBoundingClientRect().height));
                assert.ok(options.every((h) => h >= 44), `Listeneinträge ${options}`);
                assert.ok(await page.run(() => document.documentElement.scrollWidth <= innerWidth), "offene Liste zu breit");
                await page.press("Escape");
                await page.click("#HilfeButton");
                await dialogText(page);
                assert.ok(await page.run(() => document.getElementById("MessageBox").getBoundingClientRect().right <= innerWidth),
                          "Meldung zu breit");
                await closeDialog(page);
                await paste(page, "Memo1", "schmal");
                assert.match((await prompt(page)).toString("utf8"), /Text: schmal$/);
            }, fileUrl, { viewport });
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
                assert.equal(await page.run(() => document.activeElement.closest("#NamesList") !== null), true);
                // Every other line ticked, as the teacher clicks them.
                await tick(page, (i) => i % 2 === 0);
                await closeNames(page, () => page.click("#NamesReplace"));
                assert.equal(await value(page, "Memo1"), asInTextBox(c.replacedAlternate));
                assert.equal(await page.run(() => document.querySelectorAll("#NamesList *").length), 0);
                // One Strg + Z brings the text back whole.
                await page.focus("#Memo1");
                await undo(page);
                assert.equal(await value(page, "Memo1"), before);

                // Everything ticked, then the prompt carries the placeholders.
                await openNames(page);
                await tick(page, () => true);
                await closeNames(page, () => page.click("#NamesReplace"));
                assert.ok((await prompt(page)).toString("utf8").endsWith(copied(bytesOf(text(c.replacedAll))).toString("utf8")));
            });
        }
    });

    it("\"Namen ersetzen …\" with the keyboard alone: the space bar ticks, Tab leads to Ersetzen, Enter replaces as one undo step", async () => {
        await withPage(async (page) => {
            const c = cases.names.find((n) => n.name.startsWith("people"));
            await paste(page, "Memo1", text(c.student));
            await paste(page, "Edit1", text(c.topic));
            const before = await value(page, "Memo1");
            const findings = findingsOf(c);
            assert.deepEqual(await openNames(page), findings);
            // Every other line ticked, line by line.
            for (const [i, { ticked }] of findings.entries()) {
                if (ticked !== (i % 2 === 0))
                    await page.press(" ");
                await page.press("Tab");
            }
            assert.equal(await activeId(page), "NamesReplace");
            await closeNames(page, () => page.press("Enter"));
            assert.equal(await value(page, "Memo1"), asInTextBox(c.replacedAlternate));
            await page.focus("#Memo1");
            await undo(page);
            assert.equal(await value(page, "Memo1"), before);
        });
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
            const shownTexts = await page.run(() => ["NamesTitle", "NamesIntro", "NamesReminder", "NamesReplace", "NamesCancel"]
                .map((id) => document.getElementById(id).textContent));
            assert.deepEqual(shownTexts, [texts.replaceNamesTitle, texts.replaceNamesIntro, texts.replaceNamesReminder,
                                          texts.replaceNamesReplace, texts.replaceNamesCancel]);
            for (const leave of ["Abbrechen", "Escape"]) {
                assert.deepEqual(await openNames(page), findingsOf(c), leave);
                await tick(page, (i) => !findingsOf(c)[i].ticked);
                await closeNames(page, () => (leave === "Escape" ? page.press("Escape") : page.click("#NamesCancel")));
                assert.equal(await value(page, "Memo1"), before, leave);
                assert.equal(await page.run(() => document.querySelectorAll("#NamesList *").length), 0);
            }
        });
    });

    it("\"Namen ersetzen …\" keeps the text where the browser cannot insert it as one edit", async () => {
        await withPage(async (page) => {
            const c = cases.names.find((n) => n.name.startsWith("people"));
            await paste(page, "Memo1", text(c.student));
            await paste(page, "Edit1", text(c.topic));
            await page.run(() => { document.execCommand = () => false; });
            const shown = await openNames(page);
            await tick(page, (i) => i % 2 === 0);
            assert.equal(shown.length, findingsOf(c).length);
            await closeNames(page, () => page.click("#NamesReplace"));
            assert.equal(await value(page, "Memo1"), asInTextBox(c.replacedAlternate));
        });
    });

    for (const [width, height] of [[1280, 800], [390, 844]]) {
        it(`"Namen ersetzen …" with a long list fits into ${width} × ${height} and scrolls the list`, async (t) => {
            const viewport = { width, height };
            await withPage(async (page) => {
                await noteWidth(t, page, viewport);
                const many = Array.from({ length: 200 }, (_, i) => `schueler${i}@example.org`).join("\n");
                await paste(page, "Memo1", many);
                assert.equal((await openNames(page)).length, 200);
                const layout = await page.run(() => {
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
                await closeNames(page, () => page.press("Escape"));
            }, fileUrl, { viewport });
        });
    }

    it("takes the window's places and tab order back when it becomes wide, and keeps the focus", async () => {
        const order = (page) => page.run(() => [...document.getElementById("Form1").children].map((e) => e.id));
        let windowOrder;
        await withPage(async (wide) => { windowOrder = await order(wide); });
        await withPage(async (page) => {
            assert.notDeepEqual(await order(page), windowOrder);
            await page.click("#Memo1");
            await page.type("Zeile");
            await page.resize({ width: 1280, height: 800 });
            await page.waitFor(() => matchMedia("(min-width: 1120px)").matches);
            // The page hears of it at the next rendering, ahead of the animation frames there.
            await page.run(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
            assert.deepEqual(await order(page), windowOrder);
            assert.deepEqual(await page.run(() => [document.activeElement.id, document.activeElement.selectionStart]),
                             ["Memo1", 5]);
            await page.type(" weiter");
            assert.equal(await value(page, "Memo1"), "Zeile weiter");
        }, fileUrl, { viewport: { width: 390, height: 844 } });
    });

    it("stores nothing: no cookie, web storage, database or cache", async () => {
        await withPage(async (page) => {
            await paste(page, "Memo1", "geheim");
            await prompt(page);
            const stored = await page.run(async () => ({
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
            // Chromium cuts the page off the network; for the others the server goes away.
            if (!(await driver.cutNetwork(page))) {
                server.closeAllConnections();
                await new Promise((resolve) => server.close(resolve));
                server = null;
            }
            await paste(page, "Memo1", "ohne Netz");
            await page.click("#HilfeButton");
            assert.equal(await dialogText(page), texts.help);
            await closeDialog(page);
            assert.deepEqual(await prompt(page), copied(Buffer.concat([promptOf("flags 0"), bytesOf("ohne Netz")])));
        }, `http://127.0.0.1:${serverPort}/tessaro.html`);
    });

    it("made no request but for the page itself", needs("requestLog"), () => {
        // Firefox lists the icons, which come from the page itself (data: addresses).
        const pages = new Set([fileUrl, `http://127.0.0.1:${serverPort}/tessaro.html`, ...standInUrls,
                               `http://${schoolHost}:${serverPort}/tessaro.html`]);
        assert.ok(driver.requests.length > 10);
        assert.deepEqual(driver.requests.filter((url) => !pages.has(url) && !url.startsWith("data:image/png;base64,")), []);
    });
});
