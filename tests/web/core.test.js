// The page's WebAssembly modules against the native core, byte for byte: the shared tables of
// pasted texts, the window entries and the German texts in the prompt core, the names in the
// name finder's module, as web_cases prints them.
// Usage: node --test core.test.js, with TESSARO_WASM, TESSARO_NAMES_WASM and TESSARO_WEB_CASES set.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const { describe, it } = require("node:test");

const cases = JSON.parse(execFileSync(process.env.TESSARO_WEB_CASES, { encoding: "utf8" }));
const bytes = (b64) => Buffer.from(b64, "base64");

function load(file) {
    const module = new WebAssembly.Module(fs.readFileSync(file));
    const instance = new WebAssembly.Instance(module, {}).exports;
    instance.__wasm_call_ctors();
    return [module, instance];
}
const [wasmModule, core] = load(process.env.TESSARO_WASM);
const [namesModule, names] = load(process.env.TESSARO_NAMES_WASM);

// Calls an export of the prompt core (or of the module given) with byte strings put into its
// memory; returns the answer's bytes.
function call(name, texts, ...more) {
    return callIn(core, name, texts, ...more);
}

function callIn(core, name, texts, ...more) {
    const args = [];
    const pointers = [];
    for (const text of texts) {
        const pointer = core.tessaro_alloc(text.length);
        new Uint8Array(core.memory.buffer, pointer, text.length).set(text);
        pointers.push(pointer);
        args.push(pointer, text.length);
    }
    const answer = core[name](...args, ...more);
    const result = Buffer.from(new Uint8Array(core.memory.buffer, answer, core.tessaro_result_size()));
    for (const pointer of pointers)
        core.tessaro_free(pointer);
    return result;
}

describe("WebAssembly core", () => {
    // The window's module holds nothing of the name finder, which has a module of its own.
    it("imports nothing and exports only the page's functions, the finder's in a module of its own", () => {
        for (const module of [wasmModule, namesModule])
            assert.deepEqual(WebAssembly.Module.imports(module), []);
        assert.deepEqual(WebAssembly.Module.exports(wasmModule).map((e) => e.name).sort(), [
            "__wasm_call_ctors", "memory", "tessaro_alloc", "tessaro_as_one_line",
            "tessaro_clear_phrases", "tessaro_compose", "tessaro_control_append", "tessaro_control_begin",
            "tessaro_control_checked", "tessaro_free", "tessaro_result_size", "tessaro_text",
            "tessaro_with_crlf_breaks",
        ]);
        assert.deepEqual(WebAssembly.Module.exports(namesModule).map((e) => e.name).sort(), [
            "__wasm_call_ctors", "memory", "tessaro_alloc", "tessaro_find_names", "tessaro_forget",
            "tessaro_free", "tessaro_replace_names", "tessaro_result_size",
        ]);
    });

    for (const [table, name] of [["studentTexts", "tessaro_with_crlf_breaks"],
                                 ["oneLineTexts", "tessaro_as_one_line"]]) {
        describe(table, () => {
            for (const c of cases[table]) {
                it(c.name, () => {
                    const result = call(name, [bytes(c.pasted)]);
                    assert.deepEqual(result, bytes(c.native));
                    assert.deepEqual(result, bytes(c.arrives));
                });
            }
        });
    }

    // Which control of the window holds each entry, and which option each flag of a case
    // ticks: the window's designer names, as the page and the desktop windows have them.
    const kTextControls = [["subject", "ComboBox2"], ["grade", "ComboBox1"], ["topic", "Edit1"],
                           ["task", "Edit2"]];
    const kOptions = [[1, "CheckBox1"], [2, "CheckBox2"], [4, "CheckBox3"], [8, "CheckBox6"], [16, "CheckBox7"]];

    // Hands a control's text over in the given pieces (all of it in one by default).
    function handOver(name, text, pieces = [text]) {
        call("tessaro_control_begin", [Buffer.from(name)], text.length);
        for (const piece of pieces)
            call("tessaro_control_append", [piece]);
    }

    // The prompt from a case's entries, handed over control by control; the student text in
    // the given pieces.
    function composeCase(c, studentPieces) {
        for (const [entry, name] of kTextControls)
            handOver(name, bytes(c[entry]));
        handOver("Memo1", bytes(c.student), studentPieces);
        for (const [flag, name] of kOptions)
            call("tessaro_control_checked", [Buffer.from(name)], (c.flags & flag) ? 1 : 0);
        return call("tessaro_compose", []);
    }

    it("composes every window entry as the native core does", () => {
        assert.ok(cases.prompts.length > 250);
        for (const c of cases.prompts)
            assert.deepEqual(composeCase(c), bytes(c.prompt), c.name);
    });

    // The page hands the student text over in pieces, then composes: the same prompt, however
    // the pieces fall (never between CR and LF, as the page cuts them).
    it("composes the same from a student text handed over in pieces", () => {
        // Cut between characters, as the page's pieces of its string are.
        const pieces = (student, cut) => {
            const parts = [];
            for (let start = 0, end; start < student.length; start = end) {
                end = Math.min(start + cut, student.length);
                while (end < student.length && ((student[end] & 0xC0) === 0x80 ||
                                                (student[end - 1] === 0x0D && student[end] === 0x0A)))
                    ++end;
                parts.push(student.subarray(start, end));
            }
            return parts;
        };
        for (const c of cases.prompts) {
            const student = bytes(c.student);
            for (const cut of [student.length || 1, 3])
                assert.deepEqual(composeCase(c, pieces(student, cut)), bytes(c.prompt), `${c.name}, Stücke von ${cut}`);
        }
    });

    // A control that was not handed over counts as empty and unticked; an unknown name takes
    // nothing; what was handed over is gone after the prompt.
    it("composes from the controls handed over, and only from those", () => {
        const initial = cases.prompts.find((p) => p.name === "flags 0");
        const spelling = cases.prompts.find((p) => p.name === "flags 2");
        assert.deepEqual(composeCase(initial), bytes(initial.prompt));
        for (const [entry, name] of kTextControls)
            handOver(name, bytes(initial[entry]));
        handOver("Memo1", bytes(initial.student));
        handOver("Memo3", Buffer.from("nirgends"));
        call("tessaro_control_checked", [Buffer.from("CheckBox9")], 1);
        call("tessaro_control_checked", [Buffer.from("CheckBox2")], 1);
        assert.deepEqual(call("tessaro_compose", []), bytes(spelling.prompt));
        const empty = call("tessaro_compose", []).toString("utf8");
        assert.ok(!empty.includes("Rechtschreibung und Grammatik"), empty);
        assert.ok(empty.endsWith("Es folgt nun der zu bewertende Text: "), empty);
    });

    it("gives the core's German texts and list items", () => {
        const text = (id) => Buffer.from(new Uint8Array(core.memory.buffer, core.tessaro_text(id),
                                                        core.tessaro_result_size()));
        const ids = ["initialSubject", "initialGrade", "initialTopic", "initialTask",
                     "confirmation", "copyFailed", "help", "info", "replaceNamesButton",
                     "replaceNamesTitle", "replaceNamesIntro", "replaceNamesReplace",
                     "replaceNamesCancel", "replaceNamesReminder", "replaceNamesNothingFound",
                     "browserCopyFailed", "browserOutOfMemory", "browserPromptFailed",
                     "browserPasteFailed", "browserNamesFailed"];
        ids.forEach((key, id) => assert.deepEqual(text(id), bytes(cases.texts[key]), key));
        for (const [first, key] of [[100, "grades"], [200, "subjects"]]) {
            cases[key].forEach((item, i) => assert.deepEqual(text(first + i), bytes(item), key));
            assert.equal(text(first + cases[key].length).length, 0, `${key}: no item after the last`);
        }
        assert.equal(text(ids.length).length, 0);
    });

    describe("names found and replaced as the native core does", () => {
        for (const c of cases.names) {
            it(c.name, () => {
                const texts = [c.student, c.topic, c.task].map(bytes);
                assert.deepEqual(callIn(names, "tessaro_find_names", texts), bytes(c.lines));
                const count = bytes(c.lines).filter((b) => b === 0).length;
                const ticks = (pick) => Buffer.from(Array.from({ length: count }, (_, i) => (pick(i) ? "1" : "0")).join(""));
                assert.deepEqual(callIn(names, "tessaro_replace_names", [...texts, ticks(() => true)]), bytes(c.replacedAll));
                assert.deepEqual(callIn(names, "tessaro_replace_names", [...texts, ticks((i) => i % 2 === 0)]),
                                 bytes(c.replacedAlternate));
                // Nothing of it stays in the answer once the page lets go of it.
                names.tessaro_forget();
                assert.equal(names.tessaro_result_size(), 0);
            });
        }
    });

    it("keeps a student text of 4 MB whole", () => {
        const line = Buffer.from("Zeile mit Umlauten äöü und Emoji \u{1F600}\n");
        const student = Buffer.concat(Array(Math.ceil(4e6 / line.length)).fill(line));
        handOver("Memo1", student);
        const prompt = call("tessaro_compose", []);
        const expected = Buffer.from(student.toString("utf8").split("\n").join("\r\n"));
        assert.deepEqual(prompt.subarray(prompt.length - expected.length), expected);
    });
});
