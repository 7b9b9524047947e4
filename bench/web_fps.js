// Frame rate and memory of the browser build in headless Chromium (SwiftShader):
//   taskset -c 0-3 node bench/web_fps.js [SECONDS] [WIDTHxHEIGHT]
// Free-flight level 1 at the lowest preset flown by the autopilot in the page's own
// loop (tests/web/bench_fly.sky); prints fps, the longest frame, the first frame
// after the page load and the WebAssembly heap at the start and the end.
'use strict';
const path = require('path');
const root = path.join(__dirname, '..');
const { chromium } = require(path.join(root, 'tests/web/node_modules/playwright-core'));
const { serve } = require(path.join(root, 'tests/web/serve.js'));

const seconds = Number(process.argv[2] || 20);
const [width, height] = (process.argv[3] || '1280x720').split('x').map(Number);

(async () => {
  const server = await serve(path.join(root, 'build-web/site'), 0);
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args });
  const page = await browser.newPage({ viewport: { width, height } });
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html?script=bench_fly.sky`);
  await page.waitForFunction(() => window.skyScriptExit !== undefined, null, { timeout: 300000 });
  await page.waitForFunction(() => window.skyFirstFrame !== undefined);
  const heapStart = await page.evaluate(() => Module.HEAPU8.length);
  const result = await page.evaluate((ms) => new Promise((done) => {
    let frames = 0, longest = 0, last = performance.now();
    const start = last;
    function tick(now) {
      frames++;
      longest = Math.max(longest, now - last);
      last = now;
      if (now - start < ms) requestAnimationFrame(tick); else done({ frames, ms: now - start, longest });
    }
    requestAnimationFrame(tick);
  }), seconds * 1000);
  const heapEnd = await page.evaluate(() => Module.HEAPU8.length);
  const first = await page.evaluate(() => window.skyFirstFrame / 1000);
  console.log(`${width}x${height}: ${(result.frames * 1000 / result.ms).toFixed(1)} fps over ${seconds} s, ` +
              `longest frame ${result.longest.toFixed(0)} ms; wasm heap ${heapStart >> 20} -> ${heapEnd >> 20} MB; ` +
              `first frame of the page's loop ${first.toFixed(2)} s after the load began (after the script)`);
  await browser.close();
  server.close();
})().catch((err) => { console.error(err); process.exit(1); });
