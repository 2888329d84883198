// The browser half of scripts/web-check: drives headless Chromium through puppeteer-core.
// node web-check.js URL OUTDIR
const puppeteer = require("puppeteer-core");

const [url, out] = process.argv.slice(2);
const lines = [];  // the game's trace and messages, from the console
let step = "starting the browser";

function fail(why) {
  throw new Error(step + ": " + why);
}

async function until(test, seconds, what) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (test()) return;
    if (Date.now() > end) fail("no " + what + " within " + seconds + " s");
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const traced = (pattern) => () => lines.some((line) => pattern.test(line));

async function open(page, query) {
  lines.length = 0;
  const started = Date.now();
  await page.goto(url + query, {waitUntil: "load"});
  await page.waitForFunction(() => window.Module && Module.firstFrameAt, {timeout: 60000});
  return page.evaluate(() => Module.firstFrameAt);
}

async function framesPerSecond(page, seconds) {
  const before = await page.evaluate(() => [Module.frames, performance.now()]);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = await page.evaluate(() => [Module.frames, performance.now()]);
  return ((after[0] - before[0]) * 1000) / (after[1] - before[1]);
}

// A click at a point of the 1280x720 canvas.
async function click(page, x, y) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await new Promise((resolve) => setTimeout(resolve, 120));
  await page.mouse.up();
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

    step = "the new hunter's gift";
    if (!traced(/ hide RewardPanel$/)()) {
      await click(page, 640, 432);  // "Claim 100 coins"
      await until(traced(/ set Reward 1$/), 20, "claimed gift");
    }
    // The claim is stored in IndexedDB before the page goes.
    await page.waitForFunction(() => Module.savesSynced > 0 && !Module.savesInFlight(), {timeout: 20000});

    step = "level 1";
    await open(page, "?trace=-&level=1");
    await until(traced(/ scene GamePlay$/), 60, "level scene");
    await until(traced(/ text Instructions /), 30, "level instructions");
    await click(page, 640, 469);  // "Start"
    await until(traced(/ hide InstructionPanel$/), 20, "level start");
    // The first level's lessons, each closed with its "confirm" button (Enter).
    for (let i = 0; i < 8 && !traced(/ hide Tutrial$/)(); ++i) {
      await page.keyboard.press("Enter");
      await new Promise((resolve) => setTimeout(resolve, 700));
    }
    await until(traced(/ hide Tutrial$/), 10, "lessons closed");
    await page.keyboard.down("KeyW");
    await new Promise((resolve) => setTimeout(resolve, 3000));
    await until(traced(/ play Croc0\.Model "walk/), 10, "walking crocodile");
    await page.screenshot({path: out + "/level.png"});
    await page.keyboard.up("KeyW");

    step = "level 3";
    await open(page, "?trace=-&level=3");
    await until(traced(/ text Instructions /), 60, "level instructions");
    await click(page, 640, 469);
    await until(traced(/ hide InstructionPanel$/), 20, "level start");
    await page.keyboard.down("KeyW");
    console.log("web-check: level 3 " + (await framesPerSecond(page, 5)).toFixed(1) + " fps");
    await page.keyboard.up("KeyW");

    step = "the saves after a reload";
    await open(page, "?trace=-");
    await until(traced(/ scene MainMenu$/), 60, "menu");
    const prefs = await page.evaluate(() => {
      try {
        return new TextDecoder().decode(Module.FS.readFile("/home/web_user/.local/share/mirefang/prefs.json"));
      } catch (error) {
        return "(none: " + error + ")";
      }
    });
    if (!/"Reward"/.test(prefs)) fail("prefs without the claimed gift: " + prefs);
    await until(traced(/ hide RewardPanel$/), 20, "gift kept claimed (the panel stayed open)");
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
