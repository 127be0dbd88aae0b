// Runs before the game starts: the profile folder comes from IndexedDB, the
// page's touches become the engine's fingers, and sound waits for the first touch.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/profile');
  FS.mount(IDBFS, {}, '/profile');
  addRunDependency('profile');
  FS.syncfs(true, function (error) {
    if (error) console.error('hidepoint: the saved profile cannot be read: ' + error);
    removeRunDependency('profile');
  });
});

// One copy into IndexedDB at a time; a request during a copy starts another after it.
Module.hidepointStorage = {
  busy: false,
  again: false,
  persisted: 0,
  persist: function () {
    var storage = this;
    if (storage.busy) { storage.again = true; return; }
    storage.busy = true;
    FS.syncfs(false, function (error) {
      if (error) console.error('hidepoint: the profile cannot be saved: ' + error);
      else storage.persisted++;
      storage.busy = false;
      if (storage.again) { storage.again = false; storage.persist(); }
    });
  },
};

// Browsers start sound only after a gesture; the audio contexts made by the
// game are resumed on the first touch, click or key.
(function () {
  var Native = window.AudioContext || window.webkitAudioContext;
  if (!Native) return;
  var contexts = Module.hidepointAudioContexts = [];
  function Tracked(options) {
    var context = new Native(options);
    contexts.push(context);
    return context;
  }
  Tracked.prototype = Native.prototype;
  window.AudioContext = window.webkitAudioContext = Tracked;
  function resume() {
    contexts.forEach(function (c) { if (c.state === 'suspended') c.resume(); });
  }
  ['touchend', 'pointerup', 'keydown', 'click'].forEach(function (name) {
    window.addEventListener(name, resume, true);
  });
})();

// Touches reach the game as fingers with ids and phases, in framebuffer pixels
// from the bottom-left. They are taken before the window's own mouse emulation.
(function () {
  var phases = { touchstart: 0, touchmove: 1, touchend: 3, touchcancel: 4 };
  var fingers = new Map();  // the browser's touch identifier -> the engine's finger id
  function fingerFor(identifier) {
    if (fingers.has(identifier)) return fingers.get(identifier);
    var used = new Set(fingers.values()), id = 0;
    while (used.has(id)) id++;
    fingers.set(identifier, id);
    return id;
  }
  function onTouch(event) {
    var canvas = Module.canvas;
    if (!canvas || event.target !== canvas || !Module.calledRun) return;
    event.preventDefault();
    event.stopPropagation();
    var rect = canvas.getBoundingClientRect();
    var phase = phases[event.type];
    for (var i = 0; i < event.changedTouches.length; i++) {
      var t = event.changedTouches[i];
      var x = (t.clientX - rect.left) * canvas.width / rect.width;
      var y = canvas.height - (t.clientY - rect.top) * canvas.height / rect.height;
      var finger = fingerFor(t.identifier);
      if (phase >= 3) fingers.delete(t.identifier);
      Module._hp_touch(finger, phase, x, y);
    }
  }
  Object.keys(phases).forEach(function (name) {
    window.addEventListener(name, onTouch, { capture: true, passive: false });
  });
})();

// A page that is hidden or left may not come back: the profile goes out now.
(function () {
  function flush() { if (Module.calledRun) Module._hp_flush(); }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
})();
