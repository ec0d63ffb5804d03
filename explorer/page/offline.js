// The offline copy: the service worker answers from its cache at once and
// fetches a new version behind it; when one has been installed, the page
// offers it.
import {$} from './app.js';

export function keep_offline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('service-worker.js').then((registration) => {
    const offer = (worker) => {
      if (!worker || !navigator.serviceWorker.controller) return;   // the first copy, nothing to replace
      $('update').hidden = false;
      $('reload').onclick = () => worker.postMessage('take over');
    };
    offer(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => { if (worker.state === 'installed') offer(worker); });
    });
  }, (error) => console.warn('no offline copy: ' + error));
  let reloading = false;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (!$('update').hidden && !reloading) {
      reloading = true;
      location.reload();
    }
  });
}
