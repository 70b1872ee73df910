// The browser test of the web build: node tests/web/play.mjs WEB_DIR OUT_DIR
// Plays the page in Debian's chromium as a phone (390 × 844, device scale 3, touch): level 1 to
// the win by touch, next, the HUD's buttons, a reload that keeps the progress, a second tab that
// takes over and gives the game back without losing a change, haptics and the wake lock. Then
// taps the same targets (the tutorial's capybara, the home screen's and the HUD's buttons near
// the frame's edges) on letterboxed shapes (landscape, tablet, a small phone under its
// browser's bars), the tablet asking for reduced motion; on the last, a new build's worker
// replaces the kept copy and an offline reload plays level 1. The page is served from a scratch
// copy in OUT_DIR/site; screenshots and timings.json go to OUT_DIR.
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
  return ok;
}

// The page's files in a scratch copy, so the test can stand a new build in their place.
const site = path.join(outDir, 'site');
fs.rmSync(site, { recursive: true, force: true });
fs.mkdirSync(site);
for (const f of fs.readdirSync(webDir)) {
  if (fs.statSync(path.join(webDir, f)).isFile()) fs.copyFileSync(path.join(webDir, f), path.join(site, f));
}
fs.cpSync(path.join(webDir, 'icons'), path.join(site, 'icons'), { recursive: true });
const { server, url } = await serve(site);
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  // The sandbox needs a user other than root; without it playwright passes --no-sandbox.
  chromiumSandbox: process.getuid?.() !== 0,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});

// The motor and the wake lock, recorded: headless chromium has neither.
function recordDevice() {
  window.capyVibrations = [];
  navigator.vibrate = (pattern) => { window.capyVibrations.push(pattern); return true; };
  window.capyWakeLog = { requests: 0, held: 0 };
  Object.defineProperty(navigator, 'wakeLock', {
    configurable: true,
    value: {
      request: async () => {
        window.capyWakeLog.requests++;
        window.capyWakeLog.held++;
        const listeners = [];
        return {
          released: false,
          addEventListener: (name, f) => { if (name === 'release') listeners.push(f); },
          async release() {
            if (this.released) return;
            this.released = true;
            window.capyWakeLog.held--;
            listeners.forEach((f) => f());
          },
        };
      },
    },
  });
}

async function phone(width, height, scale, extra = {}) {
  const context = await browser.newContext({
    viewport: { width, height }, deviceScaleFactor: scale, hasTouch: true, isMobile: true, ...extra,
  });
  await context.addInitScript(recordDevice);
  return context;
}

const errors = [];

// One page of the game and what the test does with it.
async function open(context, name) {
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(`${name}: ${e}`));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`${name}: ${m.text()}`); });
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
      if (Date.now() > end) throw new Error(`${name}: timed out waiting for ${what}; last state: ${JSON.stringify(state)?.slice(0, 600)}`);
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

  async function until(test, timeoutMs) {
    const end = Date.now() + timeoutMs;
    while (!(await test()) && Date.now() < end) await sleep(30);
  }

  // Degrees from a to b, in (-180, 180].
  const turnBetween = (a, b) => ((b - a) % 360 + 540) % 360 - 180;

  // Holds capybara `index` and sweeps the finger about its start cell to `degrees`, as a player turns it.
  async function turn(index, degrees) {
    const grip = await probe(`grip ${index}`);
    const [sx, sy] = grip.start, [bx, by] = grip.body;
    const radius = Math.hypot(bx - sx, by - sy);
    const from = Math.atan2(by - sy, bx - sx) * 180 / Math.PI;
    const sweep = ((degrees - from) % 360 + 540) % 360 - 180;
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

  const started = () => page.waitForFunction(() => window.Module && Module.capyFirstFrame, null, { timeout: 30000 });
  const shot = (file) => page.screenshot({ path: path.join(outDir, file) });
  const overlay = () => page.evaluate(() => !document.getElementById('elsewhere').classList.contains('gone'));
  return { page, name, probe, waitFor, tap, turn, started, shot, overlay };
}

// Whether `test` holds of the state within the time, as a check.
async function expectState(p, what, test, timeoutMs = 15000) {
  try {
    await p.waitFor(what, test, timeoutMs);
    return check(true, `${p.name}: ${what}`);
  } catch (e) {
    return check(false, e.message);
  }
}

// Presses a button; a popup it opens has grown into place when this returns.
async function press(p, target, what, test) {
  await p.tap(await p.probe(`click ${target}`));
  const ok = await expectState(p, what, test);
  await sleep(800);
  return ok;
}

// The tutorial's first capybara: it answers where the finger lands, letterboxed or not.
async function tapCapybara(p) {
  await p.tap((await p.probe('grip 0')).body);
  return expectState(p, 'the tutorial\'s tapped capybara runs off', (st) => st.board?.escaped === 1);
}

// Buttons near the frame's edges and in its middle: the home screen's settings and play, then
// the HUD's settings button (the tutorial covers the HUD on level 1, so on level 2).
async function tapButtons(p, fromHome = true) {
  const settingsOpen = (st) => st.screens?.SettingMenu?.active === true;
  if (fromHome) {
    if (!await press(p, 'MainMenu.PressedSettingBtn', 'the home screen\'s settings button opens the settings', settingsOpen)) return;
    if (!await press(p, 'SettingMenu.PressedResumeBtn', 'their resume button closes them', (st) => !settingsOpen(st))) return;
    if (!await press(p, 'MainMenu.PressedPlayBtn', 'the play button starts level 2',
      (st) => st.game?.level === 2 && st.game?.canControl && st.screens?.MainMenu?.active === false)) return;
  }
  if (!await press(p, 'IngameMenu.PressedSettingBtn', 'the HUD\'s settings button opens the settings', settingsOpen)) return;
  await press(p, 'SettingMenu.PressedResumeBtn', 'their resume button closes them', (st) => !settingsOpen(st) && st.game?.canControl);
}

// A profile that finished level 1, stored before the page reads it.
const pastLevelOne = () => localStorage.setItem('capy.profile',
  JSON.stringify({ version: 1, entries: { bestLevel: { i: 2 }, IsFirstPlay: { i: 1 } } }));

const levelOne = (st) => st.scene === 'Game' && st.game?.level === 1 && st.game?.canControl && st.board?.characters?.length === 3;
const timings = {};
const pages = [];
try {
  // A phone: level 1 to the win, next, reload.
  const context = await phone(390, 844, 3);
  const a = await open(context, 'phone');
  pages.push(a);
  await a.page.goto(url, { waitUntil: 'commit' });
  await a.page.waitForSelector('#loading', { state: 'visible' });
  await a.shot('loading.png');
  await a.started();
  timings.firstFrameMs = Math.round(await a.page.evaluate(() => Module.capyFirstFrame));
  let s = await a.waitFor('level 1', levelOne);
  timings.level1ReadyMs = Math.round(await a.page.evaluate(() => performance.now()));
  check(s.screens?.IngameMenu?.active === true, 'level 1 opens with the HUD');
  const canvas = await a.page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { role: c.getAttribute('role'), label: c.getAttribute('aria-label') };
  });
  check(canvas.role === 'application' && /Capy/.test(canvas.label || ''), `the canvas is labelled (${canvas.role}: ${canvas.label})`);
  check(await a.page.evaluate(() => window.capyWakeLog.held === 1), 'the screen is kept awake while the game runs');
  await sleep(500);
  await a.shot('level1.png');

  // The shipped first level: one tap, one turn that sends the second away, one tap.
  await tapCapybara(a);
  await a.page.waitForFunction(() => window.capyVibrations.includes(25), null, { timeout: 5000 }).catch(() => {});
  const pulses = await a.page.evaluate(() => window.capyVibrations);
  check(pulses.includes(10) && pulses.includes(25), `a press gives a light pulse and the run's end a medium one (${JSON.stringify(pulses)})`);
  await sleep(300);
  await a.turn(1, 150);
  await a.waitFor('the second escape', (st) => st.board?.escaped === 2);
  await sleep(300);
  await a.tap((await a.probe('grip 2')).body);
  await a.waitFor('the win screen', (st) => st.screens?.WinMenu?.active === true, 20000);
  await sleep(2500);  // the coins count up
  await a.shot('win.png');

  await a.tap(await a.probe('click WinMenu.PressedNextBtn'));
  s = await a.waitFor('level 2', (st) => st.game?.level === 2 && st.screens?.WinMenu?.active === false, 20000);
  const coins = s.profile.coin;
  check(s.profile.curLevel === 2, `the profile moved on to level 2 (curLevel ${s.profile.curLevel})`);
  check(coins > 0, `level 1 paid coins (${coins})`);
  await a.waitFor('level 2 in play', (st) => st.game?.canControl);
  await sleep(1000);
  await tapButtons(a, false);

  await a.page.reload({ waitUntil: 'commit' });
  await a.started();
  s = await a.waitFor('the home screen after the reload', (st) => st.scene === 'Game' && st.screens?.MainMenu?.active === true);
  check(s.profile.curLevel === 2, `after the reload the profile is at level 2 (curLevel ${s.profile.curLevel})`);
  check(s.profile.coin === coins, `after the reload the coins are kept (${s.profile.coin} of ${coins})`);
  await sleep(1000);
  await a.shot('home.png');

  // A notch and a home bar (points; the page is at scale 3) leave the game a smaller safe area.
  const emulated = await (await context.newCDPSession(a.page))
    .send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34 } }).then(() => true, () => false);
  if (emulated) {
    const end = Date.now() + 5000;
    let screen = await a.probe('screen');
    while (screen.safeArea[3] === screen.height && Date.now() < end) {
      await sleep(100);
      screen = await a.probe('screen');
    }
    check(JSON.stringify(screen.safeArea) === JSON.stringify([0, 102, screen.width, screen.height - 243]),
      `the notch and home bar shrink the safe area (${JSON.stringify(screen.safeArea)} of ${screen.width}x${screen.height})`);
    await a.shot('home-notch.png');
  } else {
    console.log('skip this browser cannot emulate safe-area insets');
  }

  // A second tab takes over; the first stops where it stands and stores nothing more.
  const b = await open(context, 'second tab');
  pages.push(b);
  await b.page.goto(url, { waitUntil: 'commit' });
  await b.started();
  s = await b.waitFor('the home screen', (st) => st.scene === 'Game' && st.screens?.MainMenu?.active === true);
  check(s.profile.curLevel === 2 && s.profile.coin === coins,
    `the second tab plays on from the stored profile (level ${s.profile.curLevel}, ${s.profile.coin} coins)`);
  check(await a.overlay(), 'the first tab says the game is open in another tab');
  const frozen = (await a.probe('state')).frame;
  await sleep(500);
  check((await a.probe('state')).frame === frozen, 'the first tab runs no more frames');
  check(await a.page.evaluate(() => window.capyWakeLog.held === 0), 'the first tab lets the screen sleep');
  await a.shot('elsewhere.png');

  // A change made in the second tab survives the first tab taking the game back.
  const music = s.profile.music;
  await sleep(1000);
  await press(b, 'MainMenu.PressedSettingBtn', 'the settings open', (st) => st.screens?.SettingMenu?.active === true);
  await b.tap(await b.probe('click SettingMenu.PressedMusicBtn'));
  await b.waitFor('the music switched', (st) => st.profile.music !== music);
  await a.page.bringToFront();  // a player presses where they look; hidden tabs get no frames
  await a.page.tap('#play-here');
  await a.started();
  s = await a.waitFor('the home screen back in the first tab', (st) => st.scene === 'Game' && st.screens?.MainMenu?.active === true);
  check(s.profile.curLevel === 2 && s.profile.coin === coins && s.profile.music !== music,
    `"Play here" takes the game back with everything stored (level ${s.profile.curLevel}, ${s.profile.coin} coins, music ${s.profile.music})`);
  check(await b.overlay(), 'now the second tab says the game is open in another tab');
  await b.page.close();
  pages.pop();
  await context.close();
  pages.pop();

  // The same targets on letterboxed shapes, each a fresh player; the tablet asks for less motion.
  const shapes = [
    { name: 'landscape', width: 844, height: 390, scale: 3 },
    { name: 'tablet', width: 768, height: 1024, scale: 2, extra: { reducedMotion: 'reduce' } },
    { name: 'small phone', width: 375, height: 548, scale: 2 },
  ];
  for (const shape of shapes) {
    const c = await phone(shape.width, shape.height, shape.scale, shape.extra);
    const p = await open(c, `${shape.name} ${shape.width}x${shape.height}`);
    pages.push(p);
    await p.page.goto(url, { waitUntil: 'commit' });
    await p.started();
    await p.waitFor('level 1', levelOne);
    const frame = await p.page.evaluate(() => Module.capyFrame);
    check(frame.x > 0, `${p.name}: the frame is letterboxed (bars of ${frame.x} px)`);
    if (shape.extra?.reducedMotion) {
      check((await p.probe('screen')).reduceMotion === true, `${p.name}: the game hears the request for less motion`);
    }
    await sleep(500);
    await tapCapybara(p);
    if (shape === shapes[shapes.length - 1]) {
      // The worker keeps the build once it is ready and in charge of the page.
      await p.page.evaluate(() => navigator.serviceWorker.ready);
      if (!await p.page.evaluate(() => navigator.serviceWorker.controller !== null)) {
        await p.page.reload({ waitUntil: 'commit' });
        await p.started();
      }
      const build = fs.readFileSync(path.join(site, 'sw.js'), 'utf8').match(/const CACHE = '([^']+)'/)[1];
      const kept = await p.page.evaluate(() => caches.keys());
      check(kept.length === 1 && kept[0] === build, `${p.name}: the build is kept in one cache named after it (${kept})`);

      // The next build (another cache name) replaces the kept copy whole. The browser looks for
      // it on its own after a load, when it gets round to it; the test asks at once.
      const worker = path.join(site, 'sw.js');
      fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(build, `${build}-next`));
      await p.page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      let names = [];
      for (const end = Date.now() + 30000; Date.now() < end; await sleep(200)) {
        names = await p.page.evaluate(() => caches.keys());
        if (names.length === 1 && names[0] === `${build}-next`) break;
      }
      check(names.length === 1 && names[0] === `${build}-next`, `${p.name}: a new build's worker replaces the kept copy (${names})`);

      // Offline: the kept copy plays level 1 again.
      await c.setOffline(true);
      await p.page.reload({ waitUntil: 'commit' });
      await p.started();
      if (await expectState(p, 'offline, a reload plays level 1 again', levelOne, 30000)) {
        await sleep(500);
        await tapCapybara(p);
      }
      await p.shot('offline.png');
      await c.setOffline(false);
    }
    await p.page.evaluate(pastLevelOne);
    await p.page.reload({ waitUntil: 'commit' });
    await p.started();
    await p.waitFor('the home screen', (st) => st.scene === 'Game' && st.screens?.MainMenu?.active === true);
    await sleep(1000);
    await tapButtons(p);
    await p.shot(`buttons-${shape.width}x${shape.height}.png`);
    await c.close();
    pages.pop();
  }
} catch (e) {
  failures++;
  console.log(`FAIL ${e.message}`);
  const last = pages[pages.length - 1];
  if (last) {
    console.log(`saved profile: ${await last.page.evaluate(() => localStorage.getItem('capy.profile')).catch(() => '?')}`);
    await last.shot('failure.png').catch(() => {});
  }
} finally {
  check(errors.length === 0, `no page errors${errors.length ? ': ' + errors.join(' | ') : ''}`);
  fs.writeFileSync(path.join(outDir, 'timings.json'), JSON.stringify(timings, null, 2) + '\n');
  console.log(`timings: ${JSON.stringify(timings)}`);
  await browser.close();
  server.kill();
}
process.exit(failures ? 1 : 0);
