// Copies of the page with a script of the test's ahead of its own. In one, the core answers
// through stand-in exports: every pointer it hands out lies at or above 2 GiB (as after one
// huge paste), and a test can make the next call of the core fail with an error of its
// choosing. The stand-ins keep a mirror of the real module's memory at 2 GiB and copy it
// across around each call, so the real core does the work. In another, the name finder's
// module arrives only when the test lets it, or fails to; in a third, the browser has no
// DecompressionStream.
"use strict";

const crypto = require("node:crypto");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

// Runs in the page before its own script. window.tessaroFailNext = "RangeError", "TypeError",
// "RuntimeError" or "Error" makes the next compose or paste conversion throw that error.
function standIns() {
    const RealInstance = WebAssembly.Instance;
    const realInstantiate = WebAssembly.instantiate;
    const high = 2 ** 31;
    const page = 65536;
    const standIn = (real) => {
        const memory = new WebAssembly.Memory({ initial: high / page + 64 });
        const toHigh = () => {
            const size = real.memory.buffer.byteLength;
            if (memory.buffer.byteLength < high + size)
                memory.grow(Math.ceil((high + size - memory.buffer.byteLength) / page));
            new Uint8Array(memory.buffer, high, size).set(new Uint8Array(real.memory.buffer));
        };
        const toLow = () => {
            const size = real.memory.buffer.byteLength;
            new Uint8Array(real.memory.buffer).set(new Uint8Array(memory.buffer, high, size));
        };
        toHigh();
        // Pointers as WebAssembly gives them to JavaScript: signed 32-bit numbers.
        const up = (pointer) => (pointer === 0 ? 0 : (pointer + high) | 0);
        const down = (pointer) => (pointer >>> 0) - high;
        const failing = () => {
            const kind = window.tessaroFailNext;
            if (!kind)
                return;
            window.tessaroFailNext = undefined;
            throw kind === "RuntimeError" ? new WebAssembly.RuntimeError("unreachable")
                                          : new globalThis[kind]("stand-in failure");
        };
        // A call whose arguments at the given places are pointers, and whose answer is one.
        const call = (name, pointerArgs, answersPointer) => (...args) => {
            toLow();
            const answer = real[name](...args.map((a, i) => (pointerArgs.includes(i) ? down(a) : a)));
            toHigh();
            return answersPointer ? up(answer) : answer;
        };
        const compose = call("tessaro_compose", [], true);
        const asOneLine = call("tessaro_as_one_line", [0], true);
        const exports = {
            memory,
            __wasm_call_ctors: call("__wasm_call_ctors", [], false),
            tessaro_alloc: call("tessaro_alloc", [], true),
            tessaro_free: call("tessaro_free", [0], false),
            tessaro_result_size: call("tessaro_result_size", [], false),
            tessaro_text: call("tessaro_text", [], true),
            tessaro_clear_phrases: call("tessaro_clear_phrases", [], false),
            tessaro_with_crlf_breaks: call("tessaro_with_crlf_breaks", [0], true),
            tessaro_control_begin: call("tessaro_control_begin", [0], false),
            tessaro_control_append: call("tessaro_control_append", [0], false),
            tessaro_control_checked: call("tessaro_control_checked", [0], false),
            tessaro_compose: (...args) => { failing(); return compose(...args); },
            tessaro_as_one_line: (...args) => { failing(); return asOneLine(...args); },
        };
        return { exports: Object.freeze(exports) };
    };
    // Only the prompt core's instance stands in; the name finder's is the real one.
    const isCore = (module) => WebAssembly.Module.exports(module).some((e) => e.name === "tessaro_control_begin");
    WebAssembly.Instance = function Instance(module, imports) {
        const real = new RealInstance(module, imports);
        return isCore(module) ? standIn(real.exports) : real;
    };
    WebAssembly.instantiate = async (source, imports) => {
        if (source instanceof WebAssembly.Module) {
            const real = await realInstantiate(source, imports);
            return isCore(source) ? standIn(real.exports) : real;
        }
        const { module, instance } = await realInstantiate(source, imports);
        return { module, instance: isCore(module) ? standIn(instance.exports) : instance };
    };
}

// Runs in the page before its own script: the name finder's module is compiled, but handed to
// the page only after window.tessaroNamesArrive(); with window.tessaroNamesFail set then, its
// compiling fails instead (as it would for want of memory). The prompt core is not held.
function heldNames() {
    const realCompile = WebAssembly.compile;
    let arrive;
    const arrived = new Promise((resolve) => { arrive = resolve; });
    window.tessaroNamesArrive = arrive;
    WebAssembly.compile = async (bytes) => {
        const module = await realCompile(bytes);
        if (!WebAssembly.Module.exports(module).some((e) => e.name === "tessaro_find_names"))
            return module;
        await arrived;
        if (window.tessaroNamesFail)
            throw new WebAssembly.CompileError("stand-in failure");
        return module;
    };
}

const digest = (text) => crypto.createHash("sha256").update(text, "utf8").digest("base64");

// Runs in the page before its own script: the browser as one without DecompressionStream.
function noDecompression() {
    delete window.DecompressionStream;
}

// Writes the page with prelude ahead of its script (and the script's new digest in its
// policy) into a temporary folder; returns the copy's path.
function pageWith(pagePath, prelude) {
    const html = fs.readFileSync(pagePath, "utf8");
    const open = html.lastIndexOf("<script>") + "<script>".length;
    const close = html.indexOf("</script>", open);
    const script = html.slice(open, close);
    const changed = `(${prelude.toString()})();\n` + script;
    const result = (html.slice(0, open) + changed + html.slice(close))
        .replace(`'sha256-${digest(script)}'`, () => `'sha256-${digest(changed)}'`);
    if (!result.includes(`'sha256-${digest(changed)}'`))
        throw new Error("the page's policy does not name its script");
    const copy = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "tessaro-standins-")), "tessaro.html");
    fs.writeFileSync(copy, result);
    return copy;
}

const pageWithStandIns = (pagePath) => pageWith(pagePath, standIns);
const pageWithHeldNames = (pagePath) => pageWith(pagePath, heldNames);
const pageWithoutDecompression = (pagePath) => pageWith(pagePath, noDecompression);

module.exports = { pageWithStandIns, pageWithHeldNames, pageWithoutDecompression };
