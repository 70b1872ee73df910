// Figures of the web build in headless chromium, as a phone (390 × 844, device scale 3):
//   node tests/web/measure.mjs WEB_DIR [BASE_DIR [BASE_SERVER]] [--out DIR]
// the download (every file of the page, raw and gzip, and what the server sends), the first
// drawn frame and level 1 on the local server and on an emulated 4G link (9 Mbit/s, 40 ms),
// the bytes a second visit downloads, and the frame time on level 40. With BASE_DIR (served by
// BASE_SERVER, default the same server) the same figures of a baseline build in the same run,
// and each figure as a ratio against it. A measurement, not a test: prints one JSON object.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const outAt = args.indexOf('--out');
const shotDir = outAt >= 0 ? args.splice(outAt, 2)[1] : '/tmp';
const webDir = path.resolve(args[0] || path.join(here, '../../build-web'));
const baseDir = args[1] && path.resolve(args[1]);
const baseServer = path.resolve(args[2] || path.join(here, '../../tools/web/serve.mjs'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const chromiumPath = process.env.CAPY_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
const FOUR_G = { offline: false, latency: 40, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };

function pageFiles(dir) {
  const files = fs.readdirSync(dir).filter((f) => fs.statSync(path.join(dir, f)).isFile());
  if (fs.existsSync(path.join(dir, 'icons'))) files.push(...fs.readdirSync(path.join(dir, 'icons')).map((f) => `icons/${f}`));
  return files.filter((f) => !f.endsWith('.mjs')).sort();
}

function sizes(dir) {
  const out = { bytes: {}, gzipBytes: {} };
  for (const f of pageFiles(dir)) {
    const data = fs.readFileSync(path.join(dir, f));
    out.bytes[f] = data.length;
    out.gzipBytes[f] = zlib.gzipSync(data, { level: 9 }).length;
  }
  out.bytes.total = Object.values(out.bytes).reduce((a, b) => a + b, 0);
  out.gzipBytes.total = Object.values(out.gzipBytes).reduce((a, b) => a + b, 0);
  return out;
}

function serve(dir, script) {
  const server = spawn(process.execPath, [script, dir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((r) => server.stdout.once('data', (d) => r({ server, url: d.toString().trim() })));
}

const browser = await chromium.launch({
  executablePath: chromiumPath,
  chromiumSandbox: process.getuid?.() !== 0,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});

async function phonePage() {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  // Bytes that came over the wire: not those a service worker or the browser's cache answered.
  const wire = { bytes: 0, cached: new Set() };
  cdp.on('Network.responseReceived', (e) => { if (e.response.fromServiceWorker || e.response.fromDiskCache) wire.cached.add(e.requestId); });
  cdp.on('Network.loadingFinished', (e) => { if (!wire.cached.has(e.requestId)) wire.bytes += e.encodedDataLength; });
  const probe = (q) => page.evaluate((q) => (window.Module && Module.calledRun && Module.capyFirstFrame)
    ? JSON.parse(Module.ccall('capy_probe', 'string', ['string'], [q])) : null, q);
  const waitFor = async (test) => { for (;;) { const s = await probe('state'); if (s && test(s)) return; await sleep(20); } };
  return { context, page, cdp, wire, probe, waitFor };
}

const levelOne = (s) => s.scene === 'Game' && s.game?.level === 1 && s.game?.canControl;

// The first visit (nothing kept yet), on `network` if given; then a second visit.
async function visit(url, network) {
  const p = await phonePage();
  if (network) await p.cdp.send('Network.emulateNetworkConditions', network);
  await p.page.goto(url, { waitUntil: 'commit' });
  await p.page.waitForFunction(() => window.Module && Module.capyFirstFrame, null, { timeout: 120000 });
  const out = { firstFrameMs: Math.round(await p.page.evaluate(() => Module.capyFirstFrame)) };
  await p.waitFor(levelOne);
  out.level1ReadyMs = Math.round(await p.page.evaluate(() => performance.now()));
  out.level1ReadyLessLoaderWaitsMs = out.level1ReadyMs - 4000;
  out.firstVisitWireBytes = p.wire.bytes;
  // Once a service worker has kept the build, a second visit needs next to nothing.
  await p.page.evaluate(() => navigator.serviceWorker?.ready && Promise.race([navigator.serviceWorker.ready, new Promise((r) => setTimeout(r, 5000))]));
  await sleep(1000);
  p.wire.bytes = 0;
  await p.page.reload({ waitUntil: 'commit' });
  await p.page.waitForFunction(() => window.Module && Module.capyFirstFrame, null, { timeout: 120000 });
  out.secondVisitWireBytes = p.wire.bytes;
  out.secondVisitFirstFrameMs = Math.round(await p.page.evaluate(() => Module.capyFirstFrame));
  await p.context.close();
  return out;
}

async function level40(url) {
  const p = await phonePage();
  await p.page.goto(url, { waitUntil: 'commit' });
  await p.waitFor((s) => s.scene === 'Game');
  // A profile that reached level 40 and has seen every introduction: no popup over the board.
  const entries = { bestLevel: { i: 40 }, IsFirstPlay: { i: 1 } };
  for (const name of ['Freeze', 'Shuffle', 'Rocket', 'KeyAndLock', 'LockedCell', 'Stone', 'LockDirection'])
    entries['Introduce_' + name] = { i: 1 };
  await p.page.evaluate((entries) => localStorage.setItem('capy.profile', JSON.stringify({ version: 1, entries })), entries);
  await p.page.reload({ waitUntil: 'commit' });
  await p.waitFor((s) => s.screens?.MainMenu?.active === true);
  await sleep(1000);
  const play = await p.probe('click MainMenu.PressedPlayBtn');
  const f = await p.page.evaluate(() => Module.capyFrame);
  await p.page.touchscreen.tap((f.x + play[0]) / f.pixelRatio, (f.y + f.height - play[1]) / f.pixelRatio);
  await p.waitFor((s) => s.game?.level === 40 && s.board?.characters?.length > 0);
  await sleep(6000);
  await p.probe('work');
  const intervals = await p.page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const tick = (t) => { times.push(t); if (times.length < 301) requestAnimationFrame(tick); else resolve(times); };
    requestAnimationFrame(tick);
  }));
  const gaps = intervals.slice(1).map((t, i) => t - intervals[i]).sort((a, b) => a - b);
  const out = {
    work: await p.probe('work'),
    frameIntervalMs: { mean: gaps.reduce((a, b) => a + b, 0) / gaps.length, p50: gaps[Math.floor(gaps.length / 2)], p99: gaps[Math.floor(gaps.length * 0.99)] },
    capybaras: (await p.probe('state')).board.characters.length,
  };
  await p.page.screenshot({ path: path.join(shotDir, 'level40.png') });
  await p.context.close();
  return out;
}

async function measure(dir, script) {
  const { server, url } = await serve(dir, script);
  try {
    const out = sizes(dir);
    out.local = await visit(url);
    out.fourG = await visit(url, FOUR_G);
    out.level40 = await level40(url);
    return out;
  } finally {
    server.kill();
  }
}

const result = { after: await measure(webDir, path.join(here, '../../tools/web/serve.mjs')) };
if (baseDir) {
  result.before = await measure(baseDir, baseServer);
  const ratio = (a, b) => (b ? Math.round((a / b) * 1000) / 1000 : null);
  const { after, before } = result;
  result.ratios = {
    gzipBytes: ratio(after.gzipBytes.total, before.gzipBytes.total),
    firstFrameLocal: ratio(after.local.firstFrameMs, before.local.firstFrameMs),
    firstFrameFourG: ratio(after.fourG.firstFrameMs, before.fourG.firstFrameMs),
    level1LessWaitsFourG: ratio(after.fourG.level1ReadyLessLoaderWaitsMs, before.fourG.level1ReadyLessLoaderWaitsMs),
    secondVisitWireBytes: ratio(after.local.secondVisitWireBytes, before.local.secondVisitWireBytes),
    level40FrameWork: ratio(after.level40.work.meanMs, before.level40.work.meanMs),
  };
}
console.log(JSON.stringify(result, null, 2));
await browser.close();
