// The page in WebKitGTK (the engine of Safari), driven through WebDriver (WebKitWebDriver with
// its MiniBrowser) on the X server in DISPLAY, with real key presses and the X clipboard, read
// and filled with xclip: shared cases byte for byte, message boxes, Memo1 emptied, tab order,
// the phone layout, "Namen ersetzen …". WebDriver shows no network log: the other browsers' tests cover requests.
// Where WebKitGTK's clipboard differs from the others (no-break spaces), the test says so.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync, spawn } = require("node:child_process");
const net = require("node:net");
const { after, before, describe, it } = require("node:test");
const { pageWithHeldNames, pageWithStandIns } = require("./standins.js");

const cases = JSON.parse(execFileSync(process.env.TESSARO_WEB_CASES, { encoding: "utf8" }));
const text = (b64) => Buffer.from(b64, "base64").toString("utf8");
const pageUrl = "file://" + process.env.TESSARO_PAGE;
const Key = { Enter: "\uE007", Tab: "\uE004", Shift: "\uE008", Control: "\uE009", Backspace: "\uE003", Escape: "\uE00C",
              Alt: "\uE00A", ArrowUp: "\uE013", ArrowDown: "\uE015", F4: "\uE034" };

let driver;
let base;
let session;

async function freePort() {
    const server = net.createServer();
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    const { port } = server.address();
    await new Promise((resolve) => server.close(resolve));
    return port;
}

// One WebDriver command; throws the driver's error.
async function command(method, path, body) {
    const response = await globalThis.fetch(base + path, {
        method, headers: { "Content-Type": "application/json" }, body: body && JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value && value.error)
        throw new Error(`${value.error}: ${value.message}`);
    return value;
}

const run = (script, ...args) => command("POST", `/session/${session}/execute/sync`, { script, args });
const element = async (id) => Object.values(await command("POST", `/session/${session}/element`,
                                                           { using: "css selector", value: `#${id}` }))[0];
const click = async (id) => command("POST", `/session/${session}/element/${await element(id)}/click`, {});

// Presses keys: each entry is a key or an array of keys held together.
async function keys(...presses) {
    const actions = [];
    for (const press of presses) {
        const held = Array.isArray(press) ? press : [press];
        actions.push(...held.map((k) => ({ type: "keyDown", value: k })));
        actions.push(...[...held].reverse().map((k) => ({ type: "keyUp", value: k })));
    }
    await command("POST", `/session/${session}/actions`, { actions: [{ type: "key", id: "keyboard", actions }] });
}

async function waitFor(script, what) {
    for (let tries = 0; tries < 100; ++tries) {
        if (await run(script))
            return;
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    assert.fail(`nicht eingetreten: ${what}`);
}

async function open(url = pageUrl) {
    await command("POST", `/session/${session}/url`, { url });
    await waitFor('return performance.getEntriesByName("FormCreate").length === 1', "Seite bereit");
}

const clipboard = () => execFileSync("xclip", ["-o", "-selection", "clipboard"]);

function setClipboard(value) {
    // xclip stays behind to serve the text, so its output goes nowhere rather than to a pipe.
    const wanted = Buffer.from(value, "utf8");
    execFileSync("xclip", ["-i", "-selection", "clipboard"], { input: wanted, stdio: ["pipe", "ignore", "ignore"] });
    // It takes the clipboard over in the background: until it has, a paste would still get
    // what was there before (the last prompt).
    const pause = new Int32Array(new SharedArrayBuffer(4));
    for (let tries = 0; wanted.length > 0 && tries < 500; ++tries) {
        try {
            if (clipboard().equals(wanted))
                return;
        } catch {
            // Nobody holds the clipboard yet.
        }
        Atomics.wait(pause, 0, 0, 10);
    }
}

// The prompt as WebKitGTK's clipboard holds it: it writes each no-break space (U+00A0) as a
// plain space, whichever way a page writes the text; the fields themselves keep it.
const asWebKitGtkCopies = (b64) => Buffer.from(text(b64).replaceAll("\u00A0", " "), "utf8");
const value = (id) => run(`return document.getElementById("${id}").value`);

async function paste(id, pasted) {
    setClipboard(pasted);
    await click(id);
    await keys([Key.Control, "a"], Key.Backspace, [Key.Control, "v"]);
    // WebKitGTK fetches the X clipboard's text in the background: the paste is done once the
    // emptied field holds something again.
    if (pasted)
        await waitFor(`return document.getElementById("${id}").value !== ""`, `Text in ${id} eingefügt`);
}

// Presses "Prompt generieren", checks the confirmation, closes it; returns the clipboard.
async function prompt() {
    await click("PromptButton");
    await waitFor('return document.getElementById("MessageBox").open', "Meldung offen");
    assert.equal(await run('return document.getElementById("MessageText").textContent'), text(cases.texts.confirmation));
    await keys(Key.Enter);
    await waitFor('return !document.getElementById("MessageBox").open', "Meldung zu");
    return clipboard();
}

describe("Seite in WebKitGTK", () => {
    before(async () => {
        const port = await freePort();
        base = `http://127.0.0.1:${port}`;
        driver = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: "ignore" });
        for (let tries = 0; ; ++tries) {
            try {
                await command("GET", "/status");
                break;
            } catch (error) {
                if (tries > 100)
                    throw error;
                await new Promise((resolve) => setTimeout(resolve, 100));
            }
        }
        const created = await command("POST", "/session", { capabilities: { alwaysMatch: {
            "webkitgtk:browserOptions": {
                binary: "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser", args: ["--automation"],
            },
        } } });
        session = created.sessionId;
        await command("POST", `/session/${session}/window/rect`, { width: 1280, height: 800 });
    });

    after(async () => {
        if (session)
            await command("DELETE", `/session/${session}`).catch(() => {});
        driver?.kill();
    });

    it("starts with the window's texts and lists from the core", async () => {
        await open();
        assert.deepEqual(await run(`return ["ComboBox1", "ComboBox2", "Edit1", "Edit2", "Memo1"]
                                        .map((id) => document.getElementById(id).value)`),
                         [cases.texts.initialGrade, cases.texts.initialSubject, cases.texts.initialTopic,
                          cases.texts.initialTask].map(text).concat(""));
        assert.deepEqual(await run('return [...document.querySelectorAll("#ComboBox2List li")].map((o) => o.textContent)'),
                         cases.subjects.map(text));
        assert.equal(await run("return isSecureContext && typeof navigator.clipboard.writeText"), "function");
    });

    it("moves the focus in the window's tab order", async () => {
        await open();
        const order = ["CheckBox2", "CheckBox6", "PromptButton", "ComboBox1", "HilfeButton", "InfoButton",
                       "ComboBox2", "Edit1", "Memo1", "NamenButton", "Edit2"];
        await click("CheckBox2");
        await click("CheckBox2");
        const visited = [await run("return document.activeElement.id")];
        for (let i = 1; i < order.length; ++i) {
            await keys(Key.Tab);
            visited.push(await run("return document.activeElement.id"));
        }
        assert.deepEqual(visited, order);
    });

    describe("student texts pasted into Memo1 reach the clipboard byte for byte", () => {
        before(() => open());
        for (const c of cases.prompts.filter((p) => p.name.startsWith("student text: ") && p.utf8 && p.student)) {
            it(c.name.slice("student text: ".length), async () => {
                await paste("Memo1", text(c.student));
                assert.deepEqual(await prompt(), asWebKitGtkCopies(c.prompt));
                assert.equal(await value("Memo1"), "");
            });
        }
    });

    describe("one-line texts pasted into the fields arrive as one line", () => {
        before(async () => {
            await open();
            await click("CheckBox2");
            await click("CheckBox6");
        });
        for (const c of cases.prompts.filter((p) => p.name.startsWith("one-line text: ") && p.utf8)) {
            const name = c.name.slice("one-line text: ".length);
            const oneLine = cases.oneLineTexts.find((o) => o.name === name);
            if (!text(oneLine.pasted))
                continue;
            it(name, async () => {
                for (const id of ["ComboBox2", "ComboBox1", "Edit1", "Edit2"]) {
                    await paste(id, text(oneLine.pasted));
                    assert.equal(await value(id), text(oneLine.arrives), id);
                }
                assert.deepEqual(await prompt(), asWebKitGtkCopies(c.prompt));
            });
        }
    });

    it("shows help and info, and changes nothing", async () => {
        await open();
        for (const [button, message] of [["HilfeButton", cases.texts.help], ["InfoButton", cases.texts.info]]) {
            await click(button);
            await waitFor('return document.getElementById("MessageBox").open', "Meldung offen");
            assert.equal(await run('return document.getElementById("MessageText").textContent'), text(message));
            await keys(Key.Escape);
            await waitFor('return !document.getElementById("MessageBox").open', "Meldung zu");
        }
        assert.equal(await value("Edit1"), text(cases.texts.initialTopic));
    });

    it("\"Namen ersetzen …\" lists the core's findings, replaces the ticked ones as one undo step, and Escape changes nothing", async () => {
        await open();
        const c = cases.names.find((n) => n.name.startsWith("people"));
        await paste("Memo1", text(c.student));
        await paste("Edit1", text(c.topic));
        const before = await value("Memo1");
        const shown = 'return [...document.querySelectorAll("#NamesList .choice")].map((e) => [e.textContent, e.querySelector("input").checked])';
        const expected = text(c.lines).split("\0").slice(0, -1).map((l) => [l.slice(1), l[0] === "1"]);

        await click("NamenButton");
        await waitFor('return document.getElementById("NamesDialog").open', "Dialog offen");
        assert.deepEqual(await run(shown), expected);
        await keys(Key.Escape);
        await waitFor('return !document.getElementById("NamesDialog").open', "Dialog zu");
        assert.equal(await value("Memo1"), before);

        await click("NamenButton");
        await waitFor('return document.getElementById("NamesDialog").open', "Dialog offen");
        // Every other line ticked, with the space bar as the teacher would, line by line.
        for (const [i, [, ticked]] of expected.entries()) {
            if (ticked !== (i % 2 === 0))
                await keys(" ");
            await keys(Key.Tab);
        }
        assert.equal(await run('return document.activeElement.id'), "NamesReplace");
        await keys(Key.Enter);
        await waitFor('return !document.getElementById("NamesDialog").open', "Dialog zu");
        assert.equal(await value("Memo1"), text(c.replacedAlternate).replaceAll("\r\n", "\n"));
        // Strg + Z sent through WebKitGTK's WebDriver undoes nothing, not even typed text; the
        // editing command "undo" is what the key runs, on the same undo history.
        assert.equal(await run('document.getElementById("Memo1").focus(); document.execCommand("undo"); return document.getElementById("Memo1").value'),
                     before);
    });

    // The name finder is loaded after the window (here without requestIdleCallback, as in
    // Safari): a press before it is there waits with the button busy, then shows the dialog.
    it("\"Namen ersetzen …\" pressed before the name finder is loaded shows the button busy, then the dialog", async () => {
        await open("file://" + pageWithHeldNames(process.env.TESSARO_PAGE));
        const c = cases.names.find((n) => n.name.startsWith("people"));
        await paste("Memo1", text(c.student));
        await paste("Edit1", text(c.topic));
        const state = 'const b = document.getElementById("NamenButton"); return [b.getAttribute("aria-busy"), ' +
                      'b.getAttribute("aria-disabled"), getComputedStyle(b).cursor, document.getElementById("NamesDialog").open]';
        await click("NamenButton");
        assert.deepEqual(await run(state), ["true", "true", "progress", false]);
        await run("window.tessaroNamesArrive()");
        await waitFor('return document.getElementById("NamesDialog").open', "Dialog offen");
        assert.deepEqual(await run(state), [null, null, "pointer", true]);
        assert.deepEqual(await run('return [...document.querySelectorAll("#NamesList .choice")].map((e) => [e.textContent, e.querySelector("input").checked])'),
                         text(c.lines).split("\0").slice(0, -1).map((l) => [l.slice(1), l[0] === "1"]));
        await keys(Key.Escape);
        await waitFor('return !document.getElementById("NamesDialog").open', "Dialog zu");
    });

    // Keys in a list, from an empty field: keys pressed together, or text typed; the value is
    // then an item (by its number, -1 the last) or the text typed.
    describe("keys in an open list: Enter picks only an item highlighted by the arrow keys", () => {
        const steps = [
            [[[Key.ArrowDown]], "Mathematik", [[Key.Enter]], "Mathematik"],
            [[[Key.Alt, Key.ArrowDown]], "7b", [[Key.Enter]], "7b"],
            [[[Key.F4], [Key.ArrowDown]], "Kunst", [[Key.Enter]], "Kunst"],
            [[], "Ku", [[Key.ArrowDown], [Key.Enter]], 0],
            [[[Key.ArrowDown]], "Ku", [[Key.ArrowDown], [Key.Enter]], 0],
            [[[Key.ArrowDown], [Key.ArrowDown]], "", [[Key.Enter]], 1],
            [[[Key.ArrowUp]], "", [[Key.Enter]], -1],
        ];
        before(() => open());
        for (const [id, items] of [["ComboBox2", cases.subjects], ["ComboBox1", cases.grades]]) {
            for (const [i, [first, typed, last, expected]] of steps.entries()) {
                it(`${id}: ${i + 1}`, async () => {
                    await click(id);
                    await keys([Key.Control, "a"], Key.Backspace, ...first, ...typed, ...last);
                    assert.equal(await value(id), typeof expected === "number" ? text(items.at(expected)) : expected);
                    assert.equal(await run(`return document.getElementById("${id}List").hidden`), true);
                });
            }
        }
    });

    it("refuses a file dropped anywhere and leaves dropped text to the fields", async () => {
        await open();
        const dropped = await run(`
            const drag = (id, type, file) => {
                const data = new DataTransfer();
                if (file)
                    data.items.add(new File(["Aufsatz"], "aufsatz.txt", { type: "text/plain" }));
                else
                    data.setData("text/plain", "gezogen");
                const event = new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true });
                (id ? document.getElementById(id) : document.body).dispatchEvent(event);
                return event.defaultPrevented;
            };
            return {
                files: [null, "Label1", "CheckBox2", "PromptButton", "Memo1", "Edit1"]
                    .flatMap((id) => ["dragover", "drop"].filter((type) => !drag(id, type, true))),
                text: drag("Memo1", "dragover", false) || drag("Memo1", "drop", false),
            };`);
        assert.deepEqual(dropped, { files: [], text: false });
    });

    describe("with the core's pointers at 2 GiB and above, and its failures (stand-in exports)", () => {
        const expected = Buffer.from(cases.prompts.find((p) => p.name === "flags 0").prompt, "base64");
        before(() => open("file://" + pageWithStandIns(process.env.TESSARO_PAGE)));

        it("composes one prompt after the other", async () => {
            for (const student of ["Erster Text.\nZweite Zeile.", "Noch ein Text mit Ümläuten."]) {
                await paste("Memo1", student);
                assert.deepEqual(await prompt(), Buffer.concat([expected, Buffer.from(student.replaceAll("\n", "\r\n"))]));
            }
        });

        it("says out of memory only when it is, another error in its own words, and keeps the student text", async () => {
            for (const [error, message] of [["RangeError", cases.texts.browserOutOfMemory],
                                            ["RuntimeError", cases.texts.browserOutOfMemory],
                                            ["TypeError", cases.texts.browserPromptFailed]]) {
                await paste("Memo1", "bleibt");
                await run(`window.tessaroFailNext = "${error}"`);
                await click("PromptButton");
                await waitFor('return document.getElementById("MessageBox").open', "Meldung offen");
                assert.equal(await run('return document.getElementById("MessageText").textContent'), text(message), error);
                await keys(Key.Enter);
                await waitFor('return !document.getElementById("MessageBox").open', "Meldung zu");
                assert.equal(await value("Memo1"), "bleibt");
            }
        });
    });

    it("copies with the copy command when the clipboard API is refused; says so when both are", async () => {
        await open();
        await run(`navigator.clipboard.writeText = () => Promise.reject(new DOMException("refused", "NotAllowedError"))`);
        await paste("Memo1", "Schülertext");
        const expected = Buffer.from(cases.prompts.find((p) => p.name === "flags 0").prompt, "base64");
        assert.deepEqual(await prompt(), asWebKitGtkCopies(Buffer.concat([expected, Buffer.from("Schülertext")]).toString("base64")));
        await run(`const command = document.execCommand.bind(document);
                   document.execCommand = (name, ...rest) => (name === "copy" ? false : command(name, ...rest));`);
        await paste("Memo1", "bleibt");
        await click("PromptButton");
        await waitFor('return document.getElementById("MessageBox").open', "Meldung offen");
        assert.equal(await run('return document.getElementById("MessageText").textContent'), text(cases.texts.browserCopyFailed));
        await keys(Key.Enter);
        assert.equal(await value("Memo1"), "bleibt");
    });

    it("stands in one column without horizontal scrolling on a phone", async () => {
        await command("POST", `/session/${session}/window/rect`, { width: 390, height: 844 });
        try {
            await open();
            const layout = await run(`const parts = [...document.getElementById("Form1").children]
                                          .map((e) => e.getBoundingClientRect());
                                      return { scroll: document.documentElement.scrollWidth, width: innerWidth,
                                               column: parts.every((r, i) => i === 0 || r.top >= parts[i - 1].bottom - 0.5),
                                               inside: parts.every((r) => r.left >= 0 && r.right <= innerWidth + 0.5) }`);
            assert.ok(layout.width < 1120, `Breite ${layout.width}`);
            assert.ok(layout.scroll <= layout.width);
            assert.ok(layout.column && layout.inside);
            // In the order a teacher fills the form in, and the focus goes the same way.
            const order = ["ComboBox2", "ComboBox1", "Edit1", "Edit2", "CheckBox2", "CheckBox6", "Memo1",
                           "NamenButton", "PromptButton", "HilfeButton", "InfoButton"];
            await click("ComboBox2");
            const visited = [await run("return document.activeElement.id")];
            for (let i = 1; i < order.length; ++i) {
                await keys(Key.Tab);
                visited.push(await run("return document.activeElement.id"));
            }
            assert.deepEqual(visited, order);
            const tops = await run(`return ${JSON.stringify(order)}.map((id) => {
                const e = document.getElementById(id);
                return (e.closest(".choice") || e).getBoundingClientRect().top; })`);
            assert.ok(tops.every((top, i) => i === 0 || top > tops[i - 1]), `${tops}`);
            const small = await run(`return [...document.querySelectorAll("#Form1 input[type=text], #Form1 button, .choice")]
                .map((e) => e.getBoundingClientRect()).filter((r) => r.width < 44 || r.height < 44).length`);
            assert.equal(small, 0);
        } finally {
            await command("POST", `/session/${session}/window/rect`, { width: 1280, height: 800 });
        }
    });
});
