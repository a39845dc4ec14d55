// page.js — the page around one game: it hands the game its canvas, says
// when the game runs and when it has ended, and starts it again on request.
// The game itself (NAME.js and NAME.wasm) takes the keyboard while it runs.
(function () {
  'use strict';
  const name = document.title;
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const again = document.getElementById('again');

  const say = (text) => { status.textContent = text; };

  window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onRuntimeInitialized: () => {
      say(name + ' is running.');
      canvas.focus();
    },
    onAbort: (what) => say(name + ' stopped: ' + what),
    arcadeEnded: (exitStatus) => {
      say(exitStatus === 0 ? name + ' has ended.' : name + ' could not start.');
      again.hidden = false;
      again.focus();
    },
  };

  again.addEventListener('click', () => {
    again.hidden = true;
    say(name + ' is running.');
    canvas.focus();
    window.Module.arcadeRestart();
  });
}());
