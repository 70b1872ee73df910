// The browser test of the web build: node tests/web/play.mjs WEB_DIR OUT_DIR
// Opens the page in Debian's chromium as a phone (390 × 844, device scale 3, touch), plays level 1
// to the win by touch, presses next, reloads, and expects the home screen at level 2 with the
// coins kept. Writes screenshots (loading, level1, win, home) and timings.json into OUT_DIR.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(process.argv[2] || path.join(here, '../../build-web'));
const outDir = path.resolve(process.argv[3] || 'web-test-output');
fs.mkdirSync(outDir, { recursive: true });

function findChromium() {
  if (process.env.CAPY_CHROMIUM) return process.env.CAPY_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CAPY_CHROMIUM)');
}

function serve(dir) {
  const server = spawn(process.execPath, [path.join(here, '../../tools/web/serve.mjs'), dir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', (line) => resolve({ server, url: line.toString().trim() }));
    server.once('exit', (code) => reject(new Error(`server exited with ${code}`)));
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

const { server, url } = await serve(webDir);
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  args: ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
const context = await browser.newContext({
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
});
const page = await context.newPage();
const errors = [];
page.on('pageerror', (e) => errors.push(String(e)));
page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
const cdp = await context.newCDPSession(page);

const probe = (query) => page.evaluate((q) => {
  if (!window.Module || !Module.calledRun) return null;
  return JSON.parse(Module.ccall('capy_probe', 'string', ['string'], [q]));
}, query);

async function waitFor(what, test, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const state = await probe('state').catch(() => null);
    if (state && test(state)) return state;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(state)?.slice(0, 600)}`);
    await sleep(50);
  }
}

// Frame pixels (origin bottom-left, device pixels inside the letterbox) to page points.
async function toPage([x, y]) {
  const f = await page.evaluate(() => Module.capyFrame);
  return { x: (f.x + x) / f.pixelRatio, y: (f.y + f.height - y) / f.pixelRatio };
}

const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });

// Resolves once the page has drawn two more frames, so the game has read what came before;
// on a loaded machine a frame can take far longer than any fixed pause.
const nextFrame = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

async function tap(framePoint) {
  const p = await toPage(framePoint);
  await touch('touchStart', [p]);
  await nextFrame();
  await sleep(60);
  await touch('touchEnd', []);
  await nextFrame();
}

// Degrees from a to b, in (-180, 180].
const turnBetween = (a, b) => ((b - a) % 360 + 540) % 360 - 180;

async function until(test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (!(await test()) && Date.now() < end) await sleep(30);
}

// Holds capybara `index` and sweeps the finger about its start cell to `degrees`, as a player turns it.
async function turn(index, degrees) {
  const grip = await probe(`grip ${index}`);
  const [sx, sy] = grip.start, [bx, by] = grip.body;
  const radius = Math.hypot(bx - sx, by - sy);
  const from = Math.atan2(by - sy, bx - sx) * 180 / Math.PI;
  let sweep = ((degrees - from) % 360 + 540) % 360 - 180;
  const at = (a) => [sx + radius * Math.cos(a * Math.PI / 180), sy + radius * Math.sin(a * Math.PI / 180)];
  const capybara = async () => (await probe('state'))?.board?.characters?.[index];
  // A press that lands while the tutorial changes step is not taken; press again until the
  // capybara shows it is held.
  for (let attempt = 0; ; attempt++) {
    await touch('touchStart', [await toPage([bx, by])]);
    await nextFrame();
    await until(async () => (await capybara())?.animation === 'drag', 1000);
    if ((await capybara())?.animation === 'drag' || attempt === 4) break;
    console.log(`note the press on capybara ${index} was not taken; pressing again`);
    await touch('touchEnd', []);
    await nextFrame();
    await sleep(200);
  }
  const steps = Math.max(1, Math.ceil(Math.abs(sweep) / 4));
  for (let i = 1; i <= steps; i++) {
    await touch('touchMove', [await toPage(at(from + sweep * i / steps))]);
    await nextFrame();
  }
  // Let go only once the held capybara has followed the finger round.
  await until(async () => Math.abs(turnBetween((await capybara())?.rotation ?? 1e9, degrees)) < 10, 3000);
  await sleep(300);
  await touch('touchEnd', []);
  await nextFrame();
}

const timings = {};
try {
  await page.goto(url, { waitUntil: 'commit' });
  await page.waitForSelector('#loading', { state: 'visible' });
  await page.screenshot({ path: path.join(outDir, 'loading.png') });

  await page.waitForFunction(() => window.Module && Module.capyFirstFrame, null, { timeout: 30000 });
  timings.firstFrameMs = Math.round(await page.evaluate(() => Module.capyFirstFrame));

  let s = await waitFor('level 1', (st) => st.scene === 'Game' && st.game?.level === 1 && st.game?.canControl && st.board?.characters?.length === 3);
  timings.level1ReadyMs = Math.round(await page.evaluate(() => performance.now()));
  check(s.screens?.IngameMenu?.active === true, 'level 1 opens with the HUD');
  await sleep(500);
  await page.screenshot({ path: path.join(outDir, 'level1.png') });

  // The shipped first level: one tap, one turn that sends the second away, one tap.
  await tap((await probe('grip 0')).body);
  s = await waitFor('the first escape', (st) => st.board?.escaped === 1);
  await sleep(300);
  await turn(1, 150);
  s = await waitFor('the second escape', (st) => st.board?.escaped === 2);
  await sleep(300);
  await tap((await probe('grip 2')).body);
  s = await waitFor('the win screen', (st) => st.screens?.WinMenu?.active === true, 20000);
  await sleep(2500);  // the coins count up
  await page.screenshot({ path: path.join(outDir, 'win.png') });

  await tap(await probe('click WinMenu.PressedNextBtn'));
  s = await waitFor('level 2', (st) => st.game?.level === 2 && st.screens?.WinMenu?.active === false, 20000);
  const coins = s.profile.coin;
  check(s.profile.curLevel === 2, `the profile moved on to level 2 (curLevel ${s.profile.curLevel})`);
  check(coins > 0, `level 1 paid coins (${coins})`);

  await page.reload({ waitUntil: 'commit' });
  await page.waitForFunction(() => window.Module && Module.capyFirstFrame, null, { timeout: 30000 });
  s = await waitFor('the home screen after the reload', (st) => st.scene === 'Game' && st.screens?.MainMenu?.active === true);
  check(s.profile.curLevel === 2, `after the reload the profile is at level 2 (curLevel ${s.profile.curLevel})`);
  check(s.profile.coin === coins, `after the reload the coins are kept (${s.profile.coin} of ${coins})`);
  await sleep(1000);
  await page.screenshot({ path: path.join(outDir, 'home.png') });

  // A notch and a home bar (points; the page is at scale 3) leave the game a smaller safe area.
  const emulated = await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34 } })
    .then(() => true, () => false);
  if (emulated) {
    const end = Date.now() + 5000;
    let screen = await probe('screen');
    while (screen.safeArea[3] === screen.height && Date.now() < end) {
      await sleep(100);
      screen = await probe('screen');
    }
    check(JSON.stringify(screen.safeArea) === JSON.stringify([0, 102, screen.width, screen.height - 243]),
      `the notch and home bar shrink the safe area (${JSON.stringify(screen.safeArea)} of ${screen.width}x${screen.height})`);
    await page.screenshot({ path: path.join(outDir, 'home-notch.png') });
  } else {
    console.log('skip this browser cannot emulate safe-area insets');
  }
} catch (e) {
  failures++;
  console.log(`FAIL ${e.message}`);
  console.log(`saved profile: ${await page.evaluate(() => localStorage.getItem('capy.profile')).catch(() => '?')}`);
  await page.screenshot({ path: path.join(outDir, 'failure.png') }).catch(() => {});
} finally {
  check(errors.length === 0, `no page errors${errors.length ? ': ' + errors.join(' | ') : ''}`);
  fs.writeFileSync(path.join(outDir, 'timings.json'), JSON.stringify(timings, null, 2) + '\n');
  console.log(`timings: ${JSON.stringify(timings)}`);
  await browser.close();
  server.kill();
}
process.exit(failures ? 1 : 0);
