// games.js — the games of games.list for the browser tests and the
// frame-cost measurement: [{name, fields: {FIELD: [lines]}}] in the list's
// order, and each game's replay script (tests/GAME/replay.script) with the
// frames its "#: pictures LIST" line names.
'use strict';

const fs = require('fs');
const path = require('path');

const root = path.resolve(__dirname, '..', '..');

function readGames() {
  const games = [];
  for (const line of fs.readFileSync(path.join(root, 'games.list'), 'utf8').split('\n')) {
    if (/^\s*(#|$)/.test(line)) continue;
    const [, field, text] = line.match(/^([a-z]+)\s+(.*)$/) || [];
    if (field === 'game') {
      games.push({name: text.trim(), fields: {}});
    } else if (field && games.length) {
      (games[games.length - 1].fields[field] ||= []).push(text);
    } else {
      throw new Error(`games.list: cannot read the line '${line}'`);
    }
  }
  return games;
}

function replayOf(game) {
  const script = path.join(root, 'tests', game, 'replay.script');
  const pictures = fs.readFileSync(script, 'utf8').match(/^#: pictures (\S+)$/m);
  if (!pictures) throw new Error(`${script} has no '#: pictures LIST' line`);
  return {game, script, pictures: pictures[1]};
}

module.exports = {root, readGames, replayOf};
