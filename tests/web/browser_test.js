// The browser build played in Debian's Chromium on a phone-sized, touch page:
//   node browser_test.js SITE_DIR SCREENSHOT_DIR
// Wins free-flight level 1 by the page's script (?script=level1_win.sky), reloads
// and checks the coins were kept, refuses a second tab, starts the sound with the first touch, plays
// offline from the service worker's cache, checks the manifest installs, and plays a
// handful of the desktop suite's flows. Prints
// the figures (download size, first frame, memory) and exits non-zero on a failure.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync, spawn } = require('child_process');
const os = require('os');
const { chromium } = require('playwright-core');
const { serve } = require('./serve.js');

const [site, shots] = process.argv.slice(2);
const PHONE = { viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
// The desktop suite's flows, at the 1280x720 their touches are written for, each on fresh storage.
const FLOWS = ['menus_boot', 'flight_touch_controls', 'level_free_flight_storm_win', 'hangar_weapons'];
const WIDE = { viewport: { width: 1280, height: 720 }, hasTouch: true };

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch (e) { /* next */ }
  }
  return null;
}

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

function pointsIn(lines) {
  const line = lines.filter((l) => l.startsWith('Points = int ')).pop();
  return line === undefined ? null : Number(line.slice('Points = int '.length));
}

async function open(context, query, lines) {
  const page = await context.newPage();
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  await page.goto(`${context.skyBase}index.html${query}`);
  return page;
}

async function scriptExit(page) {
  await page.waitForFunction(() => window.skyScriptExit !== undefined, null, { timeout: 600000, polling: 500 });
  return page.evaluate(() => window.skyScriptExit);
}

async function saved(page) {
  await page.waitForFunction(() => (window.skySaves || 0) > 0 && !window.skyPersisting(), null,
                             { timeout: 30000, polling: 100 });
}

// A browser of our own on a profile folder, so it can be killed outright and
// started again on the same storage.
async function ownBrowser(executable, args, profile, port) {
  const child = spawn(executable, [...args, '--headless=new', `--user-data-dir=${profile}`,
                                   `--remote-debugging-port=${port}`, 'about:blank'],
                      { detached: true, stdio: 'ignore' });
  for (let i = 0; i < 100; i++) {
    try { return { child, browser: await chromium.connectOverCDP(`http://127.0.0.1:${port}`) }; } catch (e) {
      await new Promise((r) => setTimeout(r, 200));
    }
  }
  throw new Error('the browser did not start');
}

// SIGKILL the browser at a random moment around the copy of a flush to IndexedDB,
// a few times: a copy the page saw finish is always there afterwards; one cut
// short leaves the value before it, never a broken store.
async function killDuringFlush(executable, args, base) {
  for (let round = 0; round < 3; round++) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sky-web-kill-'));  // fresh storage each round
    try {
      const port = 9300 + Math.floor(Math.random() * 500);
      let { child, browser } = await ownBrowser(executable, args, profile, port);
      let page = await browser.contexts()[0].newPage();
      await page.goto(`${base}index.html?script=flush_points.sky`);
      await page.waitForFunction(() => window.skyScriptExit !== undefined, null, { timeout: 120000 });
      if (round === 0) {
        await saved(page);  // once surely after the copy, then at random moments around it
      } else {
        await page.waitForTimeout(Math.random() * 300);
      }
      const acknowledged = await page.evaluate(() => (window.skySaves || 0) > 0 && !window.skyPersisting());
      process.kill(-child.pid, 'SIGKILL');
      await new Promise((r) => child.once('exit', r));
      ({ child, browser } = await ownBrowser(executable, args, profile, port + 1));
      page = await browser.contexts()[0].newPage();
      const lines = [];
      page.on('console', (m) => lines.push(m.text()));
      await page.goto(`${base}index.html?script=prefs.sky`);
      const code = await scriptExit(page);  // the store opened: nothing broken
      const points = pointsIn(lines);
      check(code === 0 && (points === 1234 || (!acknowledged && points === null)),
            `killed ${acknowledged ? 'after' : 'during'} the copy, round ${round + 1}: Points ${points}`);
      await browser.close();
      process.kill(-child.pid, 'SIGKILL');
      await new Promise((r) => child.once('exit', r));
    } finally {
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
}

async function main() {
  const executable = findChromium();
  if (!executable) { console.log('skip: no chromium on PATH'); return 0; }
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root has no user namespace sandbox
  const server = await serve(site, 0);
  const browser = await chromium.launch({ executablePath: executable, args });
  const context = await browser.newContext(PHONE);
  context.skyBase = `http://127.0.0.1:${server.address().port}/`;
  try {
    // 1. The level won by script, its coins printed from the store.
    const first = [];
    const page = await open(context, '?script=level1_win.sky', first);
    const code = await scriptExit(page);
    check(code === 0, `level 1 script exit code ${code}`);
    const points = pointsIn(first);
    check(points > 0, `coins after the win: ${points}`);
    await saved(page);
    await page.waitForTimeout(1000);
    await page.screenshot({ path: path.join(shots, 'phone_level1_win.png') });
    // A real finger on the level-complete panel's MAIN MENU, through the browser's touch events.
    const scene = () => page.evaluate(() => Module.UTF8ToString(Module._SkyActiveScene()));
    check(await scene() === 'GamePlay', 'the win is shown in GamePlay');
    await page.touchscreen.tap(513, 314);
    await page.waitForFunction(() => Module.UTF8ToString(Module._SkyActiveScene()) !== 'GamePlay', null,
                               { timeout: 20000 }).catch(() => {});
    check(await scene() !== 'GamePlay', `a tap on MAIN MENU leaves the level (now ${await scene()})`);

    // 2. A reload keeps them (IndexedDB), and the first frame comes quickly.
    const second = [];
    await page.close();
    const again = await open(context, '?script=prefs.sky', second);
    check(await scriptExit(again) === 0, 'prefs script after the reload');
    check(pointsIn(second) === points, `coins after the reload: ${pointsIn(second)} (were ${points})`);
    await again.waitForFunction(() => window.skyFirstFrame !== undefined, null, { timeout: 30000 });
    const firstFrame = await again.evaluate(() => window.skyFirstFrame / 1000);
    const memory = await again.evaluate(() => Module.HEAPU8.length / (1024 * 1024));

    // A second tab is refused while this one plays.
    const extra = await open(context, '', []);
    await extra.waitForFunction(() => window.skyRefused === true, null, { timeout: 30000 });
    check(await extra.evaluate(() => window.skyStarted === undefined), 'a second tab is refused and starts nothing');
    await extra.close();

    // 3. Sound waits for the first touch, then runs.
    await again.touchscreen.tap(420, 200);
    await again.waitForTimeout(500);
    const states = await again.evaluate(() => window.skyAudioStates());
    check(states.length > 0 && states.every((s) => s === 'running'), `audio after the first touch: ${states}`);
    await again.waitForTimeout(7000);  // the boot's loading screen, then the menu
    await again.screenshot({ path: path.join(shots, 'phone_menu.png') });

    // 4. Offline: the service worker's cache plays the page again.
    await again.waitForFunction(() => navigator.serviceWorker.controller !== null ||
                                      navigator.serviceWorker.ready.then(() => true), null, { timeout: 30000 });
    await again.waitForFunction(async () => (await caches.keys()).length > 0 &&
                                            (await (await caches.open((await caches.keys())[0])).keys()).length >= 8,
                                null, { timeout: 60000, polling: 500 });
    await again.close();
    await context.setOffline(true);
    const offline = [];
    const cached = await open(context, '', offline);
    await cached.waitForFunction(() => window.skyFirstFrame !== undefined, null, { timeout: 60000 });
    check(true, 'offline visit drew its first frame');
    await cached.close();
    await context.setOffline(false);

    // 5. The manifest names what an install needs, and its icons are there.
    const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
    const icons = manifest.icons.filter((i) => fs.existsSync(path.join(site, i.src)));
    check(manifest.name && manifest.start_url && manifest.display && icons.length === manifest.icons.length &&
          manifest.icons.some((i) => i.sizes === '512x512'), 'manifest and its icons');

    // The first run's name typed on the phone's keyboard (fresh storage): a tap on the
    // field opens it, the letters reach the field, Enter ends the edit.
    {
      const own = await browser.newContext(PHONE);
      own.skyBase = context.skyBase;
      const first = await open(own, '', []);
      await first.waitForFunction(() => window.skyFirstFrame !== undefined, null, { timeout: 30000 });
      await first.waitForTimeout(8000);  // the boot's 6 s, then the name panel
      await first.touchscreen.tap(421, 179);
      await first.waitForFunction(() => document.activeElement && document.activeElement.id === 'keyboard', null,
                                  { timeout: 5000 }).catch(() => {});
      check(await first.evaluate(() => document.activeElement.id) === 'keyboard',
            'a tap on the name field opens the keyboard');
      await first.keyboard.insertText('Ace');
      await first.keyboard.press('Enter');
      await first.waitForTimeout(500);
      await first.screenshot({ path: path.join(shots, 'phone_name_typed.png') });
      check(await first.evaluate(() => document.activeElement.id) !== 'keyboard', 'Enter closes the keyboard');
      await own.close();
    }

    // 6. The same flows as on the desktop.
    for (const flow of FLOWS) {
      const own = await browser.newContext(WIDE);
      own.skyBase = context.skyBase;
      const lines = [];
      const code = await scriptExit(await open(own, `?script=${flow}.sky`, lines));
      check(code === 0, `flow ${flow} exit code ${code}`);
      if (code !== 0) console.log(lines.filter((l) => /line \d+|expect/.test(l)).slice(-10).join('\n'));
      await own.close();
    }

    // 7. Killed around a flush, nothing acknowledged is lost.
    await killDuringFlush(executable, args, context.skyBase);

    const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length / (1024 * 1024);
    const download = ['skyborne.wasm', 'skyborne.data', 'skyborne.js'].reduce((s, f) => s + gz(f), 0);
    console.log(`figures: download ${download.toFixed(2)} MB gzip; first frame ${firstFrame.toFixed(2)} s after ` +
                `the page load began; wasm memory ${memory.toFixed(0)} MB`);
  } finally {
    await browser.close();
    server.close();
  }
  return failures ? 1 : 0;
}

main().then((code) => process.exit(code), (err) => { console.error(err); process.exit(1); });
