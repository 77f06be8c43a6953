// The browsers that page.test.js drives, each behind the same few operations: Chromium and
// Firefox ESR through puppeteer-core (headless), WebKitGTK through WebDriver (WebKitWebDriver
// with its MiniBrowser on the X server in DISPLAY, the X clipboard read and filled with xclip).
// A page offers: run a function in it, wait for one to hold, click, focus, point, type, press
// keys (the ones before the last held down), read and fill the clipboard, resize, close.
// What a browser cannot do here, its driver names in `lacks`, with the reason.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync, spawn } = require("node:child_process");
const fs = require("node:fs");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");

const kViewport = { width: 1280, height: 800 };
const pageReady = () => performance.getEntriesByName("FormCreate").length === 1;

// The settings a page may be opened with, where its browser has them: the clipboard API's
// permission refused; pages forbidden to copy (as a school's policy may); the system's
// high-contrast colours.
const Setting = { clipboardApiRefused: "clipboardApiRefused", copyingForbidden: "copyingForbidden",
                  forcedColours: "forcedColours" };

// ---- Chromium and Firefox ESR through puppeteer-core ----

class PuppeteerPage {
    constructor(page, requests, close) {
        this.page = page;
        this.closing = close;
        page.on("request", (request) => requests.push(request.url()));
        page.on("pageerror", (error) => assert.fail(`Fehler in der Seite: ${error.message}`));
    }

    run(fn, ...args) { return this.page.evaluate(fn, ...args); }
    waitFor(fn, ...args) { return this.page.waitForFunction(fn, {}, ...args); }

    // The middle of the i-th element that selector finds, in view: after the next frame, in
    // which the browser may still scroll to the caret of a field just typed in, and scrolled
    // there where it is not. In one call (puppeteer's own click asks the browser several times).
    centre(selector, i = 0) {
        return this.page.evaluate(async (s, n) => {
            const e = document.querySelectorAll(s)[n];
            const middle = () => {
                const box = e.getClientRects()[0];
                return [box.left + box.width / 2, box.top + box.height / 2];
            };
            const inView = ([x, y]) => x >= 0 && y >= 0 && x < innerWidth && y < innerHeight;
            for (let tries = 0; tries < 10; ++tries) {
                await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
                if (inView(middle()))
                    break;
                e.scrollIntoView({ block: "center", inline: "center", behavior: "instant" });
            }
            return middle();
        }, selector, i);
    }

    click(selector) { return this.clickNth(selector, 0); }
    async clickNth(selector, i) { await this.page.mouse.click(...await this.centre(selector, i)); }
    focus(selector) { return this.page.evaluate((s) => document.querySelector(s).focus(), selector); }
    async hover(selector) { await this.page.mouse.move(...await this.centre(selector)); }
    pointerAway() { return this.page.mouse.move(0, 0); }
    async wheelOver(selector, deltaY) {
        await this.hover(selector);
        await this.page.mouse.wheel({ deltaY });
    }
    type(text) { return this.page.keyboard.type(text); }
    keyDown(key) { return this.page.keyboard.down(key); }
    keyUp(key) { return this.page.keyboard.up(key); }

    async press(...keys) {
        for (const k of keys.slice(0, -1))
            await this.page.keyboard.down(k);
        await this.page.keyboard.press(keys[keys.length - 1]);
        for (const k of keys.slice(0, -1).reverse())
            await this.page.keyboard.up(k);
    }

    // The page's own clipboard API: the browsers are set to let pages read it.
    setClipboard(value) { return this.page.evaluate((t) => navigator.clipboard.writeText(t), value); }
    async clipboard() { return Buffer.from(await this.page.evaluate(() => navigator.clipboard.readText()), "utf8"); }
    resize(viewport) { return this.page.setViewport(viewport); }
    close() { return this.closing(); }
}

class PuppeteerDriver {
    constructor(name) {
        this.name = name;
        this.requests = [];
        this.pastesLater = false;
        this.lacks = {
            // Only Chromium opens its accessibility tree to the automation.
            accessibilityTree: name === "chromium" ? undefined : "Firefox zeigt der Automatisierung keinen Barrierefreiheitsbaum",
        };
        this.settings = new Set(name === "chromium" ? [Setting.clipboardApiRefused, Setting.forcedColours]
                                                    : [Setting.copyingForbidden, Setting.forcedColours]);
    }

    async launch({ schoolHost }) {
        this.puppeteer = require("puppeteer-core");
        this.browser = await this.start({ schoolHost });
        if (this.name === "firefox") {
            // The settings of a second Firefox: pages must not copy, and the system's
            // high-contrast colours. Started now, so that it is up when its pages come.
            this.settingsBrowser = this.start({ schoolHost, prefs: {
                "dom.allow_cut_copy": false, "dom.events.testing.asyncClipboard": false,
                "browser.display.document_color_use": 2,
            } });
        } else {
            const session = await this.browser.target().createCDPSession();
            await session.send("Browser.grantPermissions", {
                permissions: ["clipboardReadWrite", "clipboardSanitizedWrite"],
            });
        }
    }

    start({ schoolHost, prefs = {} }) {
        const profile = fs.mkdtempSync(path.join(os.tmpdir(), `tessaro-${this.name}-`));
        if (this.name === "chromium") {
            return this.puppeteer.launch({
                executablePath: "/usr/bin/chromium", headless: true, userDataDir: profile,
                args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                       "--disable-background-networking", "--disable-component-update", "--disable-sync",
                       `--host-resolver-rules=MAP ${schoolHost} 127.0.0.1`],
            });
        }
        return this.puppeteer.launch({
            browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true,
            userDataDir: profile,
            extraPrefsFirefox: {
                // Lets the test read the clipboard without the paste menu.
                "dom.events.testing.asyncClipboard": true,
                "network.dns.localDomains": schoolHost,
                ...prefs,
            },
        });
    }

    async close() {
        await (await this.settingsBrowser)?.close();
        await this.browser?.close();
    }

    // Opens url in a new page and waits until the window is up. With a setting of its browser's
    // (see Setting), page.setting says that it holds.
    async open(url, { viewport = kViewport, setting } = {}) {
        let owner = this.browser;
        let context = null;
        if (setting === Setting.clipboardApiRefused && this.settings.has(setting)) {
            context = await this.browser.createBrowserContext();
            await context.setPermission(new URL(url).origin, { permission: { name: "clipboard-write" }, state: "denied" });
            owner = context;
        } else if (setting && this.name === "firefox" && this.settings.has(setting)) {
            owner = await this.settingsBrowser;
        }
        const page = await owner.newPage();
        const result = new PuppeteerPage(page, this.requests, async () => {
            await page.close();
            await context?.close();
        });
        if (setting === Setting.forcedColours && this.name === "chromium") {
            const session = await page.createCDPSession();
            await session.send("Emulation.setEmulatedMedia", { features: [{ name: "forced-colors", value: "active" }] });
        }
        if (this.settings.has(setting))
            result.setting = setting;
        await page.setViewport(viewport);
        await page.goto(url);
        await page.waitForFunction(pageReady);
        return result;
    }

    // Cuts the page off the network, where the browser can; false where it cannot.
    async cutNetwork(page) {
        if (this.name !== "chromium")
            return false;
        await page.page.setOfflineMode(true);
        return true;
    }

    // The accessible name and role of an element, from the browser's accessibility tree.
    async accessible(page, selector) {
        const node = await page.page.accessibility.snapshot({ root: await page.page.$(selector), interestingOnly: false });
        return { name: node.name, role: node.role };
    }

    // The clipboard as a page reads it that may (the page that copied may not be allowed to).
    async clipboard(readerUrl) {
        const reader = await this.open(readerUrl);
        try {
            return await reader.clipboard();
        } finally {
            await reader.close();
        }
    }

    // The bytes that a prompt of these bytes leaves in the clipboard.
    copied(bytes) { return bytes; }
}

// ---- WebKitGTK through WebDriver ----

const kKeys = { Enter: "\uE007", Tab: "\uE004", Shift: "\uE008", Control: "\uE009", Alt: "\uE00A",
                Backspace: "\uE003", Escape: "\uE00C", ArrowLeft: "\uE012", ArrowUp: "\uE013",
                ArrowRight: "\uE014", ArrowDown: "\uE015", F4: "\uE034" };
const keyOf = (key) => kKeys[key] ?? key;
const kElement = "element-6066-11e4-a52e-4f735466cecf";
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function freePort() {
    const server = net.createServer();
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    const { port } = server.address();
    await new Promise((resolve) => server.close(resolve));
    return port;
}

const xclipOut = () => execFileSync("xclip", ["-o", "-selection", "clipboard"], { stdio: ["ignore", "pipe", "ignore"] });

// WebDriver has one window: a page is that window until the next is opened.
class WebDriverPage {
    constructor(driver) { this.driver = driver; }

    command(method, what, body) { return this.driver.command(method, `/session/${this.driver.session}${what}`, body); }

    // The function's source runs in the page with the arguments; a promise is waited for.
    run(fn, ...args) {
        return this.command("POST", "/execute/sync", { script: `return (${fn}).apply(null, arguments);`, args });
    }

    // As long as puppeteer's waitForFunction waits by default (30 s): a busy machine may take
    // more than 10 s to load a page that grows its memory to 2 GiB.
    async waitFor(fn, ...args) {
        const until = Date.now() + 30000;
        while (!(await this.run(fn, ...args))) {
            if (Date.now() > until)
                assert.fail(`nicht eingetreten: ${fn}`);
            await pause(30);
        }
    }

    async elements(selector) {
        return (await this.command("POST", "/elements", { using: "css selector", value: selector })).map((e) => e[kElement]);
    }

    async element(selector) {
        return (await this.command("POST", "/element", { using: "css selector", value: selector }))[kElement];
    }

    async click(selector) { await this.command("POST", `/element/${await this.element(selector)}/click`, {}); }
    async clickNth(selector, i) { await this.command("POST", `/element/${(await this.elements(selector))[i]}/click`, {}); }
    focus(selector) { return this.run((s) => document.querySelector(s).focus(), selector); }

    actions(...sources) { return this.command("POST", "/actions", { actions: sources }); }
    keyActions(actions) { return this.actions({ type: "key", id: "keyboard", actions }); }
    pointerActions(actions) {
        return this.actions({ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions });
    }

    async hover(selector) {
        await this.pointerActions([{ type: "pointerMove", origin: { [kElement]: await this.element(selector) }, x: 0, y: 0 }]);
    }

    pointerAway() { return this.pointerActions([{ type: "pointerMove", origin: "viewport", x: 0, y: 0 }]); }

    async wheelOver(selector, deltaY) {
        await this.actions({ type: "wheel", id: "wheel", actions: [{
            type: "scroll", origin: { [kElement]: await this.element(selector) }, x: 0, y: 0, deltaX: 0, deltaY,
        }] });
    }

    type(text) {
        return this.keyActions([...text].flatMap((c) => [{ type: "keyDown", value: c }, { type: "keyUp", value: c }]));
    }

    keyDown(key) { return this.keyActions([{ type: "keyDown", value: keyOf(key) }]); }
    keyUp(key) { return this.keyActions([{ type: "keyUp", value: keyOf(key) }]); }

    press(...keys) {
        const held = keys.map(keyOf);
        return this.keyActions([...held.map((value) => ({ type: "keyDown", value })),
                                ...held.reverse().map((value) => ({ type: "keyUp", value }))]);
    }

    // The X clipboard, through xclip.
    setClipboard(value) {
        // xclip stays behind to serve the text, so its output goes nowhere rather than to a pipe.
        const wanted = Buffer.from(value, "utf8");
        execFileSync("xclip", ["-i", "-selection", "clipboard"], { input: wanted, stdio: ["pipe", "ignore", "ignore"] });
        // It takes the clipboard over in the background: until it has, a paste would still get
        // what was there before (the last prompt).
        const wait = new Int32Array(new SharedArrayBuffer(4));
        for (let tries = 0; tries < 500; ++tries) {
            try {
                if (xclipOut().equals(wanted))
                    return;
            } catch {
                // Nobody holds the clipboard yet.
            }
            Atomics.wait(wait, 0, 0, 10);
        }
        assert.fail("xclip hat die Zwischenablage nicht übernommen");
    }

    clipboard() { return xclipOut(); }
    resize(viewport) { return this.driver.resize(viewport); }
    close() {}
}

class WebDriverDriver {
    constructor() {
        this.name = "webkit";
        this.requests = null;
        this.lacks = {
            requestLog: "WebDriver zeigt keine Anfragen der Seite",
            accessibilityTree: "WebDriver zeigt keinen Barrierefreiheitsbaum",
            zoom: "WebDriver stellt keine Bildschirmvergrößerung ein",
            forcedColours: "WebKitGTK kennt keine erzwungenen Farben",
            // Strg + Z sent through WebKitGTK's WebDriver undoes nothing, not even typed text.
            undoKey: "Strg + Z über WebDriver macht in WebKitGTK nichts rückgängig",
        };
        this.settings = new Set();
        this.viewport = null;
        // WebKitGTK fetches the X clipboard's text for a paste in the background.
        this.pastesLater = true;
    }

    // One WebDriver command; throws the driver's error.
    async command(method, what, body, timeout = 30000) {
        const response = await globalThis.fetch(this.base + what, {
            method, headers: { "Content-Type": "application/json" }, body: body && JSON.stringify(body),
            signal: AbortSignal.timeout(timeout),
        });
        const { value } = await response.json();
        if (value && value.error)
            throw new Error(`${value.error}: ${value.message}`);
        return value;
    }

    // WebKitGTK cannot map a host name to this machine: the test's server on serverPort is
    // its proxy instead, and so answers for schoolHost too.
    async launch({ serverPort }) {
        const port = await freePort();
        this.base = `http://127.0.0.1:${port}`;
        this.process = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: "ignore" });
        for (let tries = 0; ; ++tries) {
            try {
                await this.command("GET", "/status");
                break;
            } catch (error) {
                if (tries > 100)
                    throw error;
                await pause(100);
            }
        }
        // The test's server answers every request with the page, so the proxy can take all of
        // them (a list of hosts to reach without it, noProxy, makes MiniBrowser crash at its
        // start now and then, and the driver would wait for it for good).
        const created = await this.command("POST", "/session", { capabilities: { alwaysMatch: {
            "webkitgtk:browserOptions": {
                binary: "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser", args: ["--automation"],
            },
            proxy: { proxyType: "manual", httpProxy: `127.0.0.1:${serverPort}` },
        } } }, 60000);
        this.session = created.sessionId;
        this.page = new WebDriverPage(this);
    }

    async close() {
        if (this.session)
            await this.command("DELETE", `/session/${this.session}`).catch(() => {});
        this.process?.kill();
    }

    // The window's size such that the page's viewport has the given size, or is as narrow as
    // the window goes (MiniBrowser's toolbar keeps it some 450 px wide at least). The page
    // learns its new size a moment after the window has it.
    async resize({ width, height }) {
        if (this.viewport?.width === width && this.viewport?.height === height)
            return;
        const rect = `/session/${this.session}/window/rect`;
        if (!this.frame) {
            // What the window has around the page: its size less the page's, once both hold still.
            let last = null;
            for (let tries = 0; ; ++tries) {
                const [outer, inner] = [await this.command("GET", rect), await this.page.run(() => [innerWidth, innerHeight])];
                const frame = [outer.width - inner[0], outer.height - inner[1]];
                if (last && frame[0] === last[0] && frame[1] === last[1])
                    break;
                if (tries > 100)
                    assert.fail("das Fenster kommt nicht zur Ruhe");
                last = frame;
                await pause(50);
            }
            this.frame = last;
        }
        const done = await this.command("POST", rect, { width: width + this.frame[0], height: height + this.frame[1] });
        await this.page.waitFor((w, h) => innerWidth === w && innerHeight === h,
                                done.width - this.frame[0], done.height - this.frame[1]);
        this.viewport = { width, height };
    }

    async open(url, { viewport = kViewport } = {}) {
        await this.resize(viewport);
        await this.page.command("POST", "/url", { url });
        await this.page.waitFor(pageReady);
        return this.page;
    }

    cutNetwork() { return false; }
    clipboard() { return xclipOut(); }

    // WebKitGTK writes each no-break space (U+00A0) as a plain space into the clipboard,
    // whichever way a page writes the text; the fields themselves keep it.
    copied(bytes) { return Buffer.from(bytes.toString("utf8").replaceAll("\u00A0", " "), "utf8"); }
}

function driverFor(name) {
    if (name === "chromium" || name === "firefox")
        return new PuppeteerDriver(name);
    if (name === "webkit")
        return new WebDriverDriver();
    throw new Error(`TESSARO_BROWSER: chromium, firefox oder webkit, nicht ${name}`);
}

module.exports = { driverFor, Setting };

