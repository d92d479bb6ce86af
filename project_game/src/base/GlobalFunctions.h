#pragma once
#include <cstdint>
#include <string>

#include "core/V3.h"

// Small functions the game's code uses everywhere.

// The main data archive beside the executable: program folder + product id + ".dat".
std::u16string dataArchivePath();
// An opaque colour with one or two of red, green and blue at full strength (never white), from the
// engine's random generator.
uint32_t randomBrightColor();
// Arcsine of |x| from a 256-entry table, linearly interpolated; above 1 it extrapolates the last segment.
float tableAsin(float x);
// The unit vector (0, 0, -1) turned by yaw -a and pitch b.
V3 directionFromAngles(float a, float b);
// Yaw in [-pi, pi] and pitch of a direction; inverts directionFromAngles for unit vectors.
void anglesFromDirection(float x, float y, float z, float& yaw, float& pitch);
// The signed turn from a to b the short way round, in [-pi, pi].
float shortestAngleBetween(float a, float b);
// The turn from heading towards the point `to` seen from `from`, the short way round, limited to ±maxTurn.
float limitedTurnTowards(float heading, const V3& from, const V3& to, float maxTurn);
// Where the ray from (x, y) in the direction angle leaves the rectangle (top is the larger y); z is kept.
V3 pointOnRectEdge(float x, float y, float z, float angle, float left, float top, float right, float bottom);
// The distance covered after t seconds by a move that cruises at speed and brakes at the deceleration so as
// to stop exactly at distance; done (when given) tells whether the move has ended.
float approachDistance(float distance, float speed, float deceleration, float t, bool* done);
// value + added, stopping at the ends of the 32-bit range instead of wrapping.
int32_t clampedSum(int32_t value, int64_t added);
// Whether a player may type the character into a text field: the space and the printable characters up to the
// closing brace, without the backquote (no control, colour or icon codes, nothing outside plain ASCII).
bool isTypeableCharacter(char16_t c);
// The colour a player's name is drawn in: the player's own, or white where that has no alpha (a profile or a peer
// may give 0) and would draw nothing.
uint32_t visibleNameColour(uint32_t playerColour);
// Whether a line the game shows may hold the character: any but the control codes (which include the icon codes
// and the colour marker), the surrogate halves and U+FFFD to U+FFFF (undecodable bytes arrive as U+FFFD). Every
// typeable character is showable, and so is every letter of the languages' texts.
bool isShowableCharacter(char16_t c);
// The text with each character that is not showable (see isShowableCharacter) replaced by '?'; a whole surrogate
// pair, a character beyond U+FFFF, is kept.
std::u16string withShowableCharacters(std::u16string text);
