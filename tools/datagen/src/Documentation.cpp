/*
 * Builds the player's HTML help page by joining nine fixed text pieces in memory. The first piece
 * opens the document and carries the style rules and the table of contents, the middle ones hold
 * one section each, and the last also closes the document. No piece is valid HTML on its own, so
 * the order of joining matters. The pieces depend on each other through heading ids and shared
 * styles. Nothing is read from the game's code or settings, so a change there has to be carried
 * into the text by hand. Writing the page to disk is left to the caller.
 */
#include "Documentation.h"

namespace datagen {

namespace {

// Leaves body and html open for the later pieces; the closing tags stand at the end of kFiles. The
// Contents links work only while each href matches the id of an h2 further on, so "#play" needs
// id="play" in kPlay. In these raw strings quotes and backslashes need no escaping, but a closing
// parenthesis directly followed by a double quote would end the literal early. The text starts
// right after the opening parenthesis so that the doctype comes first, without a blank line.
const char kHead[] = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Zarvok NTHRN</title>
<style>
body { font-family: sans-serif; max-width: 52em; margin: 2em auto; padding: 0 1em; background: #0b0b1e; color: #e0e0f0; }
h1, h2 { color: #ffb040; }
a { color: #80c0ff; }
table { border-collapse: collapse; }
th, td { border: 1px solid #404070; padding: 0.3em 0.8em; text-align: left; }
kbd { background: #303050; border-radius: 3px; padding: 0 0.3em; }
</style>
</head>
<body>
<h1>Zarvok NTHRN</h1>
<p>The chickens are back, and they want revenge. Fly your spaceship from planet to planet, wave after wave, alone,
with a friend at the same computer or with pilots on your local network and the internet.</p>
<p>Contents: <a href="#start">Getting started</a> &middot; <a href="#controls">Controls</a> &middot;
<a href="#modes">Game modes</a> &middot; <a href="#play">Playing</a> &middot; <a href="#network">Network games</a>
&middot; <a href="#options">Options</a> &middot; <a href="#editor">Level editor</a> &middot;
<a href="#files">Where your files live</a></p>
)";

// Raw strings switch off C++ escapes, not HTML ones, so a menu path is written with &gt; and a
// literal ampersand or less-than sign would need its entity too. The kbd boxes get their look from
// the style block in kHead.
const char kStart[] = R"(<h2 id="start">Getting started</h2>
<p>On the first start the game speaks the language of your system's language settings (<code>LANG</code>;
English when it does not offer that language) and asks for your pilot's name. To choose another language, pick
<b>Options &gt; Language</b>: the game starts again and shows the flags of its languages; click one with the mouse
(that screen takes no keys). <b>Save the World</b> opens your career: <b>Fly mission</b> starts a game, and the
career screen also shows your medals, statistics and unlockables, and lets you customise your ship. <b>Hall of
Fame</b> shows the best scores played on this computer. Every other menu works with the mouse or with the keyboard
alone: arrow keys move between the menu items and <kbd>Return</kbd> chooses one.</p>
)";

// The keys are typed in by hand, and some appear again elsewhere: T and Esc in kNetwork, F9 in
// kFiles. A changed default needs all those places edited. Each table row must fill four cells, in
// the header's order, or its keys slide under the wrong player. The "below" link jumps to the
// heading id in kFiles.
const char kControls[] = R"(<h2 id="controls">Controls</h2>
<table>
<tr><th>Action</th><th>Player 1</th><th>Player 2</th><th>Mouse</th></tr>
<tr><td>Fly</td><td>Arrow keys</td><td><kbd>W</kbd> <kbd>A</kbd> <kbd>S</kbd> <kbd>D</kbd></td>
<td>the ship follows the pointer</td></tr>
<tr><td>Primary fire</td><td><kbd>Space</kbd></td><td><kbd>Left Shift</kbd></td><td>left button</td></tr>
<tr><td>Satellite fire</td><td><kbd>M</kbd></td><td><kbd>Left Ctrl</kbd></td><td>right button</td></tr>
<tr><td>Missile</td><td><kbd>Return</kbd></td><td><kbd>Left Alt</kbd></td><td>middle button</td></tr>
</table>
<p>Keyboard and mouse work together. Once you fly with the keys, moving the mouse alone leaves the ship where
it is; click a mouse button to hand the steering back to the pointer. A joystick or gamepad steers as well.</p>
<ul>
<li><kbd>Esc</kbd> or <kbd>Pause</kbd>: the in-game menu (resume, or quit the game). A one-player game is saved
after each wave, so <b>Continue game</b> goes on from the last wave you finished; two-player and network games are
not saved.</li>
<li><kbd>T</kbd>: chat with the other players of a network game.</li>
<li><kbd>F9</kbd>: saves a screenshot into your user folder (see <a href="#files">below</a>); the game names the
file at the top of the screen for a few seconds.</li>
<li><kbd>Ctrl</kbd>+<kbd>Alt</kbd>+<kbd>X</kbd>: emergency stop, ends any game at once.</li>
</ul>
<p>Every key can be changed in <b>Options &gt; Controls</b>: the keys of each player, the mouse buttons, the
steering sensitivity, the chat key and the joystick dead zone.</p>
)";

// The network mode names return as the bold list items of kNetwork, and "Continue game" is
// explained further in kControls, which says that only one-player games are saved. Keep the
// wording equal in these places.
const char kModes[] = R"(<h2 id="modes">Game modes</h2>
<ul>
<li><b>One player</b>: fly solo. Choose <b>New game</b> with a difficulty (Rookie, Veteran or Superstar hero) and
a starting chapter you have reached, or <b>Continue game</b> from where you last left.</li>
<li><b>Two players</b>: two pilots share this computer and fight side by side, each with their own keys.</li>
<li><b>Local network</b>: team up with friends whose computers are on the same local network.</li>
<li><b>Internet (friends)</b>: meet friends on the internet who chose the same keyword.</li>
<li><b>Internet</b>: join forces with pilots from all over the world.</li>
</ul>
)";

// "Keys" here are things the player catches, so they are set in bold; the kbd tag is kept for
// keyboard keys. Missiles and satellites go by the same names as in the controls table of
// kControls.
const char kPlay[] = R"(<h2 id="play">Playing</h2>
<p>Each chapter of the campaign takes you to a new planet, one wave of invaders after another, with a boss at the
end. Shoot the chickens, dodge their eggs and catch what they drop:</p>
<ul>
<li><b>Gifts</b> hold a weapon: a new one for your ship, or more strength for the one you carry.</li>
<li><b>Power-ups</b> make your weapon stronger.</li>
<li><b>Food</b> adds up to missiles, which clear the screen.</li>
<li><b>Keys</b> buy unlockables in your career.</li>
<li><b>Containers</b> release satellites that fly and fire beside your ship.</li>
</ul>
<p>Firing heats your weapon up: watch the gauge, as an overheated weapon stops until it has cooled down. Every
boss has a weak spot. Touching the walls of a planet's terrain damages your ship. When you have no lives left in a
network game, wait for the next wave to join in again.</p>
)";

// The UDP port stands twice in the local network item, once for the broadcast and once for the
// firewall advice, so both must change together.
const char kNetwork[] = R"(<h2 id="network">Network games</h2>
<p>Before your first internet game or score upload, run <b>Options &gt; Network Wizard</b>. It tests the link to
the game's online service (this test must pass before internet games and uploads), measures the speed of your
computer (a network game needs at least 20 frames per second) and lets you set up your connection.</p>
<ul>
<li><b>Local network</b> games find each other by broadcast on UDP port 23016. The first computer that finds no
game becomes the host and waits; the others join it. Let UDP port 23016 through your firewall.</li>
<li><b>Internet</b> games meet through the game's master server, which pairs pilots and says which computer
hosts. In the network game options you can host a game and wait for others (<b>Do not match</b>), choose how far
away other players may be, and make the game always use the same port (<b>Force port</b>) so that you can open
that one UDP port in your firewall.</li>
</ul>
<p>While a network game runs, the scoreboard shows each player's score, lives and ping in turn, and <kbd>T</kbd>
opens the chat line. Anyone's <kbd>Esc</kbd> pauses the game for everyone; any player can resume it.</p>
)";

// The menu names described here are also used as directions in other sections: Language in kStart,
// Controls in kControls and Network Wizard in kNetwork. Renaming one means searching the whole
// page.
const char kOptions[] = R"(<h2 id="options">Options</h2>
<p><b>Options</b> holds the gameplay settings (tips, satellites that fire with the main weapon, the mission
progress screen), the controls, the graphics (detail, and under Advanced Options the video mode, full screen,
frame-rate limit and vertical sync), the sound (quality, effects and music volumes, music in the game, mute), the
Network Wizard and the language. <b>Help</b> opens this page; the game closes first.</p>
<p>When the game does not start in your display mode, start it with <code>-safe</code>: it opens in a window 800
pixels wide and keeps that mode for later starts, until you choose another one under <b>Advanced Options</b>.</p>
<p>The gameplay box <b>Allow cheats</b> is kept with your settings but changes nothing: this version of the game
has no cheat keys.</p>
)";

// A key may have two rows when its effect depends on the selected object, as A does for a trigger
// and for a path; the word in parentheses tells them apart. The saved .lev copies are listed again
// in kFiles.
const char kEditor[] = R"(<h2 id="editor">Level editor</h2>
<p>Started as <code>zarvok -edit water</code> (or <code>cave</code>, <code>storm</code>, <code>earth</code>, or the
path of a <code>.lev</code> file), the game opens that level in its level editor. <kbd>F5</kbd> saves it into your
user folder as <code>water.lev</code>; from then on the editor opens your copy, and a game flies your copy in place
of the planet's own level (a game refuses a level while an object in it is unfinished: the editor names those when
it saves). Delete the file to fly the planet's own level again. <kbd>Esc</kbd> asks whether to save before leaving.
Three lines at the bottom of the editor name its keys.</p>
<table>
<tr><th>Key</th><th>Does</th></tr>
<tr><td><kbd>F1</kbd></td><td>opens or closes the list of classes; <kbd>Ctrl</kbd>+<kbd>X</kbd> on a class places
one at the pointer</td></tr>
<tr><td><kbd>F2</kbd>, <kbd>F3</kbd></td><td>the level's values, the editor's values</td></tr>
<tr><td>mouse wheel, middle button</td><td>zoom, move the view</td></tr>
<tr><td>click, drag</td><td>selects an object (its values show in the panel), moves it</td></tr>
<tr><td><kbd>R</kbd> / <kbd>S</kbd> + drag</td><td>turns / scales the selected object</td></tr>
<tr><td><kbd>Ctrl</kbd>+<kbd>V</kbd>, <kbd>Delete</kbd>, <kbd>Ctrl</kbd>+<kbd>Z</kbd></td><td>copies, deletes,
puts back where it was when selected</td></tr>
<tr><td><kbd>Ctrl</kbd>+<kbd>B</kbd></td><td>picks a picture for the selected object</td></tr>
<tr><td><kbd>Ctrl</kbd>+<kbd>L</kbd> (trigger)</td><td>links the object under the pointer to the selected trigger
(again: unlinks it); the trigger builds what it links when the camera passes it</td></tr>
<tr><td><kbd>A</kbd> (trigger)</td><td>sets where the trigger fires: the rail point nearest the pointer</td></tr>
<tr><td><kbd>A</kbd> (path)</td><td>adds a vertex at the pointer</td></tr>
</table>
)";

// Must stay the last piece, as it closes body and html. The file names spell out the product id
// that Generator.cpp holds in kProductId, so changing that constant does not change this text. The
// "dat*" wildcard also covers the doubled-resolution archives, whose names only gain ".hq2x" at
// the end.
const char kFiles[] = R"(<h2 id="files">Where your files live</h2>
<p>Everything the game writes for you is kept in your user folder,
<code>$XDG_DATA_HOME/Quorvane/ZVKGrimtidedemo/5.05/</code>, that is
<code>~/.local/share/Quorvane/ZVKGrimtidedemo/5.05/</code> unless you set <code>XDG_DATA_HOME</code>. Started
with <code>--user-dir DIR</code>, the game uses <code>DIR/Quorvane/ZVKGrimtidedemo/5.05/</code> instead.</p>
<table>
<tr><th>File</th><th>What it holds</th></tr>
<tr><td><code>ZVKGrimtidedemo.cfg</code></td><td>the settings, as text</td></tr>
<tr><td><code>ZVKGrimtidedemo.hst</code></td><td>the game options and the Hall of Fame</td></tr>
<tr><td><code>ZVKGrimtidedemo.pro</code></td><td>the pilots' profiles: careers, statistics, saved games</td></tr>
<tr><td><code>ZVKGrimtidedemo.log</code></td><td>the log of the last run, sent with a crash report</td></tr>
<tr><td><code>crash.ZVKGrimtidedemo.net</code></td><td>the recording of the game being played; deleted when a
game ends normally, so it stays only after a crash, to be sent with the crash report</td></tr>
<tr><td><code>*.bmp</code></td><td>screenshots taken with <kbd>F9</kbd></td></tr>
<tr><td><code>*.lev</code></td><td>levels saved in the level editor, flown in place of the planet's own</td></tr>
</table>
<p>The game's own data (the archives <code>ZVKGrimtidedemo.dat*</code> and this page) lies beside the program.
Deleting the user folder starts the game afresh.</p>
</body>
</html>
)";

}  // namespace

// Takes no input and keeps no state, so each call builds an equal, independent string. generateAll
// writes its bytes unchanged to readme.htm in the output folder, after both archive sets are
// packed.
std::string playerDocumentation()
{
    // The first piece is wrapped in std::string because two character arrays cannot be added with
    // +; from there each + appends to a string, left to right. The pieces follow the order of the
    // Contents links. A new section needs three edits: its constant, a link in kHead and a term
    // here, before kFiles. Each piece ends with a newline, so the next one starts on its own line.
    return std::string(kHead) + kStart + kControls + kModes + kPlay + kNetwork + kOptions + kEditor + kFiles;
}

}  // namespace datagen
