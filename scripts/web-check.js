// The browser half of scripts/web-check: drives headless Chromium through puppeteer-core.
// node web-check.js URL OUTDIR
const puppeteer = require("puppeteer-core");

const [url, out] = process.argv.slice(2);
const lines = [];  // the game's trace and messages, from the console
let step = "starting the browser";

function fail(why) {
  throw new Error(step + ": " + why);
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(test, seconds, what) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await test()) return;
    if (Date.now() > end) fail("no " + what + " within " + seconds + " s");
    await pause(100);
  }
}

// A test for a trace line, among those from the mark on (the whole page's by default).
const traced = (pattern, mark = 0) => () => lines.slice(mark).some((line) => pattern.test(line));
const mark = () => lines.length;

async function open(page, query) {
  lines.length = 0;
  await page.goto(url + query, {waitUntil: "load"});
  await page.waitForFunction(() => window.Module && Module.firstFrameAt, {timeout: 60000});
  return page.evaluate(() => Module.firstFrameAt);
}

async function framesPerSecond(page, seconds) {
  const before = await page.evaluate(() => [Module.frames, performance.now()]);
  await pause(seconds * 1000);
  const after = await page.evaluate(() => [Module.frames, performance.now()]);
  return ((after[0] - before[0]) * 1000) / (after[1] - before[1]);
}

// A click at a point of the 1280x720 canvas, where the menus lay their buttons out at scale 1.
async function click(page, x, y) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await pause(120);
  await page.mouse.up();
}

// Clicks until the trace shows what the click does: a panel that has just been shown takes
// pointer presses only once a frame has laid it out, which may come after its "show" line.
async function clickUntil(page, x, y, pattern, what) {
  const from = mark();
  for (let tries = 0; tries < 5; ++tries) {
    await click(page, x, y);
    const end = Date.now() + 2000;
    while (Date.now() < end) {
      if (traced(pattern, from)()) return;
      await pause(100);
    }
  }
  fail("no " + what + " after five clicks");
}

async function savedPrefs(page) {
  return page.evaluate(() => {
    try {
      return new TextDecoder().decode(Module.FS.readFile("/home/web_user/.local/share/mirefang/prefs.json"));
    } catch (error) {
      return "(none: " + error + ")";
    }
  });
}

async function expectPrefs(page, pattern) {
  const prefs = await savedPrefs(page);
  if (!pattern.test(prefs)) fail("prefs without " + pattern + ": " + prefs);
}

// A gamepad of the browser's standard mapping, there before the page's own scripts run, as a
// pad plugged in before the page was opened. window.checkPad moves its stick and buttons.
function plugInPad() {
  const pad = {
    id: "web-check pad (STANDARD GAMEPAD)",
    index: 0,
    connected: true,
    mapping: "standard",
    timestamp: performance.now(),
    axes: [0, 0, 0, 0],
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
  };
  window.checkPad = {
    stick(x, y) {
      pad.axes[0] = x;
      pad.axes[1] = y;
      pad.timestamp = performance.now();
    },
    button(index, down) {
      pad.buttons[index] = {pressed: down, touched: down, value: down ? 1 : 0};
      pad.timestamp = performance.now();
    },
  };
  navigator.getGamepads = () => [pad, null, null, null];
  const connected = new Event("gamepadconnected");
  Object.defineProperty(connected, "gamepad", {value: pad});
  window.dispatchEvent(connected);
}

const padA = 0;  // the standard mapping's bottom face button

async function padPress(page, button) {
  await page.evaluate((b) => window.checkPad.button(b, true), button);
  await pause(300);
  await page.evaluate((b) => window.checkPad.button(b, false), button);
}

// The crocodile walks while something is held, and stands again once it is let go.
async function walksWhile(page, hold, release, what) {
  const from = mark();
  await hold();
  await until(traced(/ play Croc0\.Model "walk/, from), 15, "walking crocodile on " + what);
  await pause(1500);
  const stop = mark();
  await release();
  await until(traced(/ play Croc0\.Model "idle/, stop), 15, "crocodile standing after " + what);
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium-headless-shell",
    headless: "new",
    args: ["--no-sandbox", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--autoplay-policy=no-user-gesture-required"],
  });
  let code = 0;
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 720});
    await page.evaluateOnNewDocument(plugInPad);
    page.on("console", (message) => lines.push(message.text()));
    page.on("pageerror", (error) => lines.push("page error: " + error.message + "\n" + (error.stack || "")));

    step = "the menu";
    const firstFrame = await open(page, "?trace=-");
    console.log("web-check: first frame after " + (firstFrame / 1000).toFixed(2) + " s");
    await until(traced(/ scene MainMenu$/), 60, "menu");
    await until(traced(/ show Level1$/), 20, "level buttons");
    // The splash loads the menu in the background: frames go on meanwhile.
    const longest = await page.evaluate(() => Module.longestFrameMs);
    console.log("web-check: longest frame from the splash to the menu " + longest.toFixed(0) + " ms");
    console.log("web-check: menu " + (await framesPerSecond(page, 3)).toFixed(1) + " fps");
    await page.screenshot({path: out + "/menu.png"});
    if (traced(/ hide RewardPanel$/)()) fail("a new player was offered no gift");

    // The tab goes at once after the claim, before IndexedDB could have stored it: its writes
    // are held back from here on, so only the copy made during the save can keep it.
    step = "a save just before the tab closes";
    await until(() => page.evaluate(() => Module.savesSynced > 0 && !Module.savesInFlight()), 20, "stored saves");
    await page.evaluate(() => {
      Module.FS.syncfs = function (populate, done) {
        if (populate) done(new Error("read during the check"));
      };
    });
    await clickUntil(page, 640, 432, / set Reward 1$/, "claimed gift");  // "Claim 100 coins"
    await open(page, "?trace=-");
    await until(traced(/ scene MainMenu$/), 60, "menu");
    await expectPrefs(page, /"Reward"\s*:\s*1/);
    await until(traced(/ hide RewardPanel$/), 20, "gift kept claimed (the panel stayed open)");

    step = "level 1 through the menu";
    await clickUntil(page, 640, 317, / show bikePanel$/, "crocodile panel");  // "Play"
    await page.keyboard.press("Enter");  // "Select", the panel's main button
    await until(traced(/ show daymode$/), 20, "level list");
    await clickUntil(page, 340, 180, / set levelNumber 1$/, "level 1 chosen");  // the list's first
    await until(traced(/ scene GamePlay$/), 60, "level scene");
    await until(traced(/ text Instructions /), 30, "level instructions");

    step = "the gamepad";
    await padPress(page, padA);  // "Start", the panel's main button
    await until(traced(/ hide InstructionPanel$/), 20, "level start on the pad's A");
    // The first level's lessons, each closed with its "confirm" button (Enter).
    for (let i = 0; i < 8 && !traced(/ hide Tutrial$/)(); ++i) {
      await page.keyboard.press("Enter");
      await pause(700);
    }
    await until(traced(/ hide Tutrial$/), 10, "lessons closed");
    await walksWhile(page, () => page.evaluate(() => window.checkPad.stick(0, -1)),
                     () => page.evaluate(() => window.checkPad.stick(0, 0)), "the pad's stick");

    step = "walking on W";
    await walksWhile(page, async () => {
      await page.keyboard.down("KeyW");
      await pause(2500);
      await page.screenshot({path: out + "/level.png"});
    }, () => page.keyboard.up("KeyW"), "W");

    step = "the saves in IndexedDB";
    await until(() => page.evaluate(() => Module.savesSynced > 0 && !Module.savesInFlight()), 20, "stored saves");
    await page.evaluate(() => localStorage.clear());
    await open(page, "?trace=-");
    await until(traced(/ scene MainMenu$/), 60, "menu");
    await expectPrefs(page, /"Reward"\s*:\s*1/);
    await expectPrefs(page, /"levelNumber"\s*:\s*1/);
    await until(traced(/ hide RewardPanel$/), 20, "gift kept claimed (the panel stayed open)");

    step = "quitting";
    await clickUntil(page, 640, 497, / show quitPanel$/, "quit dialog");  // "Quit"
    await clickUntil(page, 486, 418, / quit$/, "quit");  // "Quit" in the dialog
    await until(() => page.evaluate(() => getComputedStyle(document.getElementById("ended")).display !== "none"),
                10, "page saying the game has ended");
    await page.screenshot({path: out + "/ended.png"});
    const said = await page.evaluate(() => document.getElementById("ended").innerText);
    if (!/Mirefang has ended/.test(said)) fail("the ended page says: " + said);
    const framesAtEnd = await page.evaluate(() => Module.frames);
    await pause(1000);
    const framesLater = await page.evaluate(() => Module.frames);
    if (framesLater !== framesAtEnd) fail("frames go on after quitting: " + framesAtEnd + " then " + framesLater);

    step = "level 3 from the address";
    await open(page, "?trace=-&level=3");
    await until(traced(/ text Instructions /), 60, "level instructions");
    await clickUntil(page, 640, 469, / hide InstructionPanel$/, "level start");  // "Start"
    await page.keyboard.down("KeyW");
    console.log("web-check: level 3 " + (await framesPerSecond(page, 5)).toFixed(1) + " fps");
    await page.keyboard.up("KeyW");

    if (lines.some((line) => line.startsWith("page error"))) fail(lines.filter((l) => l.startsWith("page error")).join("\n"));
    console.log("web-check: passed");
  } catch (error) {
    console.error("web-check: " + error.message);
    if (browser.pages) {
      const pages = await browser.pages();
      if (pages.length) await pages[pages.length - 1].screenshot({path: out + "/failure.png"}).catch(() => {});
    }
    console.error(lines.slice(-25).join("\n"));
    require("fs").writeFileSync(out + "/console.txt", lines.join("\n") + "\n");
    code = 1;
  } finally {
    await browser.close();
  }
  process.exit(code);
})();
