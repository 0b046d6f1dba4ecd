// The browser build played in headless Chromium, as a phone would: load, frames, the report,
// the sign-in page closed by a tap, a joystick drag by touch, a reload that keeps the save, a drawn canvas, the download size.
// Prints PASS or FAIL per check (tests/web/run counts them) and exits non-zero when any failed.
//   node tests/web/browser.mjs URL-of-cortado.html
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { gzipSync } from 'node:zlib';

const url = process.argv[2];
const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const args = [
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic', '--autoplay-policy=no-user-gesture-required',
];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root has no sandbox

// A phone held upright: 360 x 640 CSS pixels at a pixel ratio of 2, a 720 x 1280 canvas.
const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

const results = [];
async function check(name, body) {
  try {
    await body();
    results.push(true);
    console.log(`PASS ${name}`);
  } catch (e) {
    results.push(false);
    console.log(`FAIL ${name}: ${e.message.split('\n')[0]}`);
  }
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}

const report = (page) => page.evaluate(() => cortadoReport());
const firstFrame = (page) =>
  page.waitForFunction(() => window.Module && Module.firstFrameAt, null, { timeout: 30000 });

// One finger down at `from`, moved to `to` in steps over `ms`, held, then lifted (CSS pixels).
async function drag(page, from, to, ms) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, [x, y]) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }],
  });
  await touch('touchStart', from);
  const steps = 10;
  for (let i = 1; i <= steps; ++i) {
    await touch('touchMove', [from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps]);
    await page.waitForTimeout(ms / steps);
  }
  await page.waitForTimeout(ms);
  await touch('touchEnd', to);
  await cdp.detach();
}

const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args });
const context = await browser.newContext(phone);
const page = await context.newPage();
const problems = [];
page.on('pageerror', (e) => problems.push(e.message));
page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });

let firstFrameMs = NaN;
await check('the page loads and draws its first frame', async () => {
  await page.goto(url);
  await firstFrame(page);
  firstFrameMs = await page.evaluate(() => Module.firstFrameAt);
  expect(problems.length === 0, `errors on the page: ${problems.join(' | ')}`);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  expect(canvas[0] === 720 && canvas[1] === 1280, `canvas ${canvas} is not 720,1280 (pixel ratio 2)`);
});

let fps = NaN;
await check('frames advance and the report is readable', async () => {
  const before = await report(page);
  await page.waitForTimeout(2000);
  const after = await report(page);
  expect(after && typeof after.frames === 'number', `no report: ${JSON.stringify(after)}`);
  expect(after.scene === 'Main', `scene is ${after.scene}, not Main`);
  expect(after.frames > before.frames + 5, `frames ${before.frames} -> ${after.frames}`);
  expect(after.gameSeconds > before.gameSeconds, 'game time stands still');
  fps = (after.frames - before.frames) / (after.wallSeconds - before.wallSeconds);
});

await check('the screen is kept awake while the game asks', async () => {
  // The loading scene asks for it; the page holds a wake lock where the browser grants one.
  const keep = await page.evaluate(() => Module.keepAwake && Module.keepAwake.on);
  expect(keep === true, 'the game asked for a screen that never sleeps, the page was not told');
});

await check('the sign-in page over a fresh game closes with a tap on its close button', async () => {
  const open = async () => (await report(page)).Menu?.openPanels ?? [];
  expect((await open()).includes('SignInPage'), `a fresh game opens ${await open()}`);
  // The close button sits at the top right of the 960 x 1280 page, centred on the
  // 1080 x 1920 reference screen that the canvas scales to the 360 x 640 viewport.
  const toCss = 360 / 1080;
  await page.waitForTimeout(600);  // the page pops in
  await page.touchscreen.tap((1020 - 34) * toCss, (320 + 34) * toCss);
  await page.waitForFunction(() => !cortadoReport().Menu.openPanels.includes('SignInPage'), null,
    { timeout: 3000 }).catch(() => {});
  expect(!(await open()).includes('SignInPage'), `still open after the tap: ${await open()}`);
});

await check('a touch drag on the joystick area moves the player', async () => {
  const start = (await report(page)).Player?.position;
  expect(Array.isArray(start), 'the report has no Player position');
  await drag(page, [180, 460], [180, 380], 600);  // lower half of the screen, upwards
  const end = (await report(page)).Player.position;
  const moved = Math.hypot(end[0] - start[0], end[2] - start[2]);
  expect(moved > 0.5, `player went from ${start} to ${end}`);
  expect(end[2] > start[2], `an upward drag should walk forward (+z): ${start} -> ${end}`);
});

await check('a mouse drag moves the player too', async () => {
  const start = (await report(page)).Player.position;
  await page.mouse.move(180, 380);
  await page.mouse.down();
  for (let i = 1; i <= 10; ++i) {
    await page.mouse.move(180, 380 + 8 * i);  // downwards: walk back (-z)
    await page.waitForTimeout(60);
  }
  await page.waitForTimeout(600);
  await page.mouse.up();
  const end = (await report(page)).Player.position;
  expect(end[2] < start[2] - 0.5, `a downward drag should walk back (-z): ${start} -> ${end}`);
});

await check('sound that the browser suspended resumes on the next tap', async () => {
  const state = () => page.evaluate(() => {
    const context = typeof AL === 'undefined' ? null : Object.values(AL.contexts).find(Boolean);
    return context ? context.audioCtx.state : 'none';
  });
  expect((await state()) !== 'none', 'the game opened no sound context');
  await page.evaluate(() => Object.values(AL.contexts).find(Boolean).audioCtx.suspend());
  expect((await state()) === 'suspended', 'the sound context could not be suspended');
  await page.touchscreen.tap(180, 200);
  await page.waitForTimeout(300);
  expect((await state()) === 'running', `after the tap the sound is ${await state()}`);
});

await check('turning the phone resizes the canvas for the pixel ratio', async () => {
  const canvas = () => page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  await page.setViewportSize({ width: 640, height: 360 });
  await page.waitForFunction(() => Module.canvas.width === 1280, null, { timeout: 5000 }).catch(() => {});
  const turned = await canvas();
  await page.setViewportSize(phone.viewport);
  await page.waitForFunction(() => Module.canvas.width === 720, null, { timeout: 5000 }).catch(() => {});
  const back = await canvas();
  expect(turned[0] === 1280 && turned[1] === 720, `landscape canvas ${turned}`);
  expect(back[0] === 720 && back[1] === 1280, `portrait again ${back}`);
});

await check('a reload keeps what was stored', async () => {
  // What an earlier session left in the save, in the store's own format.
  await page.evaluate(() => localStorage.setItem('cortado/pref/Coin', 'i:250'));
  await page.reload();
  await firstFrame(page);
  const player = (await report(page)).player;
  expect(player && player.coin === 250, `coin after reload: ${JSON.stringify(player)}`);
  const keys = await page.evaluate(() => Object.keys(localStorage));
  expect(keys.every((k) => k.startsWith('cortado/')), `keys outside the game's prefix: ${keys}`);
});

await check('a screenshot of the canvas is not blank', async () => {
  const png = (await page.locator('#canvas').screenshot()).toString('base64');
  const colours = await page.evaluate(async (data) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 97) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, png);
  expect(colours >= 32, `only ${colours} colours on the canvas`);
});

await browser.close();

let downloadBytes = NaN;
await check('the download is at most 4 MB gzipped', async () => {
  downloadBytes = 0;
  for (const file of ['cortado.js', 'cortado.wasm', 'cortado.data']) {
    const response = await fetch(new URL(file, url));
    expect(response.ok, `${file}: HTTP ${response.status}`);
    downloadBytes += gzipSync(Buffer.from(await response.arrayBuffer()), { level: 9 }).length;
  }
  expect(downloadBytes <= 4 * 1024 * 1024, `${(downloadBytes / 1048576).toFixed(2)} MB`);
});

console.log(`headline web download ${(downloadBytes / 1048576).toFixed(2)} MB gzipped (.js + .wasm + .data; goal <= 4)`);
console.log(`headline web first frame ${firstFrameMs.toFixed(0)} ms after navigation (goal <= 1500)`);
console.log(`headline web ${fps.toFixed(1)} frames per second at 720 x 1280 with SwiftShader`);
process.exit(results.every(Boolean) ? 0 : 1);
