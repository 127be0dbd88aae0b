// The browser build in Debian's Chromium, driven by Playwright: the main menu
// and a level on screen (screenshots under build-web/screenshots), a way from
// the main menu into a level by clicks on the canvas, two fingers at once in
// the level, sound started by the first click, the simulated ads' cards on
// screen and answering clicks, the profile kept across a reload of the page, and a damaged profile
// moved aside.
//   node web/test_web.mjs [build-web]
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { browserArguments, browserPath } from './browser.mjs';
import { serve } from './serve.mjs';

const folder = resolve(process.argv[2] ?? 'build-web');
const shots = join(folder, 'screenshots');
const viewport = { width: 1280, height: 720 };
const sceneIndex = { mainMenu: 1, levelSelect: 2, briefing: 3, level: 4 };

// One console command inside the page; its answer.
async function command(page, json) {
  const answer = await page.evaluate((line) => Module.ccall('hp_console', 'string', ['string'], [line]), JSON.stringify(json));
  return JSON.parse(answer);
}

async function waitFor(what, test, seconds = 30) {
  const giveUp = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > giveUp) throw new Error(`gave up waiting for ${what}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

async function open(page, url) {
  await page.goto(url);
  await waitFor('the game to start', () => page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun === true), 90);
}

const scene = async (page) => (await command(page, { op: 'time' })).sceneIndex;

async function waitForScene(page, index, seconds = 30) {
  await waitFor(`scene ${index}`, async () => (await scene(page)) === index, seconds);
}

// A full-screen ad between scenes is shown, then closed as its card's button would.
async function closeAnyAd(page, name) {
  const ads = await command(page, { op: 'ads' });
  if (!ads.showing) return;
  await page.screenshot({ path: join(shots, `ad_${name}.png`) });
  await waitFor('the ad to offer its close', async () => (await command(page, { op: 'ads' })).showing?.actions?.includes('close'), 10);
  const closed = await command(page, { op: 'ads', action: 'close' });
  if (!closed.ok) throw new Error(`the ad would not close: ${JSON.stringify(closed)}`);
}

// A real click on the canvas, at the middle of the UI object as laid out now.
async function clickOn(page, path) {
  const { x, y } = await pointOn(page, path);
  await page.mouse.click(x, y, { delay: 50 });
}

// The ad test screen: a rewarded video's card plays and is skipped by a click
// on its skip button; a banner shows as a strip.
async function adCards(page) {
  const ads = async () => command(page, { op: 'ads' });
  await command(page, { op: 'load', scene: 'AdTest' });
  await clickOn(page, '/Canvas/Mediation/Sequence4');
  await waitFor('the video card', async () => (await ads()).showing?.actions?.includes('skip'), 10);
  await page.screenshot({ path: join(shots, 'ad_video.png') });
  await clickOn(page, { ad: 'skip' });
  await waitFor('the card to go', async () => !(await ads()).showing, 5);
  await clickOn(page, '/Canvas/Audience/ShowBanner');
  await waitFor('the banner', async () => (await ads()).banners?.length > 0, 10);
  await page.screenshot({ path: join(shots, 'ad_banner.png') });
  await clickOn(page, '/Canvas/Audience/HideBanner');
  await command(page, { op: 'load', scene: sceneIndex.mainMenu });
}

// Every audio context the game made runs once the page was clicked.
async function soundStarted(page) {
  const states = await page.evaluate(() => Module.hidepointAudioContexts.map((c) => c.state));
  check(states.length > 0, 'the game made no audio context');
  await waitFor(`sound to start (contexts ${states})`,
    () => page.evaluate(() => Module.hidepointAudioContexts.every((c) => c.state === 'running')), 5);
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

const field = async (page, component, name) => (await command(page, { op: 'get', component, field: name })).value;

// The middle of a UI object, in the page's pixels.
async function pointOn(page, what) {
  const rect = await command(page, typeof what === 'string' ? { op: 'rect', path: what } : { op: 'rect', ...what });
  if (!rect.ok) throw new Error(`${JSON.stringify(what)}: ${rect.error}`);
  const box = await page.locator('#canvas').boundingBox();
  const scale = box.width / rect.screen[0];
  return { x: box.x + (rect.min[0] + rect.size[0] / 2) * scale,
           y: box.y + (rect.screen[1] - (rect.min[1] + rect.size[1] / 2)) * scale };
}

// Two fingers: the thumb holds the Aim control while the other drags over the
// scene, which turns the aim; both are the game's at once.
async function twoFingers(page) {
  const touch = await page.context().newCDPSession(page);
  const send = (type, touchPoints) => touch.send('Input.dispatchTouchEvent', { type, touchPoints });
  const aim = await pointOn(page, '/Canvas/HUD1/Controls/Aim');
  const drag = { x: 700, y: 300, id: 2 };
  const thumb = { x: aim.x, y: aim.y, id: 1 };
  await send('touchStart', [thumb]);
  await waitFor('the thumb to hold the aim', async () => (await field(page, 'InputManager', 'mouse2')) === 1, 10);
  const before = await field(page, 'StatesManager', 'lookPosition');
  await send('touchStart', [thumb, drag]);
  for (let step = 1; step <= 10; ++step) {
    await send('touchMove', [thumb, { ...drag, x: drag.x + step * 8, y: drag.y + step * 3 }]);
    await new Promise((done) => setTimeout(done, 50));
  }
  const after = await field(page, 'StatesManager', 'lookPosition');
  const held = await field(page, 'InputManager', 'mouse2');
  await page.screenshot({ path: join(shots, 'level_two_fingers.png') });
  await send('touchEnd', [thumb]);
  await send('touchEnd', []);
  await waitFor('the aim to end with the thumb', async () => (await field(page, 'InputManager', 'mouse2')) === 0, 10);
  const turned = Math.hypot(...after.map((v, i) => v - before[i]));
  check(held === 1, 'the dragging finger ended the thumb\'s aim');
  check(turned > 0.01, `the second finger did not turn the aim (moved ${turned})`);
  return turned;
}

// A profile that is no database, put into the page's storage before the game starts.
async function storeDamagedProfile(page) {
  await page.evaluate(() => new Promise((done, fail) => {
    const opening = indexedDB.open('/profile', 21);
    opening.onupgradeneeded = () => {
      opening.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    };
    opening.onerror = () => fail(opening.error);
    opening.onsuccess = () => {
      const writing = opening.result.transaction(['FILE_DATA'], 'readwrite');
      const files = writing.objectStore('FILE_DATA');
      const now = new Date();
      files.put({ timestamp: now, mode: 0o40777 }, '/profile');
      files.put({ timestamp: now, mode: 0o100666, contents: new TextEncoder().encode('no database here. '.repeat(400)) },
                '/profile/profile.db');
      writing.oncomplete = () => { opening.result.close(); done(); };
      writing.onerror = () => fail(writing.error);
    };
  }));
}

const profileFiles = (page) => page.evaluate(() => FS.readdir('/profile').filter((f) => f.startsWith('profile.db')));

async function damagedProfile(browser, url) {
  const context = await browser.newContext({ viewport });
  try {
    const page = await context.newPage();
    await page.goto(url + 'not-the-game');  // the game's origin, before the game
    await storeDamagedProfile(page);
    await open(page, url);
    await waitForScene(page, sceneIndex.mainMenu);
    const aside = (await profileFiles(page)).filter((f) => f.includes('.damaged-'));
    check(aside.length === 1, `the damaged profile was not moved aside: ${await profileFiles(page)}`);
    check((await command(page, { op: 'prefs', key: 'cash', type: 'int' })).value === 500, 'the fresh profile is not the first one');
    await new Promise((done) => setTimeout(done, 1500));
    await page.reload();
    await open(page, url);
    const kept = await profileFiles(page);
    check(kept.includes(aside[0]) && kept.includes('profile.db'), `after a reload the profile folder holds ${kept}`);
    return aside[0];
  } finally {
    await context.close();
  }
}

async function main() {
  mkdirSync(shots, { recursive: true });
  const server = await serve(folder, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: browserPath(),
    args: browserArguments,
  });
  const errors = [];
  try {
    const page = await browser.newPage({ viewport, hasTouch: true });
    page.on('pageerror', (e) => errors.push(e.message));
    await open(page, url);
    const webgl = await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2'));
    check(webgl, 'this Chromium offers no WebGL 2');

    await waitForScene(page, sceneIndex.mainMenu);
    await closeAnyAd(page, 'main_menu');
    await new Promise((done) => setTimeout(done, 1000));
    await page.screenshot({ path: join(shots, 'main_menu.png') });
    console.log('main menu on screen');
    await adCards(page);
    await soundStarted(page);
    console.log("ad cards on screen, skipped by a click on the card; sound started with the first click");
    await waitForScene(page, sceneIndex.mainMenu);

    // The profile: a change made now is in the browser's storage after a reload.
    const cash = (await command(page, { op: 'prefs', key: 'cash', type: 'int' })).value;
    const written = cash + 1234;
    await command(page, { op: 'prefs', key: 'cash', type: 'int', value: written });
    await new Promise((done) => setTimeout(done, 2500));  // the store writes once a second, then copies out
    await page.reload();
    await open(page, url);
    const kept = (await command(page, { op: 'prefs', key: 'cash', type: 'int' })).value;
    check(kept === written, `the profile did not survive a reload: cash ${kept}, written ${written}`);
    console.log(`profile kept across a reload (cash ${kept})`);

    // Into a level by clicks, as a player goes.
    await waitForScene(page, sceneIndex.mainMenu);
    await closeAnyAd(page, 'main_menu_again');
    await clickOn(page, '/Canvas/Play');
    await waitForScene(page, sceneIndex.levelSelect);
    await closeAnyAd(page, 'level_select');
    await new Promise((done) => setTimeout(done, 500));
    await page.screenshot({ path: join(shots, 'level_select.png') });
    await clickOn(page, '/Canvas/Page1/Level1');
    await waitForScene(page, sceneIndex.briefing);
    await closeAnyAd(page, 'briefing');
    await new Promise((done) => setTimeout(done, 700));
    await page.screenshot({ path: join(shots, 'briefing.png') });
    await clickOn(page, '/Canvas/Start');
    await waitForScene(page, sceneIndex.level, 60);
    await closeAnyAd(page, 'level');
    await new Promise((done) => setTimeout(done, 2000));
    await page.screenshot({ path: join(shots, 'level.png') });
    console.log('clicked from the main menu into level 1');
    const turned = await twoFingers(page);
    console.log(`two fingers at once: the thumb held the aim while the other turned it by ${turned.toFixed(3)}`);

    const aside = await damagedProfile(browser, url);
    console.log(`a damaged profile was moved aside to ${aside}, and both were kept across a reload`);

    check(errors.length === 0, `the page reported errors: ${errors.join('; ')}`);
    console.log(`test-web: passed; screenshots in ${shots}`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(`test-web: FAILED: ${e.message}`);
  process.exit(1);
});
