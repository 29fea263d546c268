// What the page's tests share: the checks and their failures, waiting for
// a condition with a deadline, the browsers, the options menu and dialogs.
'use strict';
const path = require('path');
const puppeteer = require('puppeteer-core');

// Set as the run starts: its private folder, and the folder for the
// pictures of docs/web (none unless asked for).
const config = { tmp: null, shots: null };
const failures = [];

function check(ok, what) {
  if (!ok) failures.push(what);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}

async function waitFor(what, condition, seconds = 20) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

// A page whose browser speaks Japanese when pictures for docs/web are taken.
async function newPage(browser) {
  const page = await browser.newPage();
  if (config.shots) await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'language', { get: () => 'ja-JP' }));
  return page;
}

const dialogOpen = (page, id) => page.evaluate((d) => document.getElementById(d).open, id);

// An item of the options menu by its access key, and the dialog it opens.
async function openOptionItem(page, letter) {
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyO');
  await page.keyboard.up('Alt');
  await waitFor('the options menu', () => page.evaluate(() =>
    !document.querySelector('[data-key=o]').parentElement.querySelector('.menu-items').hidden));
  await page.keyboard.press(letter);
}
async function openOption(page, letter, dialog) {
  await openOptionItem(page, letter);
  await waitFor(`the ${dialog} dialog`, () => dialogOpen(page, dialog));
}

// Debian's Chromium, headless, with a fresh profile of this run's own.
function launchBrowser(profile, { defaultViewport, extraArgs = [] } = {}) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${path.join(config.tmp, profile)}`, ...extraArgs];
  if (process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args,
    ...(defaultViewport === undefined ? {} : { defaultViewport }) });
}

module.exports = { config, failures, check, waitFor, newPage, dialogOpen, openOptionItem, openOption, launchBrowser };
