// Figures of the web build in headless chromium, as a phone (390 × 844, device scale 3):
//   node tests/web/measure.mjs WEB_DIR
// download size, navigation to first frame and to level 1, and the frame time on level 40.
// A measurement, not a test: prints one JSON object.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(process.argv[2] || path.join(here, '../../build-web'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const chromiumPath = process.env.CAPY_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();

const out = { bytes: {}, gzipBytes: {} };
for (const f of ['index.html', 'capy.js', 'capy.wasm', 'capy.data']) {
  const data = fs.readFileSync(path.join(webDir, f));
  out.bytes[f] = data.length;
  out.gzipBytes[f] = zlib.gzipSync(data, { level: 9 }).length;
}
out.bytes.total = Object.values(out.bytes).reduce((a, b) => a + b, 0);
out.gzipBytes.total = Object.values(out.gzipBytes).reduce((a, b) => a + b, 0);

const server = spawn(process.execPath, [path.join(here, '../../tools/web/serve.mjs'), webDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((r) => server.stdout.once('data', (d) => r(d.toString().trim())));
const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] });
const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
const page = await context.newPage();
const probe = (q) => page.evaluate((q) => (window.Module && Module.calledRun && Module.capyFirstFrame)
  ? JSON.parse(Module.ccall('capy_probe', 'string', ['string'], [q])) : null, q);
async function waitFor(test) {
  for (;;) { const s = await probe('state'); if (s && test(s)) return; await sleep(20); }
}

await page.goto(url, { waitUntil: 'commit' });
await page.waitForFunction(() => window.Module && Module.capyFirstFrame, null, { timeout: 60000 });
out.firstFrameMs = Math.round(await page.evaluate(() => Module.capyFirstFrame));
await waitFor((s) => s.scene === 'Game' && s.game?.level === 1 && s.game?.canControl);
out.level1ReadyMs = Math.round(await page.evaluate(() => performance.now()));
out.level1ReadyLessLoaderWaitsMs = out.level1ReadyMs - 4000;

// Level 40 on a profile that reached it and has seen every introduction (no popup over the
// board), frames measured once its screens have settled.
const seen = ['Freeze', 'Shuffle', 'Rocket', 'KeyAndLock', 'LockedCell', 'Stone', 'LockDirection'];
const entries = { bestLevel: { i: 40 }, IsFirstPlay: { i: 1 } };
for (const name of seen) entries['Introduce_' + name] = { i: 1 };
await page.evaluate((entries) => localStorage.setItem('capy.profile', JSON.stringify({ version: 1, entries })), entries);
await page.reload({ waitUntil: 'commit' });
await waitFor((s) => s.screens?.MainMenu?.active === true);
const play = await probe('click MainMenu.PressedPlayBtn');
const f = await page.evaluate(() => Module.capyFrame);
await page.touchscreen.tap((f.x + play[0]) / f.pixelRatio, (f.y + f.height - play[1]) / f.pixelRatio);
await waitFor((s) => s.game?.level === 40 && s.board?.characters?.length > 0);
await sleep(6000);
await probe('work');
const intervals = await page.evaluate(() => new Promise((resolve) => {
  const times = [];
  const tick = (t) => { times.push(t); if (times.length < 301) requestAnimationFrame(tick); else resolve(times); };
  requestAnimationFrame(tick);
}));
const gaps = intervals.slice(1).map((t, i) => t - intervals[i]).sort((a, b) => a - b);
out.level40 = {
  work: await probe('work'),
  frameIntervalMs: { mean: gaps.reduce((a, b) => a + b, 0) / gaps.length, p50: gaps[Math.floor(gaps.length / 2)], p99: gaps[Math.floor(gaps.length * 0.99)] },
  capybaras: (await probe('state')).board.characters.length,
};
await page.screenshot({ path: path.join(process.argv[3] || '/tmp', 'level40.png') });
console.log(JSON.stringify(out, null, 2));
await browser.close();
server.kill();
