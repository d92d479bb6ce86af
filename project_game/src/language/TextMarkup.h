#pragma once

// Special characters of the text tables, named for translators. They are string literals, so a
// table row joins them with its words: {TXT_BACK, ICON_BACK u"  Back"}.
//
// Colours (shown where a text is laid out in a text box: hints, message lines, captions, bubbles).
// A colour holds until the next colour mark or the end of the text, also across a "|".
#define HIGHLIGHT u"\u001E{ffff00}"  // yellow: key names in tips, names and key words in the story
#define PLAIN u"\u001E{000001}"      // back to the default colour of the surface
#define BROWN u"\u001E{804000}"      // the Henperor's transmission
#define RED u"\u001E{ff0000}"        // a name inside the Henperor's transmission

// Icons of the menu font, selected by their code point. Keep each icon in the row where English has it.
#define ICON_CANCEL u"\u0002"
#define ICON_LEFT u"\u0003"
#define ICON_RIGHT u"\u0004"
#define ICON_UP u"\u0005"
#define ICON_DOWN u"\u0006"
#define ICON_BACK u"\u0009"
#define ICON_NEXT u"\u000A"
#define ICON_REFRESH u"\u000B"
#define ICON_DEFAULT u"\u000C"
#define ICON_HELP u"\u000D"
#define ICON_UNLOCK u"\u000E"
#define ICON_START u"\u0010"

// Other conventions of every table:
// - "|" breaks the line where the text is laid out in a text box; it is never shown.
// - Rows that the game formats keep exactly the conversions of the English row, in the same order
//   ("%s" is always a text, "%d" a whole number, "%.1lf" and the like a number with decimals).
//   No other row is formatted, so a "%" anywhere else is shown as it stands.
// - Every row must be present, in every language; an empty text ("") is a valid row.
