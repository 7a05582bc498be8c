// Keeps the page's files in the browser through a service worker (service-worker.js), so that the game
// plays on the next visit without a network. Browsers give service workers only to pages of https and of
// this machine; elsewhere the page simply loads from the network each time.
'use strict';

(function () {
  if (!('serviceWorker' in navigator)) return;
  // After the first frame: the worker's downloads must not slow down the first visit's start.
  window.addEventListener('load', () => {
    const started = window.hoshikuzu ? window.hoshikuzu.ready.catch(() => {}) : Promise.resolve();
    started
      .then(() => navigator.serviceWorker.register('service-worker.js'))
      .catch((error) => console.warn(`The game is not kept for playing offline: ${error.message}`));
  });
})();
