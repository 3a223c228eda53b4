// Headless Chromium for the browser tests and the scripts beside them.
import puppeteer from "puppeteer-core";

export function launchChromium(options = {}) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    // Root, as CI is, cannot use Chromium's sandbox.
    args: ["--no-sandbox", "--disable-gpu", "--mute-audio"],
    ...options,
  });
}
