// The window of Tessaro's page: its controls, the handlers, the message box, the dialog of
// "Namen ersetzen …" and the clipboard. The prompt, the German texts, the rules for pasted
// text and the name finder come from the core, compiled to WebAssembly and put into this page
// when it is built: the window's part here, the name finder as a second module in a data block
// after this script, loaded once the window is there.
"use strict";

(() => {
    const kCoreBase64 = "@WASM@";

    // A module's bytes from its base64: decoded by the browser itself where it can, else
    // through atob.
    function fromBase64(text) {
        if (typeof Uint8Array.fromBase64 === "function")
            return Uint8Array.fromBase64(text);
        const binary = atob(text);
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i)
            bytes[i] = binary.charCodeAt(i);
        return bytes;
    }

    // Raw deflate data (RFC 1951) inflated to size bytes, for a browser without
    // DecompressionStream (Safari before 16.4): the canonical Huffman decoding of zlib's puff.
    function inflateRaw(input, size) {
        const output = new Uint8Array(size);
        let at = 0;
        let held = 0;
        let heldBits = 0;
        let written = 0;
        const bits = (count) => {
            while (heldBits < count) {
                if (at >= input.length)
                    throw new Error("deflate data ends early");
                held |= input[at++] << heldBits;
                heldBits += 8;
            }
            const value = held & ((1 << count) - 1);
            held >>>= count;
            heldBits -= count;
            return value;
        };
        // A code from the code lengths of its symbols: how many codes each length has, and
        // the symbols in code order.
        const code = (lengths) => {
            const counts = new Uint16Array(16);
            for (const length of lengths)
                ++counts[length];
            counts[0] = 0;
            const offsets = new Uint16Array(16);
            for (let length = 1; length < 16; ++length)
                offsets[length] = offsets[length - 1] + counts[length - 1];
            const symbols = new Uint16Array(lengths.length);
            lengths.forEach((length, symbol) => {
                if (length)
                    symbols[offsets[length]++] = symbol;
            });
            return { counts, symbols };
        };
        const decode = ({ counts, symbols }) => {
            let value = 0;
            let first = 0;
            let index = 0;
            for (let length = 1; length < 16; ++length) {
                value |= bits(1);
                const count = counts[length];
                if (value - first < count)
                    return symbols[index + value - first];
                index += count;
                first = (first + count) << 1;
                value <<= 1;
            }
            throw new Error("deflate code not in its table");
        };
        const kLengthBase = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115,
                             131, 163, 195, 227, 258];
        const kLengthExtra = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
        const kDistanceBase = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537,
                               2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
        const kDistanceExtra = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12,
                                13, 13];
        const kOrder = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
        let last = 0;
        while (!last) {
            last = bits(1);
            const type = bits(2);
            if (type === 0) {
                // Stored: from the next whole byte, its length, the length's complement, the bytes.
                held = heldBits = 0;
                const length = input[at] | (input[at + 1] << 8);
                at += 4;
                if (at + length > input.length || written + length > size)
                    throw new Error("stored deflate block too long");
                output.set(input.subarray(at, at + length), written);
                at += length;
                written += length;
                continue;
            }
            let literals;
            let distances;
            if (type === 1) {
                literals = code(Array.from({ length: 288 }, (_, i) => (i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8)));
                distances = code(new Array(30).fill(5));
            } else if (type === 2) {
                const literalCount = bits(5) + 257;
                const distanceCount = bits(5) + 1;
                const lengthCount = bits(4) + 4;
                const lengthLengths = new Array(19).fill(0);
                for (let i = 0; i < lengthCount; ++i)
                    lengthLengths[kOrder[i]] = bits(3);
                const lengthCode = code(lengthLengths);
                const lengths = [];
                while (lengths.length < literalCount + distanceCount) {
                    const symbol = decode(lengthCode);
                    if (symbol < 16) {
                        lengths.push(symbol);
                        continue;
                    }
                    if (symbol === 16 && lengths.length === 0)
                        throw new Error("deflate length repeated before the first");
                    const value = symbol === 16 ? lengths[lengths.length - 1] : 0;
                    let repeat = symbol === 16 ? 3 + bits(2) : symbol === 17 ? 3 + bits(3) : 11 + bits(7);
                    while (repeat--)
                        lengths.push(value);
                }
                literals = code(lengths.slice(0, literalCount));
                distances = code(lengths.slice(literalCount, literalCount + distanceCount));
            } else {
                throw new Error("deflate block of an unknown type");
            }
            for (let symbol = decode(literals); symbol !== 256; symbol = decode(literals)) {
                if (symbol < 256) {
                    if (written >= size)
                        throw new Error("deflate data longer than told");
                    output[written++] = symbol;
                    continue;
                }
                symbol -= 257;
                if (symbol >= kLengthBase.length)
                    throw new Error("deflate length out of range");
                const length = kLengthBase[symbol] + bits(kLengthExtra[symbol]);
                const distanceSymbol = decode(distances);
                if (distanceSymbol >= kDistanceBase.length)
                    throw new Error("deflate distance out of range");
                const distance = kDistanceBase[distanceSymbol] + bits(kDistanceExtra[distanceSymbol]);
                if (distance > written || written + length > size)
                    throw new Error("deflate copy out of range");
                for (let i = 0; i < length; ++i, ++written)
                    output[written] = output[written - distance];
            }
        }
        if (written !== size)
            throw new Error("deflate data shorter than told");
        return output;
    }

    // The bytes of deflated data, size of them: inflated by the browser in the background
    // where it can, else by inflateRaw.
    async function inflate(bytes, size) {
        let stream;
        try {
            stream = new DecompressionStream("deflate-raw");
        } catch {
            return inflateRaw(bytes, size);
        }
        const output = new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer());
        if (output.length !== size)
            throw new Error("deflate data of another size than told");
        return output;
    }

    // Each step of loading a module as a measure of its own ("core decode", "names compile",
    // ...), for the benchmark; returns what the step returns (a promise for a step in the
    // background, measured until it is done).
    function step(name, work) {
        const start = performance.now();
        const result = work();
        if (result instanceof Promise)
            return result.then((value) => { performance.measure(name, { start }); return value; });
        performance.measure(name, { start });
        return result;
    }

    // The numbers of the core's texts (bridge.h), the controls that feed the prompt, the media
    // query of the one column, which handler each button calls, and what the page says on its
    // own when the core cannot start: written from the core when the page is built.
    const { Text, PromptControls, OneColumn, Clicks, Message } = @FORM@;

    // The size of a text in UTF-8, as TextEncoder writes it (a lone surrogate becomes U+FFFD),
    // without writing it anywhere.
    function utf8Size(text) {
        const length = text.length;
        let size = length;
        for (let i = 0; i < length; ++i) {
            const unit = text.charCodeAt(i);
            if (unit < 0x80)
                continue;
            if (unit < 0x800) {
                size += 1;
            } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length &&
                       (text.charCodeAt(i + 1) & 0xFC00) === 0xDC00) {
                size += 2;  // four bytes for the pair
                ++i;
            } else {
                size += 2;
            }
        }
        return size;
    }

    // Out of memory: the module's memory cannot grow, or the core stopped for want of it.
    const isOutOfMemory = (error) => error instanceof RangeError || error instanceof WebAssembly.RuntimeError;

    // The core, or the name finder: texts go in and come out as UTF-8 in the module's memory.
    // Its pointers are unsigned 32-bit numbers; WebAssembly hands them to JavaScript as signed
    // ones.
    class Core {
        constructor(instance) {
            this.exports = instance.exports;
            this.encoder = new TextEncoder();
            this.decoder = new TextDecoder("utf-8");
        }

        // The text in the module's memory, in exactly its UTF-8 size (the memory never shrinks
        // again); the caller frees it.
        put(text, size = utf8Size(text)) {
            const pointer = this.exports.tessaro_alloc(size) >>> 0;
            if (pointer === 0)
                throw new RangeError("out of memory");
            const target = new Uint8Array(this.exports.memory.buffer, pointer, size);
            const { read, written } = this.encoder.encodeInto(text, target);
            if (read !== text.length || written !== size) {
                this.exports.tessaro_free(pointer);
                throw new Error("UTF-8 size of the text miscounted");
            }
            return pointer;
        }

        // Runs call with a pointer and a size for each text, in the module's memory; returns
        // what call returns.
        withTexts(texts, call) {
            const pointers = [];
            try {
                const args = [];
                for (const text of texts) {
                    const size = utf8Size(text);
                    pointers.push(this.put(text, size));
                    args.push(pointers[pointers.length - 1], size);
                }
                return call(...args);
            } finally {
                for (const pointer of pointers)
                    this.exports.tessaro_free(pointer);
            }
        }

        // Hands a control's text to the core in pieces of at most a megabyte: the core holds
        // it once (a text box's with its breaks made CR LF), and never a second time as it came.
        handOver(name, text) {
            const kPiece = 1 << 20;
            const pieces = [];
            let room = 0;
            for (let i = text.indexOf("\n"); i >= 0; i = text.indexOf("\n", i + 1))
                ++room;  // each LF gains a CR
            for (let start = 0; start < text.length;) {
                let end = Math.min(start + kPiece, text.length);
                // A surrogate pair and CR LF stay in one piece.
                const last = text.charCodeAt(end - 1);
                if (end < text.length && ((last & 0xFC00) === 0xD800 || last === 0x0D))
                    --end;
                const piece = text.slice(start, end);
                const size = utf8Size(piece);
                pieces.push([piece, size]);
                room += size;
                start = end;
            }
            this.withTexts([name], (...args) => this.exports.tessaro_control_begin(...args, room));
            for (const [piece, size] of pieces) {
                const pointer = this.put(piece, size);
                try {
                    this.exports.tessaro_control_append(pointer, size);
                } finally {
                    this.exports.tessaro_free(pointer);
                }
            }
        }

        answer(pointer) {
            const size = this.exports.tessaro_result_size() >>> 0;
            return this.decoder.decode(new Uint8Array(this.exports.memory.buffer, pointer >>> 0, size));
        }

        text(id) {
            return this.answer(this.exports.tessaro_text(id));
        }

        list(first) {
            const items = [];
            for (let text = this.text(first); text !== ""; text = this.text(first + items.length))
                items.push(text);
            return items;
        }

        asOneLine(text) {
            return this.answer(this.withTexts([text], this.exports.tessaro_as_one_line));
        }

        // What the rules find in the student text (as the text box holds it): for each
        // finding its line for the dialog and whether it starts ticked.
        findNames(student, topic, task) {
            const answer = this.answer(this.withTexts([student, topic, task], this.exports.tessaro_find_names));
            return answer.split("\0").slice(0, -1).map((line) => ({ ticked: line[0] === "1", line: line.slice(1) }));
        }

        // The student text with the ticked findings replaced, its line breaks CR LF.
        replaceNames(student, topic, task, ticks) {
            return this.answer(this.withTexts([student, topic, task, ticks.map((t) => (t ? "1" : "0")).join("")],
                                              this.exports.tessaro_replace_names));
        }

        // Lets go of what the core last handed back.
        forget() {
            this.exports.tessaro_forget();
        }

        // The prompt from the controls' values, each [name, its text or whether it is ticked].
        compose(values) {
            for (const [name, value] of values) {
                if (typeof value === "boolean")
                    this.withTexts([name], (...args) => this.exports.tessaro_control_checked(...args, value ? 1 : 0));
                else
                    this.handOver(name, value);
            }
            return this.answer(this.exports.tessaro_compose());
        }
    }

    const control = (id) => document.getElementById(id);
    const ComboBox1 = control("ComboBox1");
    const ComboBox2 = control("ComboBox2");
    const Edit1 = control("Edit1");
    const Edit2 = control("Edit2");
    const Memo1 = control("Memo1");
    const Memo2 = control("Memo2");
    const MessageBox = control("MessageBox");
    const NamesDialog = control("NamesDialog");
    const NamesList = control("NamesList");

    // The one column of tablets and phones asks in the order a teacher fills the form in; each
    // control comes with its caption. The page's own order, the window's tab order, stays for
    // the window's layout. Reordering the page itself keeps the focus order the order seen.
    const kFillingOrder = ["ComboBox2", "ComboBox1", "Edit1", "Edit2", "CheckGroup1", "CheckGroup2",
                           "Memo1", "NamenButton", "PromptButton", "HilfeButton", "InfoButton", "RadioGroup1",
                           "Memo2"];
    const Form1 = control("Form1");
    const windowOrder = [...Form1.children];
    const fillingOrder = (() => {
        const parts = kFillingOrder.flatMap((id) => [document.querySelector(`#Form1 > label[for="${id}"]`),
                                                     control(id).closest("#Form1 > *")]);
        const listed = parts.filter(Boolean);
        // Whatever the list leaves out keeps its place ahead (the title) or behind.
        const first = windowOrder.findIndex((part) => listed.includes(part));
        const rest = windowOrder.filter((part) => !listed.includes(part));
        return [...rest.filter((part) => windowOrder.indexOf(part) < first), ...listed,
                ...rest.filter((part) => windowOrder.indexOf(part) > first)];
    })();
    const oneColumn = matchMedia(OneColumn);

    function arrange() {
        const order = oneColumn.matches ? fillingOrder : windowOrder;
        if (order.every((part, i) => Form1.children[i] === part))
            return;
        // Moving a control takes the focus from it: it returns with the cursor where it was.
        const focused = document.activeElement;
        const cursor = focused && typeof focused.selectionStart === "number"
            ? [focused.selectionStart, focused.selectionEnd, focused.selectionDirection, focused.scrollTop] : null;
        Form1.append(...order);
        if (focused && focused !== document.activeElement && Form1.contains(focused)) {
            focused.focus({ preventScroll: true });
            if (cursor) {
                focused.setSelectionRange(cursor[0], cursor[1], cursor[2]);
                focused.scrollTop = cursor[3];
            }
        }
    }
    arrange();
    oneColumn.addEventListener("change", arrange);

    let core = null;

    // An editable list: any text can be typed; its button, Alt+Down or F4 show every item,
    // whatever the field holds, and picking one replaces the text.
    class EditableList {
        constructor(field, items) {
            this.field = field;
            this.button = field.nextElementSibling;
            this.list = control(field.getAttribute("aria-controls"));
            this.list.replaceChildren();
            this.options = items.map((text, index) => {
                const option = document.createElement("li");
                option.id = `${field.id}Item${index}`;
                option.setAttribute("role", "option");
                option.setAttribute("aria-selected", "false");
                option.textContent = text;
                this.list.append(option);
                return option;
            });
            this.active = -1;
            this.close();

            field.addEventListener("keydown", (event) => this.onKey(event));
            // What is typed stays: typing takes the highlight off the list, so that Enter keeps
            // the text; only an item highlighted by the arrow keys or the pointer is picked.
            field.addEventListener("input", () => this.highlight(-1));
            field.addEventListener("blur", () => this.close());
            // Button and items keep the focus in the field.
            for (const part of [this.button, this.list])
                part.addEventListener("mousedown", (event) => event.preventDefault());
            this.button.addEventListener("click", () => {
                if (this.isOpen())
                    this.close();
                else
                    this.open();
                field.focus();
            });
            this.list.addEventListener("pointermove", (event) => {
                const option = event.target.closest("[role=option]");
                if (option && option !== this.options[this.active])
                    this.highlight(this.options.indexOf(option));
            });
            this.list.addEventListener("click", (event) => {
                const option = event.target.closest("[role=option]");
                if (option)
                    this.pick(this.options.indexOf(option));
            });
        }

        isOpen() {
            return !this.list.hidden;
        }

        open() {
            this.list.hidden = false;
            for (const part of [this.field, this.button])
                part.setAttribute("aria-expanded", "true");
            this.highlight(this.options.findIndex((option) => option.textContent === this.field.value));
        }

        close() {
            this.list.hidden = true;
            for (const part of [this.field, this.button])
                part.setAttribute("aria-expanded", "false");
            this.highlight(-1);
        }

        highlight(index) {
            this.active = index;
            this.options.forEach((option, i) => {
                option.classList.toggle("active", i === index);
                option.setAttribute("aria-selected", i === index ? "true" : "false");
            });
            if (index < 0) {
                this.field.removeAttribute("aria-activedescendant");
            } else {
                this.field.setAttribute("aria-activedescendant", this.options[index].id);
                this.options[index].scrollIntoView({ block: "nearest" });
            }
        }

        pick(index) {
            this.field.value = this.options[index].textContent;
            this.close();
        }

        onKey(event) {
            const count = this.options.length;
            if (event.key === "ArrowDown" || event.key === "ArrowUp") {
                event.preventDefault();
                const down = event.key === "ArrowDown";
                if (event.altKey) {
                    if (down)
                        this.open();
                    else
                        this.close();
                } else if (!this.isOpen()) {
                    this.open();
                    if (this.active < 0)
                        this.highlight(down ? 0 : count - 1);
                } else if (this.active < 0) {
                    this.highlight(down ? 0 : count - 1);
                } else {
                    this.highlight((this.active + (down ? 1 : count - 1)) % count);
                }
            } else if (event.key === "F4") {
                event.preventDefault();
                if (this.isOpen())
                    this.close();
                else
                    this.open();
            } else if (event.key === "Enter" && this.isOpen()) {
                event.preventDefault();
                if (this.active >= 0)
                    this.pick(this.active);
                else
                    this.close();
            } else if (event.key === "Escape" && this.isOpen()) {
                event.preventDefault();
                this.close();
            } else if (event.key === "Tab") {
                this.close();
            }
        }
    }

    // A text for a one-line field, put where the cursor is, as typing would (so undo works).
    function insertText(field, text) {
        field.focus();
        let inserted = false;
        try {
            inserted = document.execCommand("insertText", false, text);
        } catch {
            inserted = false;
        }
        if (!inserted)
            field.setRangeText(text, field.selectionStart, field.selectionEnd, "end");
    }

    const pastedText = (event) => {
        const data = event.clipboardData || event.dataTransfer;
        return data ? data.getData("text/plain") : "";
    };

    // Text pasted or dropped into a one-line field arrives with its line breaks as spaces;
    // left to itself, the browser would drop them and glue the lines together. With no
    // text on the clipboard, the field stays as it is.
    function takeAsOneLine(event) {
        if (!core)
            return;
        event.preventDefault();
        const text = pastedText(event);
        if (text === "")
            return;
        let line;
        try {
            line = core.asOneLine(text);
        } catch {
            // The browser's own paste is cancelled already: say that nothing arrived.
            showMessage(core.text(Text.BrowserPasteFailed));
            return;
        }
        insertText(event.target, line);
    }

    // The page reads no file: a file dropped anywhere is refused, rather than opened by the
    // browser in place of the page and its entries. Dropped text goes where text may go.
    function refuseFiles(event) {
        if (event.dataTransfer && Array.from(event.dataTransfer.types).includes("Files")) {
            event.preventDefault();
            event.dataTransfer.dropEffect = "none";
        }
    }

    // With no text on the clipboard, a paste leaves the student text alone.
    function keepOnEmptyPaste(event) {
        if (pastedText(event) === "")
            event.preventDefault();
    }

    // The message box: the text and one OK button; resolves once it is closed.
    function showMessage(text) {
        control("MessageText").textContent = text;
        MessageBox.showModal();
        return new Promise((resolve) => MessageBox.addEventListener("close", resolve, { once: true }));
    }

    // Puts text on the clipboard; true only when the browser reports it done. Where the
    // clipboard API is missing (a page from a server without https) or refused, the copy
    // command of the click.
    async function copyToClipboard(text) {
        if (navigator.clipboard && typeof navigator.clipboard.writeText === "function") {
            try {
                await navigator.clipboard.writeText(text);
                return true;
            } catch {
                // refused: the copy command may still be allowed
            }
        }
        return copyCommand(text);
    }

    // The copy command: it counts only if the browser ran it and took our text.
    function copyCommand(text) {
        let taken = false;
        const put = (event) => {
            event.clipboardData.setData("text/plain", text);
            taken = event.clipboardData.getData("text/plain") === text;
            event.preventDefault();
        };
        document.addEventListener("copy", put, true);
        try {
            return document.execCommand("copy") && taken;
        } catch {
            return false;
        } finally {
            document.removeEventListener("copy", put, true);
        }
    }

    // The dialog of "Namen ersetzen …": one check box for each finding; resolves with the
    // ticks after "Ersetzen", with null after "Abbrechen" or Escape. The lines leave the page
    // with the dialog. "Ersetzen" answers at once, with its click, not with the dialog's close
    // event a moment later: the text is replaced before anything else can happen.
    let replaceChosen = null;

    function askWhichToReplace(findings) {
        const boxes = findings.map(({ ticked, line }) => {
            const choice = document.createElement("label");
            choice.className = "choice";
            const box = document.createElement("input");
            box.type = "checkbox";
            box.checked = ticked;
            const caption = document.createElement("span");
            caption.textContent = line;
            choice.append(box, caption);
            NamesList.append(choice);
            return box;
        });
        NamesDialog.showModal();
        NamesList.scrollTop = 0;
        boxes[0].focus();
        return new Promise((resolve) => {
            const finish = (ticks) => {
                NamesDialog.removeEventListener("close", cancelled);
                replaceChosen = null;
                NamesList.replaceChildren();
                resolve(ticks);
            };
            const cancelled = () => finish(null);
            NamesDialog.addEventListener("close", cancelled);
            replaceChosen = () => finish(boxes.map((box) => box.checked));
        });
    }

    function NamesReplaceClick() {
        const chosen = replaceChosen;
        NamesDialog.close();
        if (chosen)
            chosen();
    }

    // The text box's whole text replaced as one edit, so that Strg + Z brings the text before
    // back. Where the browser cannot insert text so, the text is set all the same, without
    // undo. The view stays where it was.
    function replaceWholeText(field, text) {
        const scrolled = field.scrollTop;
        field.focus();
        field.select();
        let inserted = false;
        try {
            inserted = document.execCommand("insertText", false, text);
        } catch {
            inserted = false;
        }
        if (!inserted || field.value !== text)
            field.value = text;
        field.setSelectionRange(0, 0);
        field.scrollTop = scrolled;
    }

    // The controls as the page was built with them from the core's control table (a browser
    // may bring back what was typed or ticked before a reload), and the lists' items.
    function createControls() {
        for (const field of control("Form1").querySelectorAll("input, textarea")) {
            field.value = field.defaultValue;
            field.checked = field.defaultChecked;
        }
        new EditableList(ComboBox1, core.list(Text.FirstGrade));
        new EditableList(ComboBox2, core.list(Text.FirstSubject));
    }

    function FormCreate() {
        Memo1.value = "";
        Memo2.value = "";
        core.exports.tessaro_clear_phrases();
    }

    let working = false;

    async function PromptButtonClick() {
        if (!core || working)
            return;
        working = true;
        try {
            let prompt;
            const composing = performance.now();
            try {
                // Each control the core's table lets feed the prompt: its text, or its tick.
                prompt = core.compose(PromptControls.map((name) => {
                    const field = control(name);
                    return [name, field.type === "checkbox" ? field.checked : field.value];
                }));
            } catch (error) {
                await showMessage(core.text(isOutOfMemory(error) ? Text.BrowserOutOfMemory
                                                                 : Text.BrowserPromptFailed));
                return;
            }
            // How long the prompt took, from the controls' texts to the text for the clipboard.
            // Its detail: the core's memory afterwards, for the benchmark's figure.
            performance.measure("PromptButtonClick compose", {
                start: composing, detail: { memory: core.exports.memory.buffer.byteLength },
            });
            if (!(await copyToClipboard(prompt))) {
                await showMessage(core.text(Text.BrowserCopyFailed));
                return;
            }
            await showMessage(core.text(Text.Confirmation));
            Memo1.value = "";
        } finally {
            working = false;
        }
    }

    function HilfeButtonClick() {
        if (core && !working)
            showMessage(core.text(Text.Help));
    }

    function InfoButtonClick() {
        if (core && !working)
            showMessage(core.text(Text.Info));
    }

    // The name finder, a module of its own: decoded and compiled when the browser is idle once
    // the window is there, or at the first press of "Namen ersetzen …" if that comes first.
    // A load that failed is tried again at the next press.
    let names = null;
    let namesLoading = null;

    function loadNames() {
        if (!namesLoading) {
            namesLoading = (async () => {
                // The finder's bytes follow this script: a press while the browser still reads
                // the page waits for them.
                if (document.readyState === "loading")
                    await new Promise((resolve) => document.addEventListener("DOMContentLoaded", resolve, { once: true }));
                const block = control("NamesCore");
                const deflated = step("names decode", () => fromBase64(block.textContent));
                const bytes = await step("names inflate", () => inflate(deflated, Number(block.dataset.size)));
                const module = await step("names compile", () => WebAssembly.compile(bytes));
                const instance = await step("names instantiate", () => WebAssembly.instantiate(module, {}));
                instance.exports.__wasm_call_ctors();
                names = new Core(instance);
                return names;
            })();
            namesLoading.catch(() => { namesLoading = null; });
        }
        return namesLoading;
    }

    function loadNamesWhenIdle() {
        const load = () => loadNames().catch(() => {});
        if (typeof requestIdleCallback === "function")
            requestIdleCallback(load, { timeout: 2000 });
        else
            setTimeout(load, 200);
    }

    // The name finder, once it is there. Until then the button shows that it is busy, and a
    // second press is ignored as in any other work; null if it could not be loaded.
    async function nameFinder(button) {
        if (names)
            return names;
        button.setAttribute("aria-busy", "true");
        button.setAttribute("aria-disabled", "true");
        try {
            return await loadNames();
        } catch {
            return null;
        } finally {
            button.removeAttribute("aria-busy");
            button.removeAttribute("aria-disabled");
        }
    }

    async function NamenButtonClick(event) {
        if (!core || working)
            return;
        working = true;
        try {
            const finder = await nameFinder(event.currentTarget);
            if (!finder) {
                await showMessage(core.text(Text.BrowserNamesFailed));
                return;
            }
            // The student text as the prompt would take it; the rules run in the finder.
            const [student, topic, task] = [Memo1.value, Edit1.value, Edit2.value];
            let replaced;
            try {
                const findings = finder.findNames(student, topic, task);
                finder.forget();
                if (findings.length === 0) {
                    await showMessage(core.text(Text.ReplaceNamesNothingFound));
                    return;
                }
                const ticks = await askWhichToReplace(findings);
                if (!ticks)
                    return;
                replaced = finder.replaceNames(student, topic, task, ticks).replaceAll("\r\n", "\n");
                finder.forget();
            } catch {
                await showMessage(core.text(Text.BrowserNamesFailed));
                return;
            }
            if (replaced !== student)
                replaceWholeText(Memo1, replaced);
        } finally {
            working = false;
        }
    }

    const handlers = { PromptButtonClick, HilfeButtonClick, InfoButtonClick, NamenButtonClick };
    for (const [button, handler] of Object.entries(Clicks))
        control(button).addEventListener("click", handlers[handler]);
    control("MessageOK").addEventListener("click", () => MessageBox.close());
    // The dialog's buttons by the role its description gives them.
    NamesDialog.querySelector("[data-role=default]").addEventListener("click", NamesReplaceClick);
    NamesDialog.querySelector("[data-role=cancel]").addEventListener("click", () => NamesDialog.close());
    // Pasted text by the rule of each kind of control, which the page marks on the field.
    for (const field of document.querySelectorAll("[data-paste=one-line]")) {
        field.addEventListener("paste", takeAsOneLine);
        field.addEventListener("drop", takeAsOneLine);
    }
    for (const field of document.querySelectorAll("[data-paste=lines]"))
        field.addEventListener("paste", keepOnEmptyPaste);
    for (const type of ["dragover", "drop"])
        window.addEventListener(type, refuseFiles, true);
    // A held key presses a button once: its repeats are ignored.
    document.addEventListener("keydown", (event) => {
        if (event.repeat && event.target instanceof HTMLButtonElement &&
            (event.key === "Enter" || event.key === " "))
            event.preventDefault();
    }, true);

    async function start() {
        try {
            // The window's module is small: compiled at once, the window is filled as the page
            // is read. Compiled in the background, it would come back only once the browser has
            // read the rest of the page, the name finder's bytes too. Where a browser allows only
            // compiling in the background, it waits for that.
            const bytes = step("core decode", () => fromBase64(kCoreBase64));
            let instance;
            try {
                const module = step("core compile", () => new WebAssembly.Module(bytes));
                instance = step("core instantiate", () => new WebAssembly.Instance(module, {}));
            } catch (error) {
                if (!(error instanceof RangeError))
                    throw error;
                instance = (await step("core compile", () => WebAssembly.instantiate(bytes, {}))).instance;
            }
            instance.exports.__wasm_call_ctors();
            core = new Core(instance);
        } catch {
            const message = control("StartError");
            message.textContent = Message.NoWebAssembly;
            message.hidden = false;
            control("Form1").inert = true;
            return;
        }
        createControls();
        FormCreate();
        performance.mark("FormCreate");
        loadNamesWhenIdle();
    }

    start();
})();
